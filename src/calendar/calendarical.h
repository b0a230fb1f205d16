#pragma once
// "&Календарь|Сохранить как|iCalendar (*.ics)": the day texts as a calendar
// file (daytextsical.h), each day an all-day event that comes every year.

#include <QString>

#include <functional>

class CalendarTab;
struct AppContext;

// Asks for the file, writes it and reports the result.
void exportDayTextsAsICal(AppContext& ctx, CalendarTab& tab, const std::function<QString(const QString&)>& saveDialog);
