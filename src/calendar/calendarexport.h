#pragma once
// The event calendar's HTML exports, as lists of lines for writeTextLines():
//  - a fixed page that lists every day text of the year month by month;
//  - a page made from a template, in which placeholder lines are replaced by
//    the texts of a month or a day.
//
// Placeholder lines: a template line of at least 11 characters that starts
// with one of the names below is replaced whole (anything after the closing
// parenthesis is dropped). Characters are counted from 1.
//   GetMes(MM);     chars 8-9 month    each record of that month: its text
//                                      lines as element text ("&", "<",
//                                      ">", '"' as entities), then "<br>"
//   GetMesJ(MM);    chars 9-10 month   each text line as a script string
//                                      line: +" text \n"
//   GetDay(DD.MM);  chars 8-9 day, 11-12 month: the record of that day, as
//                                      GetMes
//   GetDayJ(DD.MM); chars 9-10 day, 12-13 month: as GetMesJ
// The character between day and month may be any. Every line that matches
// (equal to the key; for a month, characters 4-5 equal to it), a text line
// too, starts a record, in file order; the last two lines start none. Text
// put into a script string keeps no double quote, and backslashes and "<"
// are escaped, so it can end neither the string nor the script element.
//
// Template files ("*.shh") are plain Windows-1251 lines; a saved template's
// name always gets ".shH" appended.

#include "shared/calendartemplate.h"
#include "shared/htmlhelpers.h"

#include <QString>
#include <QStringList>

class ProgressSink;

struct CalendarLook
{
    StoredColor text;
    StoredColor background;
    SystemColorResolver resolve;
};

// The fixed page. Empty when there are no day texts (nothing is written).
// A day's text is found at the first line equal to its key, as in the day
// view (the last line excepted).
QStringList calendarAsHtml(const QStringList& eventLines, const CalendarLook& look, ProgressSink* progress = nullptr);

// The template page. Empty when there are no day texts.
QStringList calendarByTemplate(
    const QStringList& eventLines, const QStringList& templateLines, ProgressSink* progress = nullptr);
// The output of one template line: the line itself, or a placeholder's text.
QStringList expandTemplateLine(const QStringList& eventLines, const QString& line);
// A text line cleaned for a script string: one blank, then the line without
// its leading blanks and without double quotes; empty for an empty or
// all-blank line.
QString cleanScriptLine(const QString& line);

// The name a template is saved under: the chosen name with ".shH" appended.
QString templateSaveName(const QString& chosen);
