#pragma once
// The once-a-second tick of the main window (Timer1): the features add
// their works to it, each at a moment (a new minute, hour or day, or every
// tick) with an order within that moment, lower first. The orders in use:
//
//   new minute:  10 the clock faces, 20 the notepad's ten-minute save (it
//                acts at minutes ending in 0), 30 the break reminder,
//                40 the coffee minute, 50 the alarms' blink stop,
//                60 the alarm checks
//   new hour:    10 the hour chime, 20 the spoken hour
//   new day:     10 every work (the calendars, the alarms, the day icon)
//   every tick:  10 the keyboard blink, 30 the tray icon, 40 the contact
//                search, 50 the shutdown countdown
//
// The last minute, hour and date are taken as seen before the works of
// their moment run.
//
// Minute, hour and date are taken from the clock directly: the minute as two
// digits, the hour without a leading zero, the date as dd.MM.yyyy. A step
// that throws ends the tick there (the error goes to the error handler, see
// ErrorGuard); the next tick runs normally.
//
// Several works may share a moment and an order (several features wait for
// the new day); they run in the order they were added.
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
#include <functional>
#include <vector>

class MainTick
{
public:
    // When a work runs.
    enum class At { NewMinute, NewHour, NewDay, EveryTick };

    explicit MainTick(const Clock& clock);

    // Adds a work at a moment, with its order there, for as long as the
    // handle lives.
    Registration add(At at, int order, std::function<void()> work);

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
    void run(At at) const;
    void release();
    void tickLater();
    void runSteps();

    struct Work
    {
        quint64 id;
        At at;
        int order;
        std::function<void()> fn;
    };
    const Clock& m_clock;
    std::vector<Work> m_works; // by moment, order and addition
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
