/*
 * Converts between the organizer's Item and Rule values and libical components. writeCalendar
 * builds a VCALENDAR tree owned by a unique_ptr, adds a cloned VTIMEZONE when libical has the zone
 * built in, and serialises the tree. readCalendar parses the text, collects VEVENT and VTODO
 * components depth-first and maps their properties back, converting starts to the given zone. Both
 * first make libical's errors non-fatal. Helpers translate weekday and frequency numbering and
 * fill or read libical's fixed-size by-arrays up to their ICAL_RECURRENCE_ARRAY_MAX terminator.
 */
#include "core/icalendar.h"

#include <libical/ical.h>

#include <cstdlib>
#include <memory>

namespace {

struct ComponentFree
{
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// libical reports a bad value by leaving it out (and an X-LIC-ERROR in its
// place), never by ending the program.
void quietErrors()
{
    // A function-local static runs the setting once per process, and C++ makes its initialisation
    // thread-safe.
    static const bool once = [] {
        icalerror_set_errors_are_fatal(0);
        return true;
    }();
    Q_UNUSED(once);
}

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

QString text(const char* s)
{
    return s ? QString::fromUtf8(s) : QString();
}

// The weekday of a rule: ours 1 = Monday .. 7 = Sunday, libical's
// 1 = Sunday .. 7 = Saturday.
short icalWeekday(int day)
{
    // Example: Monday 1 gives 2, Saturday 6 gives 7, Sunday 7 gives 1.
    return short(day % 7 + 1);
}

int ourWeekday(int icalDay)
{
    // The inverse of icalWeekday: Sunday 1 gives 7, Monday 2 gives 1.
    return icalDay == 1 ? 7 : icalDay - 1;
}

template <size_t N> void fill(short (&array)[N], const QList<int>& values)
{
    size_t i = 0;
    for (const int v : values) {
        // Stops one slot short of N, so the terminator always fits; values beyond N-1 are dropped.
        if (i + 1 >= N)
            break;
        array[i++] = short(v);
    }
    array[i] = ICAL_RECURRENCE_ARRAY_MAX;
}

template <size_t N> QList<int> listOf(const short (&array)[N])
{
    QList<int> out;
    // Also stops at N, for an array whose terminator is never reached.
    for (size_t i = 0; i < N && array[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        out << array[i];
    return out;
}

template <size_t N> bool used(const short (&array)[N])
{
    // An array counts as used when its first slot holds a value instead of the terminator.
    return array[0] != ICAL_RECURRENCE_ARRAY_MAX;
}

icalrecurrencetype_frequency icalFreq(ical::Rule::Freq f)
{
    switch (f) {
    case ical::Rule::Secondly:
        return ICAL_SECONDLY_RECURRENCE;
    case ical::Rule::Minutely:
        return ICAL_MINUTELY_RECURRENCE;
    case ical::Rule::Hourly:
        return ICAL_HOURLY_RECURRENCE;
    case ical::Rule::Daily:
        return ICAL_DAILY_RECURRENCE;
    case ical::Rule::Weekly:
        return ICAL_WEEKLY_RECURRENCE;
    case ical::Rule::Monthly:
        return ICAL_MONTHLY_RECURRENCE;
    case ical::Rule::Yearly:
        return ICAL_YEARLY_RECURRENCE;
    case ical::Rule::None:
        break;
    }
    // None, and any value not listed, writes no recurrence.
    return ICAL_NO_RECURRENCE;
}

ical::Rule::Freq ourFreq(icalrecurrencetype_frequency f)
{
    switch (f) {
    case ICAL_SECONDLY_RECURRENCE:
        return ical::Rule::Secondly;
    case ICAL_MINUTELY_RECURRENCE:
        return ical::Rule::Minutely;
    case ICAL_HOURLY_RECURRENCE:
        return ical::Rule::Hourly;
    case ICAL_DAILY_RECURRENCE:
        return ical::Rule::Daily;
    case ICAL_WEEKLY_RECURRENCE:
        return ical::Rule::Weekly;
    case ICAL_MONTHLY_RECURRENCE:
        return ical::Rule::Monthly;
    case ICAL_YEARLY_RECURRENCE:
        return ical::Rule::Yearly;
    default:
        break;
    }
    return ical::Rule::None;
}

icalproperty* rruleOf(const ical::Rule& rule)
{
    icalrecurrencetype r;
    // Clearing first leaves every unset by-array terminated and count and until empty.
    icalrecurrencetype_clear(&r);
    r.freq = icalFreq(rule.freq);
    // An interval outside 1..1000 is clamped: 0 is written as 1, 5000 as 1000.
    r.interval = short(qBound(1, rule.interval, 1000));
    r.week_start = ICAL_MONDAY_WEEKDAY;
    QList<int> days;
    for (const int d : rule.byDay)
        days << icalWeekday(d);
    fill(r.by_day, days);
    fill(r.by_month_day, rule.byMonthDay);
    fill(r.by_month, rule.byMonth);
    fill(r.by_set_pos, rule.bySetPos);
    return icalproperty_new_rrule(r);
}

ical::Rule ruleOf(const icalrecurrencetype& r)
{
    ical::Rule rule;
    rule.freq = ourFreq(r.freq);
    rule.interval = qMax(1, int(r.interval));
    for (const int v : listOf(r.by_day)) {
        // A nonzero position marks an ordinal such as "2MO"; byDay keeps only the weekday, so only
        // this flag records that the ordinal existed.
        if (icalrecurrencetype_day_position(short(v)) != 0)
            rule.byDayOrdinal = true;
        rule.byDay << ourWeekday(int(icalrecurrencetype_day_day_of_week(short(v))));
    }
    rule.byMonthDay = listOf(r.by_month_day);
    rule.byMonth = listOf(r.by_month);
    rule.bySetPos = listOf(r.by_set_pos);
    // COUNT or a non-null UNTIL makes the rule bounded; their values are not kept.
    rule.bounded = r.count != 0 || !icaltime_is_null_time(r.until);
    rule.otherParts
        = used(r.by_second) || used(r.by_minute) || used(r.by_hour) || used(r.by_year_day) || used(r.by_week_no);
    return rule;
}

icaltimetype wallTime(const QDateTime& t)
{
    // Only the wall-clock fields are copied; no zone is attached, so callers pass a time already
    // in the wanted zone and add a TZID themselves.
    icaltimetype it = icaltime_null_time();
    it.year = t.date().year();
    it.month = t.date().month();
    it.day = t.date().day();
    it.hour = t.time().hour();
    it.minute = t.time().minute();
    it.second = t.time().second();
    return it;
}

icaltimetype dateOnly(const QDate& d)
{
    // Starting from a null date keeps is_date set, so the value is written as a DATE.
    icaltimetype it = icaltime_null_date();
    it.year = d.year();
    it.month = d.month();
    it.day = d.day();
    return it;
}

// Every VEVENT and VTODO below `c`, in order, and the properties libical
// could not read on the way.
void collect(icalcomponent* c, QList<icalcomponent*>& out, int* errors)
{
    *errors += icalcomponent_count_properties(c, ICAL_XLICERROR_PROPERTY);
    const icalcomponent_kind kind = icalcomponent_isa(c);
    if (kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT) {
        out << c;
        return;
    }
    // Only a calendar, or the root that libical makes for several top-level components, is
    // searched further; other components, such as a VTIMEZONE, are skipped.
    if (kind != ICAL_VCALENDAR_COMPONENT && kind != ICAL_XROOT_COMPONENT)
        return;
    // The children are listed in order before the recursion, so items come out in file order.
    QList<icalcomponent*> children;
    for (icalcomponent* child = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        children << child;
    for (icalcomponent* child : children)
        collect(child, out, errors);
}

// The calendar component that holds `c` (for its VTIMEZONEs), or null.
icalcomponent* calendarOf(icalcomponent* c)
{
    for (icalcomponent* p = icalcomponent_get_parent(c); p; p = icalcomponent_get_parent(p)) {
        if (icalcomponent_isa(p) == ICAL_VCALENDAR_COMPONENT)
            return p;
    }
    return nullptr;
}

QDateTime startOf(icalcomponent* c, icalproperty* p, const QTimeZone& zone, bool* allDay, QDate* ownDate)
{
    // A to-do without DTSTART passes its DUE property here instead.
    const icaltimetype t
        = icalproperty_isa(p) == ICAL_DUE_PROPERTY ? icalproperty_get_due(p) : icalproperty_get_dtstart(p);
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t))
        return {};
    const QDate date(t.year, t.month, t.day);
    if (!date.isValid())
        return {};
    *ownDate = date;
    // A DATE start is all-day, at midnight in the target zone.
    if (t.is_date) {
        *allDay = true;
        return QDateTime(date, QTime(0, 0), zone);
    }
    // A leap second of 60 is clamped to 59 so that QTime accepts it.
    const QTime time(t.hour, t.minute, qMin(t.second, 59));
    if (!time.isValid())
        return {};
    if (icaltime_is_utc(t))
        return QDateTime(date, time, QTimeZone::utc()).toTimeZone(zone);
    icalparameter* tzParam = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    const char* tzid = tzParam ? icalparameter_get_tzid(tzParam) : nullptr;
    if (!tzid || !*tzid)
        return QDateTime(date, time, zone); // floating: the user's own wall time
    icaltimezone* z = nullptr;
    if (icalcomponent* cal = calendarOf(c))
        z = icalcomponent_get_timezone(cal, tzid);
    // The file's own VTIMEZONE is preferred over the system's zone of the same name.
    if (z) {
        const time_t secs = icaltime_as_timet_with_zone(t, z);
        return QDateTime::fromSecsSinceEpoch(qint64(secs), zone);
    }
    // Otherwise the TZID is looked up as a system zone name; an unknown name falls back to the
    // target zone's wall time, as if the time were floating.
    const QTimeZone named { QByteArray(tzid) };
    if (named.isValid())
        return QDateTime(date, time, named).toTimeZone(zone);
    return QDateTime(date, time, zone);
}

} // namespace

namespace ical {

Rule withDaysMoved(Rule rule, qint64 shift)
{
    // Only a one-day move is handled; any other shift returns the rule unchanged.
    if (shift != 1 && shift != -1)
        return rule;
    for (int& d : rule.byDay)
        d = int((d - 1 + shift + 7) % 7) + 1;
    if (rule.byMonthDay.isEmpty())
        return rule;
    for (int& d : rule.byMonthDay) {
        // Days counted from the month's end keep their value.
        if (d > 0)
            d = int(d + shift);
    }
    // Example: 31 with shift 1 becomes 32 and is dropped; 1 with shift -1 becomes 0 and is
    // dropped.
    rule.byMonthDay.removeIf([](int d) { return d < 1 || d > 31; });
    if (rule.byMonthDay.isEmpty())
        rule.otherParts = true;
    return rule;
}

QByteArray writeCalendar(const QList<Item>& items, const QTimeZone& zone, const QDateTime& stamp)
{
    quietErrors();
    Component cal(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(cal.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal.get(), icalproperty_new_prodid("-//Dorvek//Dorvek 2.0.1//RU"));
    icalcomponent_add_property(cal.get(), icalproperty_new_calscale("GREGORIAN"));

    const QByteArray zoneName = zone.id();
    icaltimezone* z = nullptr;
    // A UTC zone gets no VTIMEZONE, and its times are written in UTC.
    if (zone.isValid() && zoneName != "UTC" && zoneName != "Etc/UTC")
        z = icaltimezone_get_builtin_timezone(zoneName.constData());
    if (z) {
        if (icalcomponent* source = icaltimezone_get_component(z)) {
            icalcomponent* vtz = icalcomponent_new_clone(source);
            // libical names zones of the system's database with a prefix of
            // its own; the file uses the zone's name, as other programs do.
            if (icalproperty* id = icalcomponent_get_first_property(vtz, ICAL_TZID_PROPERTY))
                icalproperty_set_tzid(id, zoneName.constData());
            icalcomponent_add_component(cal.get(), vtz);
        } else {
            // Without a component the zone cannot be described in the file, so its times fall back
            // to UTC.
            z = nullptr;
        }
    }
    // DTSTAMP is written in UTC, from whole seconds.
    const icaltimetype dtstamp
        = icaltime_from_timet_with_zone(time_t(stamp.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());

    for (const Item& item : items) {
        icalcomponent* c = icalcomponent_new(item.kind == Item::Todo ? ICAL_VTODO_COMPONENT : ICAL_VEVENT_COMPONENT);
        // Every item gets UID, DTSTAMP and SUMMARY, even when they are empty; DTSTART only when
        // the start is valid.
        icalcomponent_add_property(c, icalproperty_new_uid(utf8(item.uid).constData()));
        icalcomponent_add_property(c, icalproperty_new_dtstamp(dtstamp));
        if (item.start.isValid()) {
            icalproperty* start = nullptr;
            if (item.allDay) {
                // An all-day item writes the start's own date, without converting it to the zone.
                start = icalproperty_new_dtstart(dateOnly(item.start.date()));
            } else if (z) {
                start = icalproperty_new_dtstart(wallTime(item.start.toTimeZone(zone)));
                icalproperty_add_parameter(start, icalparameter_new_tzid(zoneName.constData()));
            } else {
                start = icalproperty_new_dtstart(icaltime_from_timet_with_zone(
                    time_t(item.start.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone()));
            }
            icalcomponent_add_property(c, start);
        }
        if (item.rule.freq != Rule::None) {
            // UTC times: the rule's days count in UTC too.
            const bool utc = !z && !item.allDay && item.start.isValid();
            // Example: Monday 01:00 in a zone three hours ahead of UTC is Sunday 22:00 UTC, so the
            // shift is -1 and a BYDAY of Monday is written as Sunday.
            const qint64 shift = utc ? item.start.date().daysTo(item.start.toUTC().date()) : 0;
            icalcomponent_add_property(c, rruleOf(withDaysMoved(item.rule, shift)));
        }
        icalcomponent_add_property(c, icalproperty_new_summary(utf8(item.summary).constData()));
        if (!item.description.isEmpty())
            icalcomponent_add_property(c, icalproperty_new_description(utf8(item.description).constData()));
        icalcomponent_add_component(cal.get(), c);
    }
    // The _r variant returns a buffer the caller owns; it is freed here once the QByteArray has
    // copied it.
    char* s = icalcomponent_as_ical_string_r(cal.get());
    const QByteArray out(s);
    std::free(s);
    return out;
}

Read readCalendar(const QByteArray& bytes, const QTimeZone& zone)
{
    quietErrors();
    Read read;
    // libical reads a text up to its first zero byte.
    Component root(icalparser_parse_string(bytes.constData()));
    // A text libical cannot parse gives a Read with parsed false and no items.
    if (!root)
        return read;
    QList<icalcomponent*> found;
    collect(root.get(), found, &read.errors);
    const icalcomponent_kind rootKind = icalcomponent_isa(root.get());
    // A lone VEVENT or VTODO at the top level also counts as parsed.
    read.parsed = rootKind == ICAL_VCALENDAR_COMPONENT || rootKind == ICAL_XROOT_COMPONENT || !found.isEmpty();
    for (icalcomponent* c : found) {
        Item item;
        item.kind = icalcomponent_isa(c) == ICAL_VTODO_COMPONENT ? Item::Todo : Item::Event;
        if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_UID_PROPERTY))
            item.uid = text(icalproperty_get_uid(p));
        if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_SUMMARY_PROPERTY))
            item.summary = text(icalproperty_get_summary(p));
        if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_DESCRIPTION_PROPERTY))
            item.description = text(icalproperty_get_description(p));
        icalproperty* start = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY);
        // DUE stands in for a missing start only for to-dos.
        if (!start && item.kind == Item::Todo)
            start = icalcomponent_get_first_property(c, ICAL_DUE_PROPERTY);
        if (start)
            item.start = startOf(c, start, zone, &item.allDay, &item.ownDate);
        if (icalproperty* rule = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY)) {
            item.rule = ruleOf(icalproperty_get_rrule(rule));
            // Only the first RRULE is mapped; a second one just sets moreRules.
            item.moreRules = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY) != nullptr;
        }
        // An RDATE or EXRULE sets the flag too, even when there is no RRULE.
        item.moreRules = item.moreRules || icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY)
            || icalcomponent_get_first_property(c, ICAL_EXRULE_PROPERTY);
        read.items << item;
    }
    return read;
}

} // namespace ical
