#include "reminders/remindercatchup.h"

#include "reminders/reminderdue.h"
#include "reminders/reminderstore.h"

#include <algorithm>
#include <optional>

namespace Reminders {

namespace {

QDateTime wall(const QDate& d, int hour, int minute)
{
    return QDateTime(d, QTime(hour, minute), Qt::UTC);
}

// "H:MM" exactly as the check compares it: the hour without a leading zero.
std::optional<QTime> parseTime(QStringView text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if ((colon != 1 && colon != 2) || text.size() - colon != 3)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i != colon && !text.at(i).isDigit())
            return std::nullopt;
    }
    if (colon == 2 && text.at(0) == QLatin1Char('0'))
        return std::nullopt;
    const int h = text.left(colon).toInt();
    const int m = text.mid(colon + 1).toInt();
    if (h > 23 || m > 59)
        return std::nullopt;
    return QTime(h, m);
}

std::optional<int> parseTwoDigits(QStringView text, int min, int max)
{
    if (text.size() != 2 || !text.at(0).isDigit() || !text.at(1).isDigit())
        return std::nullopt;
    const int n = text.toInt();
    if (n < min || n > max)
        return std::nullopt;
    return n;
}

// The latest minute not after `last` at which a record with the header
// (a, b) is due; invalid when there is none within the reach of a gap.
QDateTime latestDue(const QString& a, QStringView b, const QDateTime& last)
{
    const QDate today = last.date();
    const QTime now = last.time();
    const int minute = now.minute();
    if (a != QLatin1String("$")) {
        // "DD.MM" "H:MM": this year's date or last year's.
        if (a.size() != 5 || a.at(2) != QLatin1Char('.'))
            return {};
        const auto day = parseTwoDigits(QStringView(a).left(2), 1, 31);
        const auto month = parseTwoDigits(QStringView(a).mid(3), 1, 12);
        const auto time = parseTime(b);
        if (!day || !month || !time)
            return {};
        for (int year : { today.year(), today.year() - 1 }) {
            const QDate d(year, *month, *day);
            if (d.isValid() && wall(d, time->hour(), time->minute()) <= last)
                return wall(d, time->hour(), time->minute());
        }
        return {};
    }
    if (b == u"time05")
        return last.addSecs(-60 * (minute % 5));
    if (b.size() == 6 && b.startsWith(u"timet") && b.at(5).isDigit())
        return last.addSecs(-60 * ((minute - b.at(5).digitValue() + 10) % 10));
    if (b.size() == 7 && b.startsWith(u"hour")) {
        const auto mm = parseTwoDigits(b.mid(5), 0, 59);
        if (!mm)
            return {};
        const QDateTime t = wall(today, now.hour(), *mm);
        return t <= last ? t : t.addSecs(-3600);
    }
    // "dayw" before "day": the check's "day" rule never matches a weekly line
    // (its text after the fifth character is no time).
    if (b.size() > 8 && b.startsWith(u"dayw")) {
        const QStringView rest = b.mid(5);
        if (rest.size() < 4 || rest.at(2) != QLatin1Char(' '))
            return {};
        static const QStringList codes = ReminderStore::dayCodes();
        const int weekday = int(codes.indexOf(rest.left(2))) + 1;
        const auto time = parseTime(rest.mid(3));
        if (weekday < 1 || !time)
            return {};
        for (int back = 0; back <= 7; ++back) {
            const QDate d = today.addDays(-back);
            const QDateTime t = wall(d, time->hour(), time->minute());
            if (d.dayOfWeek() == weekday && t <= last)
                return t;
        }
        return {};
    }
    const bool daily = b.size() > 6 && b.startsWith(u"day");
    const bool monthly = b.size() > 6 && b.startsWith(u"mes");
    if (!daily && !monthly)
        return {};
    const QStringView rest = b.mid(4);
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    if (daily || blank < 0) { // a monthly record of older versions is daily
        const auto time = parseTime(rest);
        if (!time)
            return {};
        const QDateTime t = wall(today, time->hour(), time->minute());
        return t <= last ? t : t.addDays(-1);
    }
    // "mes DD H:MM": day DD, or the month's last day when it is shorter.
    bool ok = false;
    const int day = rest.left(blank).toInt(&ok);
    const auto time = parseTime(rest.mid(blank + 1));
    if (!ok || day < 1 || day > 31 || !time)
        return {};
    for (int back = 0; back <= 1; ++back) {
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-back);
        const QDate d(first.year(), first.month(), qMin(day, first.daysInMonth()));
        const QDateTime t = wall(d, time->hour(), time->minute());
        if (t <= last)
            return t;
    }
    return {};
}

} // namespace

QList<Missed> missedReminders(const QStringList& lines, const QDateTime& after, const QDateTime& before)
{
    QList<Missed> out;
    const QDateTime last = before.addSecs(-60);
    if (last <= after)
        return out;
    for (const ReminderStore::Span& span : ReminderStore::spans(lines)) {
        if (span.last - span.first < 1)
            continue;
        const QDateTime t = latestDue(lines.at(span.first), lines.at(span.first + 1), last);
        if (!t.isValid() || t <= after)
            continue;
        // The text as the alert shows it: up to the terminator, or up to but
        // not including the last line of an unterminated record.
        const qsizetype end = span.terminated ? span.last : qMin(span.last, lines.size() - 1);
        out.append({ t, lines.mid(span.first + 2, qMax<qsizetype>(0, end - span.first - 2)) });
    }
    std::stable_sort(out.begin(), out.end(), [](const Missed& x, const Missed& y) { return x.at < y.at; });
    return out;
}

CheckResult checkMinute(const QStringList& lines, const QList<Snoozed>& snoozes, const QDateTime& mark,
    const QDateTime& now, bool programStart, bool catchUp)
{
    CheckResult r;
    const QDateTime minute = wallMinute(now);
    QDateTime seen = mark;
    if (seen.isValid() && seen > minute.addDays(BackJumpLimitDays))
        seen = QDateTime(); // a clock that was far ahead
    if (seen.isValid() && minute <= seen) {
        r.mark = seen;
        r.due = dueReminders(lines, now, programStart, false);
        for (qsizetype i = 0; i < snoozes.size(); ++i) {
            if (snoozes.at(i).at <= minute)
                r.snoozesDone << int(i); // its minute was seen: it was shown then
        }
        return r;
    }
    r.mark = minute;
    const QDateTime from = seen.isValid() ? qMax(seen, minute.addDays(-CatchUpDays)) : minute;
    if (catchUp && seen.isValid())
        r.missed = missedReminders(lines, from, minute);
    r.due = dueReminders(lines, now, programStart);
    QList<Missed> missedSnoozes;
    for (qsizetype i = 0; i < snoozes.size(); ++i) {
        const Snoozed& s = snoozes.at(i);
        if (s.at > minute)
            continue;
        r.snoozesDone << int(i);
        if (s.at == minute)
            r.due << s.text;
        else if (s.at > from)
            missedSnoozes.append({ s.at, s.text });
    }
    r.missed << missedSnoozes;
    std::stable_sort(r.missed.begin(), r.missed.end(), [](const Missed& x, const Missed& y) { return x.at < y.at; });
    return r;
}

QList<QStringList> alertTexts(const CheckResult& r)
{
    QList<QStringList> out;
    for (const Missed& m : r.missed)
        out << (QStringList { missedCaption(m.at) } + m.text);
    out << r.due;
    return out;
}

} // namespace Reminders
