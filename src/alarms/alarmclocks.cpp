/*
 * Runs the two alarm clocks: editing their fields while switched off, switching them on and off
 * with their stored keys, firing them from main-tick steps, carrying out their tasks and snoozing
 * them. The steps added in attach() drive alarmChecks(), which first catches up on the minutes
 * missed since the seen mark, then checks each alarm, then the stored snoozes, and writes the mark
 * when something rang or enough time passed. Firing disarms an alarm and may make it snoozable,
 * and rearmFired() arms it again at a new day. Snoozes live in m_snoozes and are written through
 * m_snoozeWriter, which exists only after setSnoozeFile(); until then saveSnoozes() does nothing.
 */
#include "alarms/alarmclocks.h"

#include "app/maintick.h"
#include "core/clock.h"
#include "core/settingsstore.h"
#include "core/storewriter.h"
#include "desktop/desktop.h"
#include "shared/missedtime.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The settings key of the seen mark, read by startCatchUp() and written by saveMark().
constexpr TextOption kSeen { "Bud.Seen" };
}

using namespace Alarms;

AlarmClocks::AlarmClocks(
    SettingsStore& settings, Desktop& desktop, const Clock& clock, QString defaultRing, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_desktop(desktop)
    , m_clock(clock)
    , m_defaultRing(std::move(defaultRing))
{
    // The action key is "alarm1" or "alarm2", as built in notice(), and any other key is ignored;
    // snooze() still refuses an alarm that is not snoozable.
    connect(&m_desktop, &Desktop::notificationAction, this, [this](const QString& key) {
        for (int which : { 1, 2 }) {
            if (key == QStringLiteral("alarm%1").arg(which))
                snooze(which, NoticeSnoozeMinutes);
        }
    });
}

void AlarmClocks::attach(MainTick& tick)
{
    m_tickSteps.clear();
    m_tickSteps << tick.add(MainTick::At::NewMinute, 50, [this] { applyBlinkRule(); });
    m_tickSteps << tick.add(MainTick::At::NewMinute, 60, [this] { alarmChecks(); });
    m_tickSteps << tick.add(MainTick::At::NewDay, 10, [this] { rearmFired(); });
    m_tickSteps << tick.add(MainTick::At::EveryTick, 10, [this] { blinkStep(); });
    m_tickSteps << tick.add(MainTick::At::EveryTick, 50, [this] { countdownStep(); });
    // The blinking light and the power-off countdown go by seconds.
    m_tickSteps << tick.needSecondsWhile([this] { return m_keyBlink || m_compOffActive; });
}

namespace {

// Returns a reference into the state, so callers can read or change the chosen spin; auto& keeps
// the constness of State. Minute and any unlisted value fall through to the minute.
template <typename State> auto& spinOf(State& a, AlarmClocks::Field field)
{
    switch (field) {
    case AlarmClocks::Field::Day:
        return a.day;
    case AlarmClocks::Field::Month:
        return a.month;
    case AlarmClocks::Field::Hour:
        return a.hour;
    case AlarmClocks::Field::Minute:
        break;
    }
    return a.minute;
}

} // namespace

const Spin& AlarmClocks::field(int which, Field field) const
{
    return spinOf(alarm(which), field);
}

// A switched-on alarm has its keys written and may be armed, so its fields stay fixed.
void AlarmClocks::stepField(int which, Field field, int delta)
{
    AlarmState& a = state(which);
    if (a.on)
        return;
    spinOf(a, field).step(delta);
    emit alarmChanged(which);
}

bool AlarmClocks::setField(int which, Field field, int value)
{
    AlarmState& a = state(which);
    Spin& spin = spinOf(a, field);
    if (a.on || value < spin.min || value > spin.max)
        return false;
    spin.setValue(value);
    emit alarmChanged(which);
    return true;
}

void AlarmClocks::setTask(int which, int task)
{
    AlarmState& a = state(which);
    if (a.on)
        return;
    // An out-of-range task becomes NoTask, which runTask() handles in its default branch by
    // ringing the default sound.
    a.task = task >= 0 && task < TaskCount ? task : NoTask;
    emit alarmChanged(which);
}

void AlarmClocks::setProgram(int which, const QString& path)
{
    AlarmState& a = state(which);
    if (a.on)
        return;
    a.program = path;
    emit alarmChanged(which);
}

void AlarmClocks::setMedia(int which, const QString& path)
{
    AlarmState& a = state(which);
    if (a.on)
        return;
    a.media = path;
    a.mediaButtons = true;
    emit alarmChanged(which);
}

void AlarmClocks::setWeekday(int day, bool ticked)
{
    // Only alarm 2 has weekdays; a day outside 0..6 is ignored.
    AlarmState& a = state(2);
    if (a.on || day < 0 || day > 6)
        return;
    a.weekdays[day] = ticked;
    emit alarmChanged(2);
}

void AlarmClocks::refresh()
{
    const QDateTime now = m_clock.now();
    for (int which : { 1, 2 }) {
        // Switched-on alarms keep their fields; only the ones that are off take the current time.
        if (!state(which).on) {
            refreshAlarm(state(which), which, now);
            emit alarmChanged(which);
        }
    }
}

void AlarmClocks::save()
{
    QString error;
    if (!m_settings.save(&error))
        emit settingsNotSaved(m_settings.path(), error);
}

void AlarmClocks::setSwitchedOn(int which, bool on)
{
    AlarmState& a = state(which);
    // Asking for the current state does nothing, so there is no second write or save.
    if (a.on == on)
        return;
    if (on) {
        a.on = true;
        a.armed = true;
        writeAlarmOn(m_settings, which, a);
        save();
    } else {
        // The blinking stops whichever alarm started it.
        m_keyBlink = false;
        m_snoozable[which - 1] = false;
        QList<int> snoozed;
        // Every index of this alarm's snoozes is gathered before a single removeAt(), and the file
        // is written only when one was found.
        for (int i = 0; i < m_snoozes.items().size(); ++i) {
            if (m_snoozes.items().at(i).which == which)
                snoozed << i;
        }
        if (!snoozed.isEmpty()) {
            m_snoozes.removeAt(snoozed);
            saveSnoozes();
            emit snoozesChanged();
        }
        a.on = false;
        m_desktop.stopSounds();
        a.armed = false;
        writeAlarmOff(m_settings, which);
        save();
    }
    emit alarmChanged(which);
}

void AlarmClocks::menuSwitchOff(int which)
{
    if (state(which).on)
        setSwitchedOn(which, false);
}

bool AlarmClocks::load(int which)
{
    AlarmState& a = state(which);
    if (!readStoredAlarm(m_settings, which, a))
        return false;
    emit alarmChanged(which);
    // Writes the loaded keys through the switch-on path and arms the alarm; it does nothing if the
    // alarm was already on.
    setSwitchedOn(which, true);
    return true;
}

void AlarmClocks::playMedia(int which)
{
    m_desktop.playSound(state(which).media, false);
}

void AlarmClocks::stopSound()
{
    m_desktop.stopSounds();
}

void AlarmClocks::ringDefault()
{
    m_desktop.playSound(m_defaultRing, false);
}

void AlarmClocks::minuteChange()
{
    applyBlinkRule();
    check(1);
    check(2);
}

void AlarmClocks::applyBlinkRule()
{
    // This only ever stops the blinking; only runTask() starts it.
    if (blinkStops(m_alarms[0], m_alarms[1]))
        m_keyBlink = false;
}

bool AlarmClocks::check(int which)
{
    const AlarmState& a = state(which);
    if (!a.on || !a.armed)
        return false;
    const QDateTime now = m_clock.now();
    if (!(which == 1 ? alarm1Due(a, now) : alarm2Due(a, now)))
        return false;
    runTask(which);
    notice(which,
        a.hour.text + QLatin1Char(':') + a.minute.text
            + (a.task == NoTask ? QString() : QStringLiteral(" — ") + taskCaption(a.task)));
    // The power-off question may have been open a while: disarm what is
    // there now.
    state(which).armed = false;
    // Only when ringTask() holds for the task may snooze() act on this alarm later.
    m_snoozable[which - 1] = ringTask(state(which).task);
    emit alarmChanged(which);
    // The signal carries the wall-clock minute, not the exact time.
    emit alarmRang(which, MissedTime::wallMinute(now));
    return true;
}

void AlarmClocks::runTask(int which)
{
    const AlarmState& a = state(which);
    switch (a.task) {
    case StartProgram:
        m_desktop.exeStart(a.program);
        break;
    case PlayMedia:
        m_desktop.playSound(a.media, true);
        break;
    case BlinkKeyboard:
        m_keyBlink = true;
        break;
    case OpenCdTray:
        m_desktop.ejectCdTray();
        break;
    case MonitorOff:
        m_desktop.monitorLowPower();
        break;
    case PowerOff:
        m_compOffActive = true;
        // The question is optional; the countdown runs whether or not it is shown.
        if (askPowerOff)
            askPowerOff();
        break;
    default:
        ringDefault();
        break;
    }
}

void AlarmClocks::blinkStep()
{
    if (m_keyBlink)
        m_desktop.toggleScrollLockLight();
}

void AlarmClocks::countdownStep()
{
    if (m_compOffActive) {
        // With CountdownSeconds 15, the fifteenth active tick brings it to 0 and powerOff()
        // follows in the same step; qMax keeps it from going below 0.
        m_compOffCountdown = qMax(0, m_compOffCountdown - 1);
        emit countdownChanged(m_compOffCountdown);
    }
    if (m_compOffCountdown == 0)
        m_desktop.powerOff();
}

void AlarmClocks::cancelCountdown()
{
    m_compOffActive = false;
    // Resetting to the full count lets a later power-off task start from CountdownSeconds again.
    m_compOffCountdown = CountdownSeconds;
}

void AlarmClocks::rearmFired()
{
    for (int which : { 1, 2 }) {
        AlarmState& a = state(which);
        // Only alarms that are on and disarmed change, and only those emit alarmChanged().
        if (a.on && !a.armed) {
            a.armed = true;
            emit alarmChanged(which);
        }
    }
}

void AlarmClocks::startCatchUp()
{
    // Both values start at the stored mark, so saveMark() does not write it back unchanged.
    m_mark = m_markWritten = MissedTime::markFromText(kSeen.read(m_settings));
    const QDateTime minute = MissedTime::wallMinute(m_clock.now());
    QDateTime seen = m_mark;
    // A mark later than now plus BackJumpLimitDays days is dropped as if none were stored, so
    // catchUp() finds nothing missed.
    if (seen.isValid() && seen > minute.addDays(MissedTime::BackJumpLimitDays))
        seen = QDateTime();
    // The clock is at or before the mark: only the snoozes are checked, and the mark stays where
    // it is.
    if (seen.isValid() && minute <= seen) {
        snoozeChecks(minute, false);
        return;
    }
    // check() is not called here, so the minute of the start does not fire. The new mark is
    // written only when something was missed; otherwise it stays in memory.
    bool missed = catchUp(minute, seen);
    missed = snoozeChecks(minute, missed) || missed;
    m_mark = minute;
    if (missed)
        saveMark(true);
}

void AlarmClocks::alarmChecks()
{
    const QDateTime minute = MissedTime::wallMinute(m_clock.now());
    QDateTime seen = m_mark;
    if (seen.isValid() && seen > minute.addDays(MissedTime::BackJumpLimitDays))
        seen = QDateTime(); // a clock that was far ahead
    if (seen.isValid() && minute <= seen) {
        // Seen already: nothing fires twice. A snooze leaves the store when
        // it comes back, so one made while the clock was behind still comes.
        snoozeChecks(minute, false);
        emit minutePassed();
        return;
    }
    bool rang = catchUp(minute, seen);
    m_mark = minute;
    rang = check(1) || rang;
    rang = check(2) || rang;
    rang = snoozeChecks(minute, rang) || rang;
    // The mark is written when something rang, when none was ever written, or once MarkEverySecs
    // have passed. For example, with 600 seconds and a mark written at 10:00, the next write comes
    // at 10:10.
    if (rang || !m_markWritten.isValid() || m_mark >= m_markWritten.addSecs(MissedTime::MarkEverySecs))
        saveMark(true);
    emit minutePassed();
}

bool AlarmClocks::catchUp(const QDateTime& minute, const QDateTime& seen)
{
    // With no mark (nothing stored, or one dropped as too far ahead) or with the option off,
    // nothing counts as missed.
    if (!seen.isValid() || !MissedTime::ShowMissedOption.read(m_settings))
        return false;
    const QDateTime from = qMax(seen, minute.addDays(-MissedTime::CatchUpDays));
    bool rung = false;
    for (int which : { 1, 2 }) {
        AlarmState& a = state(which);
        if (!a.on)
            continue;
        // Looking only up to the minute before now leaves the current minute to check(), and t <=
        // from excludes the mark's own minute and anything older than CatchUpDays.
        const QDateTime t = lastDue(a, which, minute.addSecs(-60));
        // An alarm that rang before the gap is armed again at the change of
        // day, which the main tick announces after the checks.
        if (!t.isValid() || t <= from || !(a.armed || t.date() > seen.date()))
            continue;
        if (!rung)
            ringDefault(); // once, briefly, whatever the task
        rung = true;
        a.armed = false;
        m_snoozable[which - 1] = ringTask(a.task);
        emit alarmChanged(which);
        emit alarmMissed(which, t);
        notice(which, MissedTime::missedCaption(t));
    }
    return rung;
}

bool AlarmClocks::snoozeChecks(const QDateTime& minute, bool rung)
{
    // The items are copied first because the indices in c refer to this list, and removeAt()
    // changes the store.
    const QList<Snooze> items = m_snoozes.items();
    const SnoozeCheck c = checkSnoozes(items, minute);
    if (c.done.isEmpty())
        return false;
    // Out of the file before they ring: after a crash nothing comes twice.
    m_snoozes.removeAt(c.done);
    saveSnoozes();
    emit snoozesChanged();
    bool rang = false;
    for (int i : c.missed) {
        const Snooze& s = items.at(i);
        // Snoozes of an alarm that is switched off are removed but neither ring nor notify.
        if (!state(s.which).on)
            continue;
        // rung comes from the caller, so the default ring plays once across catchUp() and the
        // snoozes together.
        if (!rung && !rang)
            ringDefault(); // once, briefly, as a missed alarm
        rang = true;
        m_snoozable[s.which - 1] = true;
        emit alarmMissed(s.which, s.at);
        notice(s.which, MissedTime::missedCaption(s.at));
    }
    for (int i : c.due) {
        const Snooze& s = items.at(i);
        const AlarmState& a = state(s.which);
        if (!a.on)
            continue;
        // A returning snooze of a ring task runs the task again (media or blinking); any other
        // task gets the default ring instead.
        if (ringTask(a.task))
            runTask(s.which);
        else
            ringDefault();
        rang = true;
        m_snoozable[s.which - 1] = true;
        emit alarmRang(s.which, s.at);
        notice(s.which, s.at.toString(QStringLiteral("HH:mm")) + QStringLiteral(" — отложенный звонок"));
    }
    return rang;
}

void AlarmClocks::notice(int which, const QString& body)
{
    // With notices off, nothing is shown. The "Отложить" action is offered only for ring tasks.
    if (!MissedTime::NotifyOption.read(m_settings))
        return;
    m_desktop.notify(QStringLiteral("alarm%1").arg(which), QStringLiteral("Будильник%1").arg(which), body,
        ringTask(state(which).task) ? QStringLiteral("Отложить") : QString());
}

bool AlarmClocks::loadSnoozes(QString* error)
{
    // snoozesChanged() is emitted even when loading fails.
    const bool ok = m_snoozes.load(m_snoozeFile, error);
    emit snoozesChanged();
    return ok;
}

void AlarmClocks::setSnoozeFile(const QString& path)
{
    m_snoozeFile = path;
    // The writer gets a function that returns the current lines of m_snoozes, not a copy taken
    // now.
    m_snoozeWriter = std::make_unique<StoreWriter>(path, [this] { return m_snoozes.lines(); });
}

void AlarmClocks::saveSnoozes()
{
    if (!m_snoozeWriter)
        return;
    // The folder of the file is created first; if that fails, the write is skipped and reported.
    if (!QDir().mkpath(QFileInfo(m_snoozeFile).absolutePath())) {
        emit snoozesNotSaved(m_snoozeFile, QStringLiteral("не удалось создать папку saves"));
        return;
    }
    // An empty error string means the write succeeded.
    m_snoozeWriter->write([this](const QString& error) {
        if (!error.isEmpty())
            emit snoozesNotSaved(m_snoozeFile, error);
    });
}

bool AlarmClocks::snooze(int which, int minutes)
{
    // Minutes run from 1 to 1440 (MaxSnoozeMinutes); which must be 1 or 2.
    if (which < 1 || which > 2 || !m_snoozable[which - 1] || minutes < 1 || minutes > MaxSnoozeMinutes)
        return false;
    m_snoozable[which - 1] = false;
    m_desktop.stopSounds();
    if (state(which).task == BlinkKeyboard)
        m_keyBlink = false;
    // The snooze is due at the wall-clock minute plus `minutes`; a 10-minute snooze at 07:30 comes
    // back at 07:40.
    m_snoozes.add({ MissedTime::wallMinute(m_clock.now()).addSecs(60LL * minutes), which });
    saveSnoozes();
    emit snoozesChanged();
    return true;
}

void AlarmClocks::dismiss(int which)
{
    if (which == 1 || which == 2)
        m_snoozable[which - 1] = false;
}

void AlarmClocks::cancelSnooze(int index)
{
    // An index outside the list is ignored.
    if (index < 0 || index >= m_snoozes.items().size())
        return;
    m_snoozes.removeAt({ index });
    saveSnoozes();
    emit snoozesChanged();
}

void AlarmClocks::saveMark(bool soon)
{
    // Nothing is written when there is no mark or when it equals the last one written.
    if (!m_mark.isValid() || m_mark == m_markWritten)
        return;
    m_markWritten = m_mark;
    if (soon)
        kSeen.writeSoon(m_settings, MissedTime::markText(m_mark));
    else
        kSeen.write(m_settings, MissedTime::markText(m_mark));
}

QString AlarmClocks::nextRing(int which) const
{
    return nextRingText(alarm(which), which, m_clock.now());
}
