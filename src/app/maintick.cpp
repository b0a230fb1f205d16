#include "app/maintick.h"

MainTick::MainTick(const Clock& clock)
    : m_clock(clock)
{
}

QString MainTick::minuteText(const QTime& t)
{
    return t.toString(QStringLiteral("mm"));
}

QString MainTick::hourText(const QTime& t)
{
    return QString::number(t.hour());
}

QString MainTick::dateText(const QDate& d)
{
    return shortDateText(d);
}

void MainTick::start()
{
    const QDateTime now = m_clock.now();
    m_lastMinute = minuteText(now.time());
    m_lastHour = hourText(now.time());
    m_lastDate = dateText(now.date());
}

void MainTick::run(Step s) const
{
    if (m_steps[s])
        m_steps[s]();
}

void MainTick::tick()
{
    const QDateTime now = m_clock.now();
    const QString minute = minuteText(now.time());
    const QString hour = hourText(now.time());

    if (minute != m_lastMinute) {
        run(ClockFaces);
        m_lastMinute = minute;
        if (minute.endsWith(QLatin1Char('0')))
            run(NotepadSave10);
        run(BreakReminder);
        run(CoffeeMinute);
        run(BlinkStop);
        run(AlarmChecks);
    }
    if (hour != m_lastHour) {
        run(HourChime);
        run(HourSpeak);
        m_lastHour = hour;
    }
    const QString date = dateText(now.date());
    if (date != m_lastDate) {
        m_lastDate = date;
        run(DayChange);
    }
    run(KeyboardBlink);
    run(ProcessEvents);
    run(TrayIcon);
    run(ContactSearch);
    run(ShutdownCountdown);
}
