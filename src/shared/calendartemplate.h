#pragma once
// The event calendar's built-in export template, shown by the settings
// window's template editor and written by the calendar's template export
// when the user has none.

#include <QString>
#include <QStringList>

// The month's name as the calendar's pages write it ("Январь" for 1).
QString calendarMonthName(int month);

// The built-in template "Мой календарь событий": a month list and a text box
// that shows the chosen month's texts.
QStringList defaultCalendarTemplate();
