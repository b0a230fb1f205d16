#pragma once
// The day texts of the calendar as iCalendar items: each day's text an
// all-day VEVENT on its day of `year` that comes back every year
// (FREQ=YEARLY; a text of 29 February starts in the first leap year from
// `year` on and so shows in leap years only, as in the calendar). The first
// text line is the SUMMARY, the whole text the DESCRIPTION. A record whose
// key is no day of the year, or whose key an earlier record already has (the
// calendar shows the first), is left out.

#include "core/icalendar.h"

#include <QStringList>

QList<ical::Item> dayTextItems(const QStringList& lines, int year);
