#pragma once
// The two alarm clocks of the "Будильник" tab as a window-free object: their
// editors, switching on and off, the stored keys, the firing tests `BD1` and
// `BD2`, the tasks, the keyboard blinking (`KeyBlink`) and the power-off
// countdown (`CompOffActive`, `CompOffCountdown`). The tab only shows this
// state and forwards the user's clicks; the main tick drives it.
//
// An alarm fires only while switched on and armed. Switching on arms it;
// firing disarms it and leaves it switched on. At the change of day a
// switched-on alarm that has fired is armed again, so alarm 2 rings on each
// ticked weekday and alarm 1 on its date every year.

#include "alarms/alarmrules.h"
#include "alarms/alarmsnooze.h"
#include "core/registration.h"
#include "core/storewriter.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>

class Clock;
class Desktop;
class MainTick;
class SettingsStore;

class AlarmClocks : public QObject
{
    Q_OBJECT
public:
    static constexpr int CountdownSeconds = 15;

    enum class Field { Day, Month, Hour, Minute };

    // defaultRing: the WAV file rung when an alarm has no task (`BD_zv`).
    AlarmClocks(
        SettingsStore& settings, Desktop& desktop, const Clock& clock, QString defaultRing, QObject* parent = nullptr);

    // Adds the alarms' steps to the main tick: the blink rule, `BD1` and
    // `BD2` at a new minute, the re-arming at a new day, the blinking and the
    // countdown every tick.
    void attach(MainTick& tick);

    // which: 1 or 2.
    const Alarms::AlarmState& alarm(int which) const { return which == 1 ? m_alarms[0] : m_alarms[1]; }

    // Editing; ignored while the alarm is switched on (its editors are locked).
    void stepField(int which, Field field, int delta);
    // A typed value; one outside the field's range is refused (false).
    bool setField(int which, Field field, int value);
    const Alarms::Spin& field(int which, Field field) const;
    void setTask(int which, int task);
    void setProgram(int which, const QString& path);
    // A chosen media file also shows the alarm's play and stop buttons.
    void setMedia(int which, const QString& path);
    void setWeekday(int day, bool ticked); // day 0 Monday .. 6 Sunday

    // "Обновить...": the editors of a switched-off alarm take today's date
    // and the current time.
    void refresh();

    // Ticking or unticking the alarm's box. Switching on arms the alarm and
    // writes its keys (then saves the file); switching off clears the
    // keyboard blinking, stops the sounds, disarms and writes "false".
    void setSwitchedOn(int which, bool on);
    // Menu "Будильник1"/"Будильник2": switches the alarm off when it is on.
    void menuSwitchOff(int which);
    // `Bud1_Add` / `Bud2_Add`: loads a stored switched-on alarm and switches
    // it on. False when it is stored as off.
    bool load(int which);

    // `Play`/`Play1`: the alarm's media file once. `Stop`, "Звук": every sound.
    void playMedia(int which);
    void stopSound();
    // `BD_zv`: the default ring sound, once.
    void ringDefault();

    // The work of a minute change: the blink rule, `BD1`, `BD2`.
    void minuteChange();
    void applyBlinkRule();
    // `BD1` (which 1) / `BD2` (which 2): fires the alarm when due; true when
    // it fired.
    bool check(int which);
    // Carries out the alarm's task.
    void runTask(int which);
    // Each tick: a Scroll Lock press while the keyboard blinks.
    void blinkStep();
    // Each tick, at its end: the power-off countdown.
    void countdownStep();
    // "Нет" on the power-off question.
    void cancelCountdown();
    // The change of day: fired alarms that are still switched on are armed.
    void rearmFired();

    // What the alarms did not see. The mark is the latest wall-clock minute
    // (shared/missedtime.h) the alarm checks have seen; "Bud.Seen" in
    // "dorvek.ini" keeps it: written at once when an alarm rang or was
    // missed, otherwise at most every ten minutes, and by saveMark().
    // A switched-on alarm due in the minutes between the mark and now (at
    // most the last seven days; the mark and now excluded) is missed: it
    // rings the default ring once, is disarmed as if it had fired, and
    // alarmMissed() tells the window; its task is not carried out (the
    // window asks first). Minutes at or before the mark (a clock put back)
    // fire nothing. The catch-up follows ShowMissedOption.
    //
    // At start, after load(): reads the mark and looks at the gap up to the
    // minute of the start (which itself does not fire, as before).
    void startCatchUp();
    // The work of a minute change: the catch-up of a jump, then `BD1`, `BD2`.
    void alarmChecks();
    // soon: written in the background; otherwise in memory only.
    void saveMark(bool soon);
    const QDateTime& mark() const { return m_mark; }
    // The text under the alarm: when it rings next, or why it will not.
    QString nextRing(int which) const;

    // "Отложить" (alarmsnooze.h). An alarm that rang its ring (no task, the
    // media file or the blinking; the other tasks are not snoozed) may be
    // snoozed until the user switches it off: snooze() stops the sound and
    // the blinking and stores when it comes back. It comes back once, at
    // that minute ringing as the alarm does (alarmRang()), or, when the
    // minute went by unseen, ringing the default ring once (alarmMissed()).
    // Switching the alarm off cancels its snoozes. "Отложить" on the alarm's
    // desktop notice snoozes it for NoticeSnoozeMinutes.
    static constexpr int MaxSnoozeMinutes = 24 * 60;
    static constexpr int NoticeSnoozeMinutes = 10;
    // The file of the snoozes; read by loadSnoozes() before startCatchUp().
    // Written on a worker (snoozeWriter()).
    void setSnoozeFile(const QString& path);
    // Writes the snoozes' file; null until setSnoozeFile().
    StoreWriter* snoozeWriter() const { return m_snoozeWriter.get(); }
    bool loadSnoozes(QString* error = nullptr);
    const QList<Alarms::Snooze>& snoozes() const { return m_snoozes.items(); }
    // Whether the alarm rang and may be snoozed now.
    bool snoozable(int which) const { return m_snoozable[which == 1 ? 0 : 1]; }
    // Snoozes alarm `which` for 1..MaxSnoozeMinutes minutes; false (nothing
    // done) for any other number or when it may not be snoozed.
    bool snooze(int which, int minutes);
    // The alarm window was dismissed: "Отложить" no longer applies.
    void dismiss(int which);
    // Cancels snooze `index` (in time order).
    void cancelSnooze(int index);

    bool keyBlink() const { return m_keyBlink; }
    bool countdownActive() const { return m_compOffActive; }
    int countdown() const { return m_compOffCountdown; }

    // Shows the power-off question; returns when the question is closed, or
    // at once when it was already open. Set by the window.
    std::function<void()> askPowerOff;

signals:
    // Anything shown for the alarm changed.
    void alarmChanged(int which);
    // Alarm `which` was due at the wall-clock minute `at` unseen.
    void alarmMissed(int which, const QDateTime& at);
    // Alarm `which` rang at the wall-clock minute `at`: at its time or back
    // from a snooze.
    void alarmRang(int which, const QDateTime& at);
    // The snoozes were added, came back or were cancelled.
    void snoozesChanged();
    // The snoozes' file could not be written, for the reason given.
    void snoozesNotSaved(const QString& path, const QString& reason);
    // A minute passed (the next ring's text changes).
    void minutePassed();
    // The countdown moved: "Да (" + seconds + ")".
    void countdownChanged(int seconds);
    // The settings file could not be written, for the reason given.
    void settingsNotSaved(const QString& path, const QString& reason);

private:
    Registrations m_tickSteps; // the main tick steps of attach()
    Alarms::AlarmState& state(int which) { return which == 1 ? m_alarms[0] : m_alarms[1]; }
    void save();

    SettingsStore& m_settings;
    Desktop& m_desktop;
    const Clock& m_clock;
    QString m_defaultRing;
    Alarms::AlarmState m_alarms[2];
    bool m_keyBlink = false; // `KeyBlink`: Scroll Lock is pressed every tick
    bool m_compOffActive = false; // `CompOffActive`: the power-off countdown runs
    int m_compOffCountdown = CountdownSeconds; // `CompOffCountdown`: seconds left
    bool catchUp(const QDateTime& minute, const QDateTime& seen);
    // The snoozes due or missed at `minute`; true when one rang.
    bool snoozeChecks(const QDateTime& minute, bool rung);
    void saveSnoozes();
    void notice(int which, const QString& body);
    QDateTime m_mark;
    QString m_snoozeFile;
    Alarms::AlarmSnoozeStore m_snoozes;
    std::unique_ptr<StoreWriter> m_snoozeWriter;
    bool m_snoozable[2] = { false, false };
    QDateTime m_markWritten;
};
