#pragma once
// The break reminder ("Защита глаз") and the coffee timer ("Кофе"): two
// minute counters advanced by the main tick at each change of the minute.
//
// Break reminder: while on, every minute change counts; when the count
// reaches the interval (the interval field's text as a number, 0 when it is
// none) the break is due and the count starts again from 0.
//
// Coffee timer: started with a number of minutes, each minute change takes
// one off, down to 0; the change after 0 is the end (the notice and the
// sound), and the timer stops. The tray menu's coffee entry shows the name
// and, while the timer runs, the minutes left on a second line.

#include "core/option.h"

#include <QString>
#include <QtGlobal>

// [Zashita Pausar]
inline constexpr TextOption kPausarShow { "pausar.show" }; // "true" / "false"
inline constexpr TextOption kPausarTime { "pausar.time" }; // the interval field's text
inline constexpr TextOption kKofeMelody { "kofe.melody" }; // the WAV file
inline constexpr TextOption kKofeTime { "kofe.time" }; // minutes
inline constexpr TextOption kKofeName { "kofe.name", "Кофе" }; // the tray entry's caption

// The interval field at first, and the up-down's range and start.
inline constexpr char kDefaultPausarText[] = "001";
inline constexpr int kPausarMin = 10;
inline constexpr int kPausarMax = 600;
inline constexpr int kPausarStep = 5;
// The coffee minutes' range and default.
inline constexpr int kKofeMin = 3;
inline constexpr int kKofeMax = 99;
inline constexpr int kKofeDefault = 7;

// The interval field's text at start from "pausar.time": the stored text
// when it is a whole number from 1 to 600 (*upDown then takes it too);
// anything else keeps "001" and the up-down where it is.
QString storedPausarText(const QString& stored, int* upDown);
// The coffee minutes at start from "kofe.time": absent, 7; 0 or no number,
// 5; a number outside 3 ... 99, 7.
int storedKofeMinutes(const QString& stored);

class BreakReminder
{
public:
    bool isOn() const { return m_on; }
    // The box ticked or cleared: the count starts again.
    void setOn(bool on)
    {
        m_on = on;
        m_count = 0;
    }
    quint16 count() const { return m_count; }
    // Pausar_Show, one minute change: true when the break is due (the count
    // is then 0 again).
    bool minuteStep(const QString& intervalText);

private:
    bool m_on = false;
    quint16 m_count = 0; // PausarCount
};

class CoffeeTimer
{
public:
    enum class Step { Idle, Counted, Done };

    bool isOn() const { return m_on; } // KofeOn
    int left() const { return m_left; } // KofeLeft
    // The tray entry: starts with `minutesText` (as a number, not below 0)
    // or stops a running timer.
    void toggle(const QString& minutesText);
    // KofeClick, one minute change. Not ready (the program still starting):
    // an ended count waits for the next change.
    Step minuteStep(bool ready);
    // The tray entry's caption: the name, and while running "\r\n" and the
    // minutes left with " мин.".
    QString caption(const QString& name) const;

private:
    bool m_on = false;
    int m_left = 0;
};
