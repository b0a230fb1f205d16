#pragma once
// "&Календарь|Сохранить как|iCalendar (*.ics)": the day texts as a calendar
// file (daytextsical.h), each day an all-day event that comes every year.

#include "shared/filechoice.h"

class CalendarTab;
struct AppContext;

// Asks for the file through `saveDialog` (the tab's); once it is chosen,
// writes it and reports the result.
void exportDayTextsAsICal(AppContext& ctx, CalendarTab& tab, const FileAsk& saveDialog);
