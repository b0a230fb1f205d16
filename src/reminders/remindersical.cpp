/*
 * Converts between the reminder store's line records and iCalendar items, in both directions.
 * reminderItems walks the store's spans and reads each record's two header lines into a start time
 * and a recurrence rule. Each item gets a uid built from a hash of the record's lines.
 * planICalImport reads a calendar and maps each item's rule back to one or more reminder modes. It
 * counts refusals, unmapped rules and duplicates, matching against the existing records by their
 * full line text. Planning changes no store; only applyReminderImport adds the planned entries and
 * writes them, and it restores the store's lines when the write fails.
 */
#include "reminders/remindersical.h"

#include "core/importbackup.h"
#include "core/textfile.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// Summary used when every text line of a record is blank.
const QString kDefaultSummary = QStringLiteral("Напоминание");
// Title for an imported item with a blank summary. It appears in refusal and skip messages, and it
// becomes the whole text when the item has neither summary nor description.
const QString kNoTitle = QStringLiteral("(без названия)");

// Anchors the pattern at both ends, so the whole text must match. For example,
// "(\\d\\d)\\.(\\d\\d)" accepts "05.03" but not "05.03 x". A new expression is built on every
// call.
QRegularExpressionMatch fullMatch(const QString& pattern, const QString& text)
{
    return QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$')).match(text);
}

// QString::toInt gives 0 when the captured text is empty or not a number, so callers check ranges
// or QTime validity themselves.
int number(const QRegularExpressionMatch& m, int group)
{
    return m.captured(group).toInt();
}

// The first date on or after `from` that is day `day` of its month, or the
// month's last day when the month is shorter.
QDate monthDayFrom(const QDate& from, int day)
{
    // Tries the month of `from` and then the next one, clamping the day to each month's length.
    // Example: from 15.04 with day 10 gives 10.04, which is before `from`, so 10.05 is returned.
    // With day 31 in a common-year February, the result is 28.02.
    QDate month(from.year(), from.month(), 1);
    for (int i = 0; i < 2; ++i, month = month.addMonths(1)) {
        const QDate d(month.year(), month.month(), qMin(day, month.daysInMonth()));
        if (d >= from)
            return d;
    }
    return month;
}

// The text lines of a record as the user typed them.
QStringList unescaped(const QStringList& stored)
{
    // Typed lines that would read as the end line, a "$" header or a DD.MM header are stored with
    // a leading space. Dropping the first character and trimming gives back the typed line, so "
    // 12.05 " becomes "12.05". Every other line passes unchanged.
    static const QRegularExpression ownDate(QStringLiteral("^ \\d\\d\\.\\d\\d $"));
    QStringList out;
    for (const QString& line : stored) {
        if (line == QLatin1String(" &END&;") || line == QLatin1String(" $") || ownDate.match(line).hasMatch())
            out << line.sliced(1).trimmed();
        else
            out << line;
    }
    return out;
}

// The first non-blank line, trimmed, becomes the SUMMARY; the default is used only when all lines
// are blank.
QString summaryOf(const QStringList& text)
{
    for (const QString& line : text) {
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    }
    return kDefaultSummary;
}

// The same key serves two purposes: the uid hash, and duplicate detection on import. Two records
// are equal only when every header, text and end line matches exactly.
QString recordKey(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}

// Builds the reason shown for a rule that maps to no mode. The table is indexed by r.freq and
// starts with an empty entry, so its order must follow the order of ical::Rule's frequencies.
QString ruleText(const ical::Rule& r)
{
    static const char* const names[] = { "", "каждую секунду", "каждую минуту", "каждый час", "каждый день",
        "каждую неделю", "каждый месяц", "каждый год" };
    QString s = QString::fromUtf8(names[r.freq]);
    if (r.interval > 1)
        s += QStringLiteral(", раз в %1").arg(r.interval);
    if (r.bounded)
        s += QStringLiteral(", до даты или числа раз");
    if (r.otherParts || r.byDayOrdinal || !r.bySetPos.isEmpty())
        s += QStringLiteral(", с уточнениями");
    return s;
}

} // namespace

QList<ical::Item> reminderItems(
    const QStringList& lines, const QDate& today, const QTimeZone& zone, QStringList* skipped)
{
    QList<ical::Item> items;
    // Counts the uses of each hash, so that identical records still get distinct uids: the first
    // has no suffix, the second gets "-1", the third "-2".
    QHash<QString, int> uidCount;
    const QStringList codes = ReminderStore::dayCodes();
    for (const ReminderStore::Span& span : ReminderStore::spans(lines)) {
        // A record needs both header lines; a shorter span is dropped without being named in
        // *skipped.
        if (span.last <= span.first)
            continue;
        const QString h1 = lines.at(span.first);
        const QString h2 = lines.at(span.first + 1);
        // For a terminated record, span.last is the end line and stays out of the text. An
        // unterminated record's text runs through its last line.
        const qsizetype textEnd = span.terminated ? span.last : span.last + 1;
        const QStringList text = unescaped(lines.mid(span.first + 2, textEnd - span.first - 2));
        ical::Item item;
        item.summary = summaryOf(text);
        item.description = text.join(QLatin1Char('\n'));
        auto at = [&](const QDate& d, int h, int m) { return QDateTime(d, QTime(h, m), zone); };
        bool ok = true;
        // A "DD.MM" first header is the dated mode: the second header must be H:MM or HH:MM, and
        // the item repeats yearly from this year's date.
        if (const auto m = fullMatch(QStringLiteral("(\\d\\d)\\.(\\d\\d)"), h1); m.hasMatch()) {
            const auto t = fullMatch(QStringLiteral("(\\d{1,2}):(\\d\\d)"), h2);
            const int day = number(m, 1);
            const int month = number(m, 2);
            QDate date(today.year(), month, day);
            // Only 29.02 gets a search for a leap year, from the current year up to seven years
            // ahead; 2023 gives 29.02.2024. Other impossible dates such as 31.02 stay invalid and
            // are skipped.
            if (!date.isValid() && day == 29 && month == 2) {
                for (int y = today.year(); !date.isValid() && y < today.year() + 8; ++y)
                    date = QDate(y, 2, 29);
            }
            ok = t.hasMatch() && date.isValid() && QTime(number(t, 1), number(t, 2)).isValid();
            if (ok) {
                item.start = at(date, number(t, 1), number(t, 2));
                item.rule.freq = ical::Rule::Yearly;
            }
        } else if (h1 != QLatin1String("$")) {
            ok = false;
        } else if (h2 == QLatin1String("time05")) {
            item.start = at(today, 0, 0);
            item.rule.freq = ical::Rule::Minutely;
            item.rule.interval = 5;
        } else if (const auto t1 = fullMatch(QStringLiteral("timet(\\d)"), h2); t1.hasMatch()) {
            // The digit d sets the first time at 0:0d; for example, "timet3" runs at 0:03, 0:13,
            // 0:23 and so on.
            item.start = at(today, 0, number(t1, 1));
            item.rule.freq = ical::Rule::Minutely;
            item.rule.interval = 10;
        } else if (const auto t2 = fullMatch(QStringLiteral("hour (\\d\\d)"), h2);
                   t2.hasMatch() && number(t2, 1) < 60) {
            item.start = at(today, 0, number(t2, 1));
            item.rule.freq = ical::Rule::Hourly;
        } else if (const auto t3 = fullMatch(QStringLiteral("(?:day|mes) (\\d{1,2}):(\\d\\d)"), h2);
                   t3.hasMatch() && QTime(number(t3, 1), number(t3, 2)).isValid()) {
            item.start = at(today, number(t3, 1), number(t3, 2));
            item.rule.freq = ical::Rule::Daily;
        } else if (const auto t4 = fullMatch(QStringLiteral("dayw (\\w\\w) (\\d{1,2}):(\\d\\d)"), h2);
                   t4.hasMatch() && codes.contains(t4.captured(1)) && QTime(number(t4, 2), number(t4, 3)).isValid()) {
            // The code's position in dayCodes plus one is taken as a Qt weekday (Monday 1 to
            // Sunday 7). Example: today is Wednesday (3) and the code is Monday's (1), so (1 − 3 +
            // 7) % 7 = 5 days ahead. The same weekday gives 0, meaning today.
            const int weekday = int(codes.indexOf(t4.captured(1))) + 1;
            const QDate date = today.addDays((weekday - today.dayOfWeek() + 7) % 7);
            item.start = at(date, number(t4, 2), number(t4, 3));
            item.rule.freq = ical::Rule::Weekly;
            item.rule.byDay = { weekday };
        } else if (const auto t5 = fullMatch(QStringLiteral("mes (\\d{1,2}) (\\d{1,2}):(\\d\\d)"), h2); t5.hasMatch()
                   && number(t5, 1) >= 1 && number(t5, 1) <= 31 && QTime(number(t5, 2), number(t5, 3)).isValid()) {
            const int day = number(t5, 1);
            item.start = at(monthDayFrom(today, day), number(t5, 2), number(t5, 3));
            item.rule.freq = ical::Rule::Monthly;
            // Days above 28 become BYMONTHDAY 28..day with BYSETPOS=-1, which picks the last of
            // those days the month has. Day 30 gives {28,29,30}, so a common-year February fires
            // on the 28th.
            if (day <= 28) {
                item.rule.byMonthDay = { day };
            } else {
                for (int d = 28; d <= day; ++d)
                    item.rule.byMonthDay << d;
                item.rule.bySetPos = { -1 };
            }
        } else if (h2 == QLatin1String("com_on")) {
            item.kind = ical::Item::Todo;
        } else {
            ok = false;
        }
        if (!ok) {
            if (skipped)
                *skipped << h1 + QLatin1Char(' ') + h2 + QStringLiteral(" - ") + item.summary;
            continue;
        }
        // The hash covers the whole record, headers and end line included, so an unchanged record
        // keeps the same uid from one export to the next. Only the first 16 hex digits are kept.
        const QByteArray hash = QCryptographicHash::hash(
            recordKey(lines.mid(span.first, span.last - span.first + 1)).toUtf8(), QCryptographicHash::Sha1)
                                    .toHex()
                                    .left(16);
        const int n = uidCount[QString::fromLatin1(hash)]++;
        item.uid = QStringLiteral("reminder-%1%2@dorvek")
                       .arg(QString::fromLatin1(hash), n ? QStringLiteral("-%1").arg(n) : QString());
        items << item;
    }
    return items;
}

ReminderImportPlan planICalImport(const QStringList& existingLines, const QByteArray& bytes, const QDateTime& now)
{
    ReminderImportPlan plan;
    // The zone of `now` is the one calendar times are read into, and the one the start's date and
    // time fields are taken in.
    const QTimeZone zone = now.timeZone();
    const ical::Read read = ical::readCalendar(bytes, zone);
    plan.parsed = read.parsed;
    // Holds every existing record's key and grows with each accepted entry, so an item repeated
    // within the same file also counts as a duplicate.
    QSet<QString> known;
    for (const ReminderStore::Span& s : ReminderStore::spans(existingLines))
        known.insert(recordKey(existingLines.mid(s.first, s.last - s.first + 1)));
    // Up to 10 distinct characters the text's code page cannot hold; they are reported in the
    // summary.
    QStringList unencodable;
    const QStringList codes = ReminderStore::dayCodes();

    for (const ical::Item& item : read.items) {
        const QString title = item.summary.trimmed().isEmpty() ? kNoTitle : item.summary.trimmed();
        const QString name = QStringLiteral("«%1»").arg(title.left(40));
        // An item without a start is refused unless it is a to-do with no rule, which becomes a
        // program-start reminder.
        if (!item.start.isValid() && !(item.kind == ical::Item::Todo && item.rule.freq == ical::Rule::None)) {
            plan.summary.refuse(name + QStringLiteral(": без даты начала"));
            continue;
        }
        // The summary, then the description; a description that begins with
        // the summary (as the export writes it) is the whole text.
        QStringList text;
        QString desc = item.description;
        desc.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QStringList described = desc.isEmpty() ? QStringList() : desc.split(QLatin1Char('\n'));
        const QString summary = item.summary.trimmed();
        // Example: summary "Call" with description "Call\nat home" gives the description alone.
        // Description "at home" gives "Call", "at home".
        if (!summary.isEmpty() && (described.isEmpty() || described.first().trimmed() != summary))
            text << summary;
        text << described;
        if (text.isEmpty())
            text << kNoTitle;
        // Any lone carriage return still inside a line is removed after the CRLF pairs have been
        // turned into newlines.
        for (QString& line : text)
            line.remove(QLatin1Char('\r'));

        ReminderEntry base;
        base.text = text;
        const QDateTime start = item.start;
        // The day, month, hour and minute come from the start as read in the user's zone; the
        // rule's own date fields are not used here.
        if (start.isValid()) {
            base.fields.day = start.date().day();
            base.fields.month = start.date().month();
            base.fields.hour = start.time().hour();
            base.fields.minute = start.time().minute();
        }
        // Days named by the rule move with the start when the change of
        // zone takes it over midnight.
        const ical::Rule r = start.isValid() && item.ownDate.isValid()
            ? ical::withDaysMoved(item.rule, item.ownDate.daysTo(start.date()))
            : item.rule;
        QList<ReminderEntry> entries;
        // Copies the shared base for each entry; a positive day overrides fields.day, which only
        // the monthly cases pass.
        auto add = [&](ReminderStore::Mode mode, int day = 0) {
            ReminderEntry e = base;
            e.mode = mode;
            if (day > 0)
                e.fields.day = day;
            entries << e;
        };
        // Every frequency except minutely must pass this test. Minutely checks its own conditions,
        // because an interval of 5 or 10 is the whole point of those modes.
        const bool plainParts = !r.bounded && !r.otherParts && !r.byDayOrdinal && r.interval == 1;
        QString notMapped;
        // An item with several rules cannot be held by one reminder, whatever its frequency.
        if (item.moreRules) {
            notMapped = QStringLiteral("несколько правил повтора");
        } else if (!start.isValid()) {
            add(ReminderStore::AtProgramStart); // a to-do without a time
        } else if (r.freq == ical::Rule::None) {
            // A single event more than a minute past is skipped, unless it is all-day and falls
            // today. Example: at 12:00, a start of 11:59:30 is kept and 11:58 is skipped.
            if (start < now.addSecs(-60) && !(item.allDay && start.date() == now.date()))
                notMapped = QStringLiteral("уже прошло (%1)").arg(start.toString(QStringLiteral("dd.MM.yyyy")));
            else
                add(ReminderStore::AtTime);
        } else if (!plainParts && r.freq != ical::Rule::Minutely) {
            notMapped = ruleText(r);
        } else {
            switch (r.freq) {
            case ical::Rule::Yearly:
                // Yearly maps only when any BYMONTH and BYMONTHDAY name the start's own month and
                // day.
                if (r.byDay.isEmpty() && r.bySetPos.isEmpty()
                    && (r.byMonth.isEmpty() || r.byMonth == QList<int> { start.date().month() })
                    && (r.byMonthDay.isEmpty() || r.byMonthDay == QList<int> { start.date().day() }))
                    add(ReminderStore::AtTime);
                else
                    notMapped = ruleText(r);
                break;
            case ical::Rule::Monthly: {
                // Collects 28 up to the last listed day, capped at 31, to compare with the
                // export's form: {28,29,30} gives a tail of {28,29,30}, so the reminder's day is
                // 30.
                QList<int> tail;
                if (!r.byMonthDay.isEmpty() && r.byMonthDay.first() == 28) {
                    for (int d = 28; d <= r.byMonthDay.last() && d <= 31; ++d)
                        tail << d;
                }
                // The branches below handle, in order: a bare monthly rule, which uses the start's
                // day; a single positive day; -1, which means the last day and is stored as 31;
                // and the 28..N tail with BYSETPOS=-1, stored as N.
                if (!r.byDay.isEmpty() || !r.byMonth.isEmpty())
                    notMapped = ruleText(r);
                else if (r.byMonthDay.isEmpty() && r.bySetPos.isEmpty())
                    add(ReminderStore::Monthly, start.date().day());
                else if (r.byMonthDay.size() == 1 && r.bySetPos.isEmpty() && r.byMonthDay.first() >= 1)
                    add(ReminderStore::Monthly, r.byMonthDay.first());
                else if (r.byMonthDay == QList<int> { -1 } && r.bySetPos.isEmpty())
                    add(ReminderStore::Monthly, 31);
                else if (r.bySetPos == QList<int> { -1 } && tail.size() > 1 && r.byMonthDay == tail)
                    add(ReminderStore::Monthly, tail.last());
                else
                    notMapped = ruleText(r);
                break;
            }
            case ical::Rule::Weekly:
            case ical::Rule::Daily: {
                if (!r.byMonthDay.isEmpty() || !r.byMonth.isEmpty() || !r.bySetPos.isEmpty()) {
                    notMapped = ruleText(r);
                    break;
                }
                // A weekly rule without BYDAY takes the start's weekday; a daily rule without
                // BYDAY stays empty and becomes daily.
                QList<int> days = r.byDay;
                if (days.isEmpty() && r.freq == ical::Rule::Weekly)
                    days = { start.date().dayOfWeek() };
                // Sorting and removing duplicates makes the size count distinct days, so only all
                // seven weekdays turn into daily.
                std::sort(days.begin(), days.end());
                days.erase(std::unique(days.begin(), days.end()), days.end());
                if (days.isEmpty() || days.size() == 7) {
                    add(ReminderStore::Daily);
                    break;
                }
                // One weekly entry per day. QStringList::value gives an empty code for a day
                // outside 1..7.
                for (const int d : days) {
                    ReminderEntry e = base;
                    e.mode = ReminderStore::Weekly;
                    e.fields.dayCode = codes.value(d - 1);
                    entries << e;
                }
                break;
            }
            case ical::Rule::Hourly:
                if (r.byDay.isEmpty() && r.byMonthDay.isEmpty() && r.byMonth.isEmpty() && r.bySetPos.isEmpty())
                    add(ReminderStore::Hourly);
                else
                    notMapped = ruleText(r);
                break;
            case ical::Rule::Minutely:
                // The 5-minute mode needs a start minute divisible by 5, since that mode runs from
                // 0:00. The 10-minute mode accepts any start minute.
                if (!r.bounded && !r.otherParts && r.byDay.isEmpty() && r.byMonthDay.isEmpty() && r.byMonth.isEmpty()
                    && r.bySetPos.isEmpty() && r.interval == 5 && start.time().minute() % 5 == 0)
                    add(ReminderStore::Every5Minutes);
                else if (!r.bounded && !r.otherParts && r.byDay.isEmpty() && r.byMonthDay.isEmpty()
                    && r.byMonth.isEmpty() && r.bySetPos.isEmpty() && r.interval == 10)
                    add(ReminderStore::Every10Minutes);
                else
                    notMapped = ruleText(r);
                break;
            default:
                notMapped = ruleText(r);
                break;
            }
        }
        if (!notMapped.isEmpty()) {
            plan.summary.skipUnmapped(name + QStringLiteral(": ") + notMapped);
            continue;
        }
        // Each entry is rendered the way the store writes it, headers, escaped text and end line,
        // so its key compares line by line with the existing records.
        for (const ReminderEntry& e : entries) {
            const QStringList record = ReminderStore::headerLines(e.mode, e.fields)
                + ReminderStore::escapeText(e.text, e.fields) + QStringList { ReminderStore::EndLine };
            const QString key = recordKey(record);
            if (known.contains(key)) {
                ++plan.summary.duplicates;
                continue;
            }
            known.insert(key);
            for (const QString& c : text1251::unencodable(e.text.join(QLatin1Char('\n')))) {
                if (!unencodable.contains(c) && unencodable.size() < 10)
                    unencodable << c;
            }
            plan.entries << e;
        }
    }
    // Counts only the entries kept after duplicates were dropped.
    plan.summary.added = int(plan.entries.size());
    plan.summary.unencodable = unencodable;
    return plan;
}

bool applyReminderImport(ReminderStore& store, const QString& path, const QList<ReminderEntry>& entries, QString* error)
{
    // The old file is copied first; when the copy fails, neither the store nor the file has been
    // touched.
    if (!importbackup::keep(path, error))
        return false;
    // A snapshot restored on a failed write, so the lines in memory match what is still on disk.
    const QStringList before = store.lines();
    for (const ReminderEntry& e : entries)
        store.add(e.mode, e.fields, e.text);
    if (store.write(path, error))
        return true;
    store.setLines(before);
    return false;
}
