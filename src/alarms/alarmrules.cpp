#include "alarms/alarmrules.h"

#include "core/settingsstore.h"
#include "core/values.h"

namespace Alarms {

namespace {

const char* const kWeekdayKeys[7] = { "bud2.pn", "bud2.vt", "bud2.sr", "bud2.cht", "bud2.ptn", "bud2.sb", "bud2.vs" };

QString key(int which, const char* name)
{
    return QStringLiteral("bud%1.%2").arg(which).arg(QLatin1String(name));
}

void takeStored(const SettingsStore& s, const QString& k, Spin& spin)
{
    const QString v = s.Ini_Read(k);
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
    if (task < 0 || task >= TaskCount)
        return QStringLiteral("Задание:");
    return taskCaptions().at(task);
}

QString twoDigits(int n)
{
    return n >= 0 && n < 10 ? QLatin1Char('0') + QString::number(n) : QString::number(n);
}

void Spin::setValue(int value)
{
    position = value;
    text = twoDigits ? Alarms::twoDigits(value) : QString::number(value);
}

void Spin::step(int delta)
{
    // A stored text may have put the position anywhere in the 32-bit range.
    const qint64 sum = qint64(position) + delta;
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
    position = ParseInt(stored);
}

bool alarm1Due(const AlarmState& a, const QDateTime& now)
{
    const QDate d = now.date();
    const QTime t = now.time();
    return twoDigits(d.day()) + twoDigits(d.month()) == a.day.text + a.month.text
        && QString::number(t.hour()) == a.hour.text && twoDigits(t.minute()) == a.minute.text;
}

bool alarm2Due(const AlarmState& a, const QDateTime& now)
{
    const int weekday = now.date().dayOfWeek(); // 1 Monday .. 7 Sunday
    if (weekday < 1 || weekday > 7 || !a.weekdays[weekday - 1])
        return false;
    const QTime t = now.time();
    return QString::number(t.hour()) == a.hour.text && twoDigits(t.minute()) == a.minute.text;
}

bool blinkStops(const AlarmState& a1, const AlarmState& a2)
{
    if (a1.task == BlinkKeyboard && a2.task == BlinkKeyboard)
        return a1.armed && a2.armed;
    return a1.armed || a2.armed;
}

void refreshAlarm(AlarmState& a, int which, const QDateTime& now)
{
    if (a.on)
        return;
    if (which == 1) {
        a.day.setValue(now.date().day());
        a.month.setValue(now.date().month());
    }
    a.hour.setValue(now.time().hour());
    a.minute.setValue(now.time().minute());
}

QString onKey(int which)
{
    return QStringLiteral("budila%1").arg(which);
}

bool readStoredAlarm(const SettingsStore& s, int which, AlarmState& a)
{
    if (s.Ini_Read(onKey(which)) != QLatin1String("true"))
        return false;
    if (which == 1) {
        takeStored(s, key(1, "d1"), a.day);
        takeStored(s, key(1, "d2"), a.month);
    }
    takeStored(s, key(which, "tm1"), a.hour);
    takeStored(s, key(which, "tm2"), a.minute);
    if (which == 2) {
        for (int i = 0; i < 7; ++i) {
            if (s.Ini_Read(QLatin1String(kWeekdayKeys[i])) == QLatin1String("1"))
                a.weekdays[i] = true;
        }
    }
    const QString task = s.Ini_Read(key(which, "zd1"));
    if (task != SettingsStore::NoValue) {
        const int index = ParseInt(task);
        // An index the list does not have selects nothing.
        a.task = index >= 0 && index < TaskCount ? index : NoTask;
        if (a.task >= 0) {
            const QString path = s.Ini_Read(key(which, "zd2"));
            if (a.task == StartProgram) {
                a.program = path;
            } else if (a.task == PlayMedia) {
                a.media = path;
                a.mediaButtons = true;
            }
        }
    }
    return true;
}

void writeAlarmOn(SettingsStore& s, int which, const AlarmState& a)
{
    s.Ini_Write(onKey(which), QStringLiteral("true"));
    if (which == 1) {
        s.Ini_Write(key(1, "d1"), a.day.text);
        s.Ini_Write(key(1, "d2"), a.month.text);
    }
    s.Ini_Write(key(which, "tm1"), a.hour.text);
    s.Ini_Write(key(which, "tm2"), a.minute.text);
    s.Ini_Write(key(which, "zd1"), QString::number(a.task));
    if (which == 2) {
        for (int i = 0; i < 7; ++i)
            s.Ini_Write(QLatin1String(kWeekdayKeys[i]), a.weekdays[i] ? QStringLiteral("1") : QStringLiteral("0"));
    }
    if (a.task == StartProgram)
        s.Ini_Write(key(which, "zd2"), a.program);
    else if (a.task == PlayMedia)
        s.Ini_Write(key(which, "zd2"), a.media);
}

} // namespace Alarms
