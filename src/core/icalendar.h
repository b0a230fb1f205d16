#pragma once
// iCalendar files (RFC 5545) through libical: the events and to-dos the
// organizer writes and reads, and nothing else of the format.
//
// Writing: one VCALENDAR (VERSION 2.0, PRODID, CALSCALE GREGORIAN) with the
// VTIMEZONE of the given zone as libical describes it (its TZID is the
// zone's name, "Europe/Moscow"), then a VEVENT or VTODO per item. Times are
// wall times of that zone; an all-day item has a DATE start.
//
// Reading: every VEVENT and VTODO of the file (inside a VCALENDAR or not),
// with its start converted to the given zone: a start with a TZID is taken
// in the file's VTIMEZONE of that name, or in the zone of that name known to
// the system; a UTC start ("Z") is UTC; a floating one is local already.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

namespace ical {

struct Rule
{
    enum Freq { None, Secondly, Minutely, Hourly, Daily, Weekly, Monthly, Yearly };
    Freq freq = None;
    int interval = 1;
    QList<int> byDay; // 1 = Monday .. 7 = Sunday (no ordinal: "every")
    bool byDayOrdinal = false; // some BYDAY had an ordinal ("2MO", "-1FR")
    QList<int> byMonthDay; // 1..31, or -31..-1 from the month's end
    QList<int> byMonth; // 1..12
    QList<int> bySetPos;
    bool bounded = false; // COUNT or UNTIL
    bool otherParts = false; // BYHOUR, BYMINUTE, BYWEEKNO ... (none of which the writer uses)

    bool operator==(const Rule&) const = default;
};

struct Item
{
    enum Kind { Event, Todo };
    Kind kind = Event;
    QString uid;
    QString summary;
    QString description;
    bool allDay = false; // start is a DATE
    QDateTime start; // in the reader's zone; invalid when the item has none
    // Read: the day the start names in its own zone; the rule's days of the
    // week and month count in that zone, and `start` may fall on the day
    // before or after it.
    QDate ownDate;
    Rule rule; // freq None: no RRULE
    bool moreRules = false; // a second RRULE, RDATE or EXDATE (read only)
};

// The rule with its days of the week and month moved by `shift` days (-1 or
// 1: a start taken into another zone over midnight). A day of the month that
// leaves the month is dropped; when none is left, otherParts is set (the
// rule then says more than a reminder can).
Rule withDaysMoved(Rule rule, qint64 shift);

// The calendar file of the items. `zone` is the zone of the wall times;
// `stamp` goes into every DTSTAMP. A zone libical does not know writes its
// times in UTC, without a VTIMEZONE.
QByteArray writeCalendar(const QList<Item>& items, const QTimeZone& zone, const QDateTime& stamp);

struct Read
{
    bool parsed = false; // false: not an iCalendar file at all
    QList<Item> items;
    int errors = 0; // properties libical could not read and left out
};
Read readCalendar(const QByteArray& bytes, const QTimeZone& zone);

} // namespace ical
