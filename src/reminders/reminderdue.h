#pragma once
// The once-a-minute due check of the reminders (`ZvonNap`).
//
// The check slides over the stored lines one line at a time and tests every
// pair of neighbouring lines as a possible record header (this is why the
// store guards text lines that look like headers). A pair (A, B) is due when
//   A = today "DD.MM"  and B = now "H:MM"             (a set date and time)
//   A = "$", B = "time05"  and the minute is a multiple of 5
//   A = "$", B = "timet" + the last digit of the minute
//   A = "$", B = "hour MM" with the minute MM
//   A = "$", B = "day H:MM" with the time now
//   A = "$", B = "dayw " + today's day code + " H:MM" with the time now
//   A = "$", B = "mes DD H:MM" on day DD of the month (on its last day when
//                 the month is shorter) at the time now; "mes H:MM" without
//                 a day (records of older versions) every day at that time
//   A = "$", B = "com_on"  at the first check after the program started.
// A due record's text runs from the line after B to its terminator (or up to
// the last line of the list), and the slide goes on after the terminator.

#include <QDateTime>
#include <QList>
#include <QStringList>

// The texts of the records due at `now` (seconds are ignored), in file order.
// timeRules false: only the program-start records can be due (a minute that
// was already checked).
QList<QStringList> dueReminders(
    const QStringList& lines, const QDateTime& now, bool programStart, bool timeRules = true);

// What the alert window `TFNap` adds for one check: the heading
// "[ H:mm:ss ]", then the texts separated by "- - -".
QStringList alertLines(const QList<QStringList>& texts, const QTime& now);
