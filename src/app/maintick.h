#pragma once
// The once-a-second tick of the main window (Timer1): one fixed order of
// steps, each filled in by the feature that owns it.
//
//   new minute:  ClockFaces, (LastMinute is set), NotepadSave10 (only at
//                minutes ending in 0), BreakReminder, CoffeeMinute,
//                BlinkStop, AlarmChecks
//   new hour:    HourChime, HourSpeak, (LastHour is set)
//   new day:     DayChange (LastDate is set first)
//   every tick:  KeyboardBlink, ProcessEvents, TrayIcon, ContactSearch,
//                ShutdownCountdown
//
// Minute, hour and date are taken from the clock directly: the minute as two
// digits, the hour without a leading zero, the date as dd.MM.yyyy. A step
// that throws ends the tick there; the next tick runs normally.

#include "core/clock.h"

#include <QString>
#include <array>
#include <functional>

class MainTick
{
public:
    enum Step {
        ClockFaces,
        NotepadSave10,
        BreakReminder,
        CoffeeMinute,
        BlinkStop,
        AlarmChecks,
        HourChime,
        HourSpeak,
        DayChange,
        KeyboardBlink,
        ProcessEvents,
        TrayIcon,
        ContactSearch,
        ShutdownCountdown,
        StepCount
    };

    explicit MainTick(const Clock& clock);

    // Registers the work of a step (one per step; a later call replaces it).
    void on(Step step, std::function<void()> work) { m_steps[step] = std::move(work); }

    // Takes the current minute, hour and date as already seen, so the first
    // tick after start announces no change.
    void start();
    void tick();

    static QString minuteText(const QTime& t);
    static QString hourText(const QTime& t);
    static QString dateText(const QDate& d);

    const QString& lastMinute() const { return m_lastMinute; }
    const QString& lastHour() const { return m_lastHour; }
    const QString& lastDate() const { return m_lastDate; }

private:
    void run(Step s) const;

    const Clock& m_clock;
    std::array<std::function<void()>, StepCount> m_steps;
    QString m_lastMinute;
    QString m_lastHour;
    QString m_lastDate;
};
