/*
 * Holds the alarm rules without widgets: the settings keys with their reading and writing, the
 * Spin editor arithmetic, the text-based firing tests, and the search for the last or next due
 * minute behind catch-up and the next-ring caption. findDue is the shared search. It turns the
 * editor texts into a time, and for alarm 1 a day and month, only when they are texts a clock
 * shows, then steps by years (alarm 1) or days (alarm 2) from a reference. lastDue and nextDue
 * differ only in direction, count and the fits test. Reading takes only the keys present, so
 * absent ones leave the editors' values.
 */
#include "alarms/alarmrules.h"

#include "core/option.h"
#include "core/settingsstore.h"
#include "core/values.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace Alarms {

namespace {

constexpr TextOption kAlarm1On { "budila1" };
constexpr TextOption kAlarm1Day { "bud1.d1" };
constexpr TextOption kAlarm1Month { "bud1.d2" };
constexpr TextOption kAlarm1Hour { "bud1.tm1" };
constexpr TextOption kAlarm1Minute { "bud1.tm2" };
constexpr TextOption kAlarm1Task { "bud1.zd1" };
constexpr TextOption kAlarm1Path { "bud1.zd2" };
constexpr TextOption kAlarm2On { "budila2" };
constexpr TextOption kAlarm2Hour { "bud2.tm1" };
constexpr TextOption kAlarm2Minute { "bud2.tm2" };
constexpr TextOption kAlarm2Task { "bud2.zd1" };
constexpr TextOption kAlarm2Path { "bud2.zd2" };
constexpr TextOption kAlarm2Monday { "bud2.pn" };
constexpr TextOption kAlarm2Tuesday { "bud2.vt" };
constexpr TextOption kAlarm2Wednesday { "bud2.sr" };
constexpr TextOption kAlarm2Thursday { "bud2.cht" };
constexpr TextOption kAlarm2Friday { "bud2.ptn" };
constexpr TextOption kAlarm2Saturday { "bud2.sb" };
constexpr TextOption kAlarm2Sunday { "bud2.vs" };

// Index 0 is Monday, matching dayOfWeek() - 1.
constexpr const TextOption* kWeekdays[7] = { &kAlarm2Monday, &kAlarm2Tuesday, &kAlarm2Wednesday, &kAlarm2Thursday,
    &kAlarm2Friday, &kAlarm2Saturday, &kAlarm2Sunday };

// The keys both alarms have.
struct AlarmKeys
{
    const TextOption& on;
    const TextOption& hour;
    const TextOption& minute;
    const TextOption& task;
    const TextOption& path;
};

// Any value other than 1 gets the second alarm's keys.
const AlarmKeys& keysOf(int which)
{
    static const AlarmKeys first { kAlarm1On, kAlarm1Hour, kAlarm1Minute, kAlarm1Task, kAlarm1Path };
    static const AlarmKeys second { kAlarm2On, kAlarm2Hour, kAlarm2Minute, kAlarm2Task, kAlarm2Path };
    return which == 1 ? first : second;
}

void takeStored(const SettingsStore& s, const TextOption& option, Spin& spin)
{
    const QString v = option.stored(s);
    // An absent key leaves both the spin's text and its position.
    if (v != SettingsStore::NoValue)
        spin.setStored(v);
}

} // namespace

const QStringList& taskCaptions()
{
    static const QStringList captions {
        QStringLiteral("Запустить программу"),
        QStringLiteral("Проиграть медиа-файл"),
        QStringLiteral("\"Мигать клавиатурой\""),
        QStringLiteral("Открыть CD-ROM"),
        QStringLiteral("Выключить монитор"),
        QStringLiteral("Выключить компьютер"),
    };
    return captions;
}

QString taskCaption(int task)
{
    // NoTask (-1) and any other index outside the list give the cover's empty caption.
    if (task < 0 || task >= TaskCount)
        return QStringLiteral("Задание:");
    return taskCaptions().at(task);
}

QString twoDigits(int n)
{
    // Only 0 to 9 are padded: 5 gives "05", 12 gives "12", -3 gives "-3".
    return n >= 0 && n < 10 ? QLatin1Char('0') + QString::number(n) : QString::number(n);
}

void Spin::setValue(int value)
{
    position = value;
    // Hour spins have twoDigits false, so 7 shows as "7".
    text = twoDigits ? Alarms::twoDigits(value) : QString::number(value);
}

void Spin::step(int delta)
{
    // A stored text may have put the position anywhere in the 32-bit range.
    const qint64 sum = qint64(position) + delta;
    // The bounds are tested on the 64-bit sum, and int(sum) is kept only when it lies in range.
    // For a minute, 59 + 1 gives 0 and 0 - 1 gives 59; a stored position of 99 stepped down is 98
    // > 59, so it goes to min, 0.
    int next = int(sum);
    if (sum > max)
        next = min;
    else if (sum < min)
        next = max;
    setValue(next);
}

void Spin::setStored(const QString& stored)
{
    text = stored;
    // The text is kept verbatim, so a stored minute "7" still fails the two-digit firing test.
    position = ParseInt(stored);
}

namespace {

// The hour and minute texts as a time, when a clock can show them.
std::optional<QTime> alarmTime(const AlarmState& a)
{
    bool okH = false;
    bool okM = false;
    const int h = a.hour.text.toInt(&okH);
    const int m = a.minute.text.toInt(&okM);
    // The texts must round-trip: the hour as the plain number ("7", not "07") and the minute as
    // exactly two digits ("05"), the same forms the firing tests compare.
    if (!okH || !okM || h < 0 || h > 23 || m < 0 || m > 59 || QString::number(h) != a.hour.text
        || twoDigits(m) != a.minute.text)
        return std::nullopt;
    return QTime(h, m);
}

// Alarm 1's day and month: the four characters of the two texts put
// together, as the firing test compares them.
std::optional<std::pair<int, int>> alarmDate(const AlarmState& a)
{
    // Joined as the firing test joins them: day "05" with month "03" gives "0503", that is 5 and
    // 3; day "1" with month "011" gives "1011", read as day 10 and month 11.
    const QString dm = a.day.text + a.month.text;
    if (dm.size() != 4)
        return std::nullopt;
    for (QChar c : dm) {
        if (!c.isDigit())
            return std::nullopt;
    }
    const int day = dm.left(2).toInt();
    const int month = dm.mid(2).toInt();
    // Day and month are only range-checked here; a date such as 31.04 fails QDate validity in
    // findDue.
    if (day < 1 || day > 31 || month < 1 || month > 12)
        return std::nullopt;
    return std::make_pair(day, month);
}

QDateTime sameSpec(const QDateTime& ref, const QDate& d, const QTime& t)
{
    // Copying ref keeps its time spec in the result.
    QDateTime r = ref;
    r.setDate(d);
    r.setTime(t);
    return r;
}

// Alarm 1 tries its date in the years from `year` on by `step`; alarm 2 the
// days from `from` on by `step` (+1 or -1), at most `count` of each.
QDateTime findDue(const AlarmState& a, int which, const QDateTime& ref, int step, int count,
    const std::function<bool(const QDateTime&)>& fits)
{
    const auto time = alarmTime(a);
    if (!time)
        return {};
    if (which == 1) {
        const auto dm = alarmDate(a);
        if (!dm)
            return {};
        for (int i = 0; i < count; ++i) {
            // A date missing in a year, such as 29 February in a non-leap year, is skipped and the
            // next year is tried.
            const QDate d(ref.date().year() + i * step, dm->second, dm->first);
            if (d.isValid() && fits(sameSpec(ref, d, *time)))
                return sameSpec(ref, d, *time);
        }
        return {};
    }
    for (int i = 0; i < count; ++i) {
        const QDate d = ref.date().addDays(qint64(i) * step);
        // A day counts only if its weekday is ticked, index 0 being Monday.
        if (a.weekdays[size_t(d.dayOfWeek() - 1)] && fits(sameSpec(ref, d, *time)))
            return sameSpec(ref, d, *time);
    }
    return {};
}

} // namespace

QDateTime lastDue(const AlarmState& a, int which, const QDateTime& last)
{
    // Alarm 1 tries this year and the one before; alarm 2 tries today and the seven days before.
    // Today's time counts only if it is not after last.
    return findDue(a, which, last, -1, which == 1 ? 2 : 8, [&last](const QDateTime& t) { return t <= last; });
}

// With i from 0 to 8, alarm 1 tries this year and the eight after it.
QDateTime nextDue(const AlarmState& a, int which, const QDateTime& after)
{
    // 29 February comes back within eight years.
    return findDue(a, which, after, 1, which == 1 ? 9 : 8, [&after](const QDateTime& t) { return t > after; });
}

QString nextRingText(const AlarmState& a, int which, const QDateTime& now)
{
    static const char* const days[] = { "пн", "вт", "ср", "чт", "пт", "сб", "вс" };
    if (!a.on)
        return QStringLiteral("Не прозвенит: будильник выключен");
    // Alarm 2 with no weekday ticked can never ring.
    if (which == 2 && std::none_of(a.weekdays.begin(), a.weekdays.end(), [](bool b) { return b; }))
        return QStringLiteral("Не прозвенит: не отмечен ни один день недели");
    // A rung alarm is armed again when the day changes.
    QDateTime from = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()), now.timeSpec());
    // nextDue takes only minutes strictly after from, so the current minute is left out. A
    // disarmed alarm searches from 23:59 today, which makes tomorrow 00:00 the earliest result.
    if (!a.armed)
        from = QDateTime(now.date().addDays(1), QTime(0, 0), now.timeSpec()).addSecs(-60);
    const QDateTime next = nextDue(a, which, from);
    if (!next.isValid())
        return which == 1 ? QStringLiteral("Не прозвенит: такой даты нет")
                          : QStringLiteral("Не прозвенит: время не по часам");
    // Whole minutes, at least 1; from the result, 1530 minutes gives "1 д 1 ч 30 мин".
    const qint64 minutes = qMax<qint64>(1,
        (QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()), now.timeSpec()).secsTo(next) + 59) / 60);
    QString in;
    // Traced: 1530 >= 1440 adds "1 д "; 1530 >= 60 adds 1530 / 60 % 24 = 1 hour; 1530 % 60 leaves
    // 30 minutes.
    if (minutes >= 24 * 60)
        in += QStringLiteral("%1 д ").arg(minutes / (24 * 60));
    if (minutes >= 60)
        in += QStringLiteral("%1 ч ").arg(minutes / 60 % 24);
    in += QStringLiteral("%1 мин").arg(minutes % 60);
    const QString day = QString::fromUtf8(days[next.date().dayOfWeek() - 1]);
    // daysTo gives now minus next, so a ring up to six days ahead shows its weekday and time;
    // seven days or more adds the full date.
    const QString when = next.date().daysTo(now.date()) > -7
        ? day + QLatin1Char(' ') + next.time().toString(QStringLiteral("HH:mm"))
        : day + QLatin1Char(' ') + next.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    return QStringLiteral("Прозвенит через %1, в %2").arg(in, when);
}

bool alarm1Due(const AlarmState& a, const QDateTime& now)
{
    const QDate d = now.date();
    const QTime t = now.time();
    // Plain text equality: at 7:05 the hour text must be "7" and the minute text "05"; an hour
    // text "07" never matches.
    return twoDigits(d.day()) + twoDigits(d.month()) == a.day.text + a.month.text
        && QString::number(t.hour()) == a.hour.text && twoDigits(t.minute()) == a.minute.text;
}

bool alarm2Due(const AlarmState& a, const QDateTime& now)
{
    const int weekday = now.date().dayOfWeek(); // 1 Monday .. 7 Sunday
    // Also guards an invalid date, whose dayOfWeek() is 0.
    if (weekday < 1 || weekday > 7 || !a.weekdays[weekday - 1])
        return false;
    const QTime t = now.time();
    return QString::number(t.hour()) == a.hour.text && twoDigits(t.minute()) == a.minute.text;
}

bool blinkStops(const AlarmState& a1, const AlarmState& a2)
{
    // Task 2 on both alarms: blinking stops only when both are armed; otherwise either armed alarm
    // stops it.
    if (a1.task == BlinkKeyboard && a2.task == BlinkKeyboard)
        return a1.armed && a2.armed;
    return a1.armed || a2.armed;
}

void refreshAlarm(AlarmState& a, int which, const QDateTime& now)
{
    // A switched-on alarm keeps the time it was set to.
    if (a.on)
        return;
    if (which == 1) {
        a.day.setValue(now.date().day());
        a.month.setValue(now.date().month());
    }
    a.hour.setValue(now.time().hour());
    a.minute.setValue(now.time().minute());
}

bool readStoredAlarm(const SettingsStore& s, int which, AlarmState& a)
{
    const AlarmKeys& k = keysOf(which);
    // Anything but exactly "true", absent included, returns false and leaves the state untouched.
    if (k.on.stored(s) != QLatin1String("true"))
        return false;
    if (which == 1) {
        takeStored(s, kAlarm1Day, a.day);
        takeStored(s, kAlarm1Month, a.month);
    }
    takeStored(s, k.hour, a.hour);
    takeStored(s, k.minute, a.minute);
    if (which == 2) {
        for (int i = 0; i < 7; ++i) {
            // Only "1" ticks a day; "0" or an absent key never unticks one.
            if (kWeekdays[i]->stored(s) == QLatin1String("1"))
                a.weekdays[i] = true;
        }
    }
    const QString task = k.task.stored(s);
    if (task != SettingsStore::NoValue) {
        const int index = ParseInt(task);
        // An index the list does not have selects nothing.
        a.task = index >= 0 && index < TaskCount ? index : NoTask;
        if (a.task >= 0) {
            const QString path = k.path.stored(s);
            if (a.task == StartProgram) {
                a.program = path;
            } else if (a.task == PlayMedia) {
                a.media = path;
                // Any stored media task turns the play and stop buttons on.
                a.mediaButtons = true;
            }
        }
    }
    return true;
}

void writeAlarmOn(SettingsStore& s, int which, const AlarmState& a)
{
    const AlarmKeys& k = keysOf(which);
    k.on.write(s, QStringLiteral("true"));
    if (which == 1) {
        kAlarm1Day.write(s, a.day.text);
        kAlarm1Month.write(s, a.month.text);
    }
    k.hour.write(s, a.hour.text);
    k.minute.write(s, a.minute.text);
    // Written as a number, "-1" for no task.
    k.task.write(s, QString::number(a.task));
    if (which == 2) {
        for (int i = 0; i < 7; ++i)
            kWeekdays[i]->write(s, a.weekdays[i] ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // The path key is written only for tasks 0 and 1; other tasks leave the old path in place.
    if (a.task == StartProgram)
        k.path.write(s, a.program);
    else if (a.task == PlayMedia)
        k.path.write(s, a.media);
}

void writeAlarmOff(SettingsStore& s, int which)
{
    // Only the switch key is written.
    keysOf(which).on.write(s, QStringLiteral("false"));
}

} // namespace Alarms
