#pragma once
// The alarm clocks' data and rules, without windows.
//
// Alarm 1 rings on a day of a month (any year) at an hour and minute; alarm 2
// at an hour and minute on the ticked weekdays. The firing tests compare the
// texts the editors show, as the user sees them: day, month and minute with
// two digits, the hour without a leading zero.
//
// Settings keys ("dorvek.ini"):
//   [Bud1] budila1 = "true"/"false" (switched on), bud1.d1 day, bud1.d2 month,
//          bud1.tm1 hour, bud1.tm2 minute, bud1.zd1 task index ("-1" none),
//          bud1.zd2 program path (task 0) or media path (task 1)
//   [Bud2] budila2, bud2.tm1, bud2.tm2, bud2.zd1, the weekday flags
//          bud2.pn bud2.vt bud2.sr bud2.cht bud2.ptn bud2.sb bud2.vs ("1"/"0",
//          Monday..Sunday), bud2.zd2
// All keys but budila1/budila2 are written only when the alarm is switched
// on; switching off writes only "false", so the last values stay.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

class SettingsStore;

namespace Alarms {

// The tasks of the task lists, by index (bud1.zd1/bud2.zd1 store it).
enum Task : int {
    NoTask = -1, // rings the default ring sound
    StartProgram = 0,
    PlayMedia = 1,
    BlinkKeyboard = 2,
    OpenCdTray = 3,
    MonitorOff = 4,
    PowerOff = 5,
};
constexpr int TaskCount = 6;

// The captions of the six tasks, in list order.
const QStringList& taskCaptions();
// What a task list's covering edit shows: "Задание:" for no task.
QString taskCaption(int task);
// Whether the task wakes the user with a ring (the default ring, the media
// file, the blinking keyboard), which "Отложить" may put off; the system
// actions are carried out once.
constexpr bool ringTask(int task)
{
    return task == PlayMedia || task == BlinkKeyboard || task < 0 || task >= TaskCount;
}

// An editor with its up-down pair: the text shown and the up-down's position.
// The text is what the firing test compares; a stored text that is no number
// stays as it is while the position reads 0.
struct Spin
{
    int min = 0;
    int max = 0;
    bool twoDigits = true; // day, month, minute: "05"; the hour: "5"
    QString text = QStringLiteral("00");
    int position = 0;

    // One up-down click, wrapping from max to min and back.
    void step(int delta);
    // The position and its text.
    void setValue(int value);
    // A stored text: shown unchanged, its whole number (0 if none) as position.
    void setStored(const QString& stored);
};

// One alarm clock. Alarm 2 ignores day and month, alarm 1 the weekdays.
struct AlarmState
{
    bool on = false; // switched on (its box is ticked)
    bool armed = false; // `Bud1Armed` / `Bud2Armed`: may fire; firing disarms it
    Spin day { 1, 31, true, QStringLiteral("00"), 1 };
    Spin month { 1, 12, true, QStringLiteral("00"), 1 };
    Spin hour { 0, 23, false, QStringLiteral("00"), 0 };
    Spin minute { 0, 59, true, QStringLiteral("00"), 0 };
    int task = NoTask;
    QString program; // `Bud1Program` / `Bud2Program`: task 0
    QString media; // `Bud1Media` / `Bud2Media`: task 1
    bool mediaButtons = false; // play and stop shown once a media file was chosen
    std::array<bool, 7> weekdays {}; // Monday .. Sunday
};

// Day, month and minute as two digits; the hour as a plain number.
QString twoDigits(int n);

// Alarm 1 is due at `now`: two-digit day and month (day first) equal the day
// and month texts put together, the hour equals the hour text and the
// two-digit minute the minute text. Switched on and armed are not checked.
bool alarm1Due(const AlarmState& a, const QDateTime& now);
// Alarm 2 is due: today's weekday is ticked, hour and minute as above.
bool alarm2Due(const AlarmState& a, const QDateTime& now);

// The latest minute not after `last` at which alarm `which` is due by the
// rules above (switched on and armed aside), or invalid when there is none
// in the eight days (alarm 2) or the year (alarm 1) before it. The result
// keeps the time spec of `last`.
QDateTime lastDue(const AlarmState& a, int which, const QDateTime& last);
// The first minute after `after` at which it is due; invalid when it never
// is (no weekday ticked, a date that does not exist, texts no clock shows).
QDateTime nextDue(const AlarmState& a, int which, const QDateTime& after);
// Under each alarm: when it rings next ("Прозвенит через 7 ч 15 мин, в пт
// 07:00"), or why it will not ("Не прозвенит: будильник выключен", "...: не
// отмечен ни один день недели", "...: такой даты нет"). A switched-on alarm
// that has rung today rings next from tomorrow on (it is armed again at the
// change of day).
QString nextRingText(const AlarmState& a, int which, const QDateTime& now);

// The blink rule, run at each minute change before the firing tests: true
// when the keyboard blinking stops. With task 2 on both alarms it stops only
// when both are armed, otherwise when either is.
bool blinkStops(const AlarmState& a1, const AlarmState& a2);

// The editors take today's date and time (the refresh of the tab); an alarm
// that is switched on is left alone.
void refreshAlarm(AlarmState& a, int which, const QDateTime& now);

// Reads the stored alarm `which` (1 or 2) into `a` when it is stored as
// switched on ("true" exactly); returns whether it is. Present keys replace
// the editors' texts; the path of task 0 or 1 is read even when absent
// ("NO_VAL" then). A weekday is ticked only by "1"; other values keep it.
bool readStoredAlarm(const SettingsStore& s, int which, AlarmState& a);
// Writes every key of the switched-on alarm, in memory.
void writeAlarmOn(SettingsStore& s, int which, const AlarmState& a);
// Stores the alarm as switched off ("false"), in memory; its other keys stay.
void writeAlarmOff(SettingsStore& s, int which);

} // namespace Alarms
