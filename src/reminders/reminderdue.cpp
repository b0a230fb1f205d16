/*
 * Finds the reminders due in one minute and formats them for the alert window. dueReminders turns
 * the moment into the strings the records use (a Moment), then slides over the lines and asks
 * isDue about each neighbouring pair; monthlyDue handles the "mes" shape. alertLines then joins
 * the due texts under one time heading.
 */
#include "reminders/reminderdue.h"

#include "core/clock.h"
#include "reminders/reminderstore.h"

namespace {

// Zero-pads to two digits, e.g. 7 gives "07" and 12 stays "12".
QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The current moment in the text forms the headers are written in, so each rule is a plain string
// comparison.
struct Moment
{
    QString today; // DD.MM
    QString now; // H:MM
    QString minute; // MM
    // For example, Monday 9:05 gives the day code at index 0 followed by " 9:05".
    QString weekly; // "Mo H:MM": today's day code and the time
    int day = 1;
    int daysInMonth = 31;
    bool programStart = false;
    bool timeRules = true;
};

// "mes DD H:MM": due on day DD, or on the month's last day when DD is past it.
bool monthlyDue(QStringView b, const Moment& m)
{
    // mid(4) skips "mes " and leaves "DD H:MM". In a 28-day month "mes 31 9:30" gives qMin(31, 28)
    // = 28, so it is due on the 28th.
    if (b.size() <= 6 || !b.startsWith(u"mes"))
        return false;
    const QStringView rest = b.mid(4);
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return rest == m.now; // an older record without a day: every day
    if (rest.mid(blank + 1) != m.now)
        return false;
    bool ok = false;
    const int day = rest.left(blank).toInt(&ok);
    if (!ok || day < 1 || day > 31)
        return false;
    return qMin(day, m.daysInMonth) == m.day;
}

bool isDue(const QString& a, const QString& b, const Moment& m)
{
    // A minute already checked: only "$" "com_on" at program start.
    if (!m.timeRules)
        return a == QLatin1String("$") && b == QLatin1String("com_on") && m.programStart;
    if (a == m.today && b == m.now)
        return true;
    if (a != QLatin1String("$"))
        return false;
    // The rules are tried one after the other, as stray lines may fit more
    // than one shape.
    const QStringView bv(b);
    // The minute text is always two digits, so 00, 05, ... 55 match.
    if (b == QLatin1String("time05") && (m.minute.endsWith(QLatin1Char('0')) || m.minute.endsWith(QLatin1Char('5'))))
        return true;
    // "timet3" is due at minutes 03, 13, 23 and so on.
    if (b.size() == 6 && bv.startsWith(u"timet") && b.at(5) == m.minute.at(1))
        return true;
    if (b.size() == 7 && bv.startsWith(u"hour") && bv.mid(5) == m.minute)
        return true;
    // "day 9:05" matches; a weekly "dayw ..." never does, as its text from the fifth character is
    // "w ...".
    if (b.size() > 6 && bv.startsWith(u"day") && bv.mid(4) == m.now)
        return true;
    if (b.size() > 8 && bv.startsWith(u"dayw") && bv.mid(5) == m.weekly)
        return true;
    if (monthlyDue(bv, m))
        return true;
    return b == QLatin1String("com_on") && m.programStart;
}

} // namespace

QList<QStringList> dueReminders(const QStringList& lines, const QDateTime& now, bool programStart, bool timeRules)
{
    QList<QStringList> out;
    const qsizetype count = lines.size();
    // Fewer than two lines hold no header pair.
    if (count < 2)
        return out;
    const QDate date = now.date();
    const QTime time = now.time();
    Moment m;
    m.today = two(date.day()) + QLatin1Char('.') + two(date.month());
    // The hour has no leading zero, e.g. 9:05, matching the stored "H:MM".
    m.now = QString::number(time.hour()) + QLatin1Char(':') + two(time.minute());
    m.minute = two(time.minute());
    m.weekly = ReminderStore::dayCodes().at(date.dayOfWeek() - 1) + QLatin1Char(' ') + m.now;
    m.day = date.day();
    m.daysInMonth = date.daysInMonth();
    m.programStart = programStart;
    m.timeRules = timeRules;

    qsizetype s = 0;
    do {
        const QString& a = lines.at(s);
        const QString& b = lines.at(s + 1);
        // Moves on by one line only, so the next pair tested starts at the current B.
        ++s;
        if (isDue(a, b, m)) {
            QStringList text;
            // Skips B; the text stops at the terminator or before the list's last line, and the
            // following ++s steps over the terminator.
            ++s;
            while (s < count - 1 && lines.at(s) != ReminderStore::EndLine)
                text << lines.at(s++);
            ++s;
            out << text;
        }
    } while (s < count - 2);
    return out;
}

QStringList alertLines(const QList<QStringList>& texts, const QTime& now)
{
    QStringList out;
    if (texts.isEmpty())
        return out;
    out << QStringLiteral("[ ") + longTimeText(now) + QStringLiteral(" ]");
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // The separator goes between texts, never before the first.
        if (i > 0)
            out << QStringLiteral("- - -");
        out << texts.at(i);
    }
    return out;
}
