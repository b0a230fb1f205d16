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
// that throws ends the tick there (the error goes to the error handler, see
// ErrorGuard); the next tick runs normally.
//
// A step may have several works (several features wait for the new day);
// they run in the order they were added.
//
// Pace: the tick runs every second while some work needs it (the main
// window shown, a running countdown ...: see needSecondsWhile()); otherwise
// at each full ten seconds of the clock (kSleepMs), which is all the minute,
// hour and day steps need, so an organizer hidden in the notification area
// wakes a few times a minute instead of every second.
//
// Long jobs: while a long job has half-done data (a save or an export that
// runs off the window's thread), the tick must not start work of its own on
// it. The job holds the tick (hold()); ticks that come meanwhile are not
// run, and one tick comes from the event loop after the last hold ends,
// never from inside the code that ended the hold.
//
// A tick never runs inside another: a tick asked for while one runs (a step
// that ends a hold, a step that lets events run) comes after it, from the
// event loop.

#include "core/clock.h"
#include "core/registration.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <vector>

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

    // Adds a work to a step for as long as the handle lives.
    Registration add(Step step, std::function<void()> work);

    // The tick runs every second while `need` says so, asked after each
    // tick (and whenever the owner of the timer re-arms it).
    Registration needSecondsWhile(std::function<bool()> need);
    // When the next tick should come, in ms from now.
    int msToNextTick() const;
    static constexpr int kSleepMs = 10000;

    // Holds the tick while the returned handle lives (see above).
    Registration hold();
    bool held() const { return m_holds > 0; }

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
    void release();
    void tickLater();
    void runSteps();

    struct Work
    {
        quint64 id;
        std::function<void()> fn;
    };
    const Clock& m_clock;
    std::array<std::vector<Work>, StepCount> m_steps;
    std::vector<std::pair<quint64, std::function<bool()>>> m_needs;
    quint64 m_nextId = 1;
    int m_holds = 0;
    bool m_missed = false;
    bool m_ticking = false;
    bool m_later = false; // a tick is queued
    QObject m_queue; // the context of queued ticks: they die with this object
    QString m_lastMinute;
    QString m_lastHour;
    QString m_lastDate;
};
