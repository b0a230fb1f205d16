// The two alarm clocks driven by the main tick at exact clock moments: firing
// once at the minute change, nothing at start-up, the keyboard blinking, the
// power-off countdown, re-arming at the change of day, and the stored keys.

#include "alarms/alarmclocks.h"
#include "app/maintick.h"
#include "common/storewrites.h"
#include "core/clock.h"
#include "core/settingsstore.h"
#include "support/fakeclock.h"
#include "support/fakedesktop.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Alarms;

namespace {

QDateTime at(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// The organizer's pieces around the alarms: settings on a temporary folder,
// the fake desktop and clock, the main tick.
struct Rig
{
    // folder: the program folder, a fresh one when empty (the same one
    // again is a restart).
    explicit Rig(const QDateTime& start, const QString& programFolder = QString())
        : folder(programFolder.isEmpty() ? dir.path() : programFolder)
        , clock(start)
    {
    }
    // Program start: the stored alarms are loaded, then the tick takes the
    // current minute as seen.
    void startProgram()
    {
        settings.load();
        alarms.setSnoozeFile(folder + QStringLiteral("/saves/OtlozhBud.sav"));
        QVERIFY(alarms.loadSnoozes());
        alarms.load(1);
        alarms.load(2);
        alarms.attach(tick);
        tick.start();
    }
    // Ticks once a second until (and including) `until`.
    void runTo(const QDateTime& until)
    {
        while (clock.now() < until) {
            clock.advance(1);
            tick.tick();
        }
    }
    void jumpTo(const QDateTime& t)
    {
        clock.set(t);
        tick.tick();
    }
    int count(const QString& call) const { return desktop.calls.count(call); }

    // Program end: the mark and the settings written.
    void stopProgram()
    {
        alarms.saveMark(false);
        alarms.snoozeWriter()->finishNow(); // as the program's end does
        settings.waitForSaves();
        QVERIFY(settings.save());
    }

    QTemporaryDir dir;
    QString folder;
    SettingsStore settings { folder + QStringLiteral("/dorvek.ini") };
    FakeDesktop desktop;
    FakeClock clock;
    MainTick tick { clock };
    AlarmClocks alarms { settings, desktop, clock, QStringLiteral("/prog/ringin.wav") };
};

// Alarm 2 stored as on for hh:mm on every weekday with a task.
void storeAlarm2(SettingsStore& s, int hour, int minute, int task, const QString& path = QString())
{
    s.Ini_Write(QStringLiteral("budila2"), QStringLiteral("true"));
    s.Ini_Write(QStringLiteral("bud2.tm1"), QString::number(hour));
    s.Ini_Write(QStringLiteral("bud2.tm2"), twoDigits(minute));
    s.Ini_Write(QStringLiteral("bud2.zd1"), QString::number(task));
    for (const char* k : { "bud2.pn", "bud2.vt", "bud2.sr", "bud2.cht", "bud2.ptn", "bud2.sb", "bud2.vs" })
        s.Ini_Write(QLatin1String(k), QStringLiteral("1"));
    if (!path.isEmpty())
        s.Ini_Write(QStringLiteral("bud2.zd2"), path);
    QVERIFY(s.save());
}

void storeAlarm1(SettingsStore& s, int day, int month, int hour, int minute, int task)
{
    s.Ini_Write(QStringLiteral("budila1"), QStringLiteral("true"));
    s.Ini_Write(QStringLiteral("bud1.d1"), twoDigits(day));
    s.Ini_Write(QStringLiteral("bud1.d2"), twoDigits(month));
    s.Ini_Write(QStringLiteral("bud1.tm1"), QString::number(hour));
    s.Ini_Write(QStringLiteral("bud1.tm2"), twoDigits(minute));
    s.Ini_Write(QStringLiteral("bud1.zd1"), QString::number(task));
    QVERIFY(s.save());
}

} // namespace

class TestAlarmClocks : public QObject
{
    Q_OBJECT

private slots:
    void firesOnceAtTheMinuteChange();
    void startInTheDueMinuteDoesNotFire();
    void switchedOnInItsOwnMinuteDoesNotFire();
    void bothDueAlarm1First();
    void tasksReachTheDesktop_data();
    void tasksReachTheDesktop();
    void blinkingWithBothAlarmsOnTask2();
    void blinkingStopsWhenTheOtherAlarmIsArmed();
    void soundMenuStopsSoundButNotBlinking();
    void powerOffCountdown();
    void noResetsTheCountdown();
    void rearmedAtTheChangeOfDay();
    void alarm1RingsOnItsDateNextYear();
    void switchingOffKeepsTheOtherKeys();
    void snoozedAlarmComesBackOnce_data();
    void snoozedAlarmComesBackOnce();
    void missedWhileStoppedRingsOnceWithoutItsTask_data();
    void missedWhileStoppedRingsOnceWithoutItsTask();
    void sleepAndClockJumps();
};

void TestAlarmClocks::firesOnceAtTheMinuteChange()
{
    Rig r(at(2005, 3, 5, 7, 28, 30));
    storeAlarm2(r.settings, 7, 30, StartProgram, QStringLiteral("/home/u/wake.sh"));
    r.startProgram();
    QVERIFY(r.alarms.alarm(2).on && r.alarms.alarm(2).armed);

    r.runTo(at(2005, 3, 5, 7, 29, 59));
    QCOMPARE(r.count(QStringLiteral("started /home/u/wake.sh")), 0);
    r.runTo(at(2005, 3, 5, 7, 30, 0));
    QCOMPARE(r.count(QStringLiteral("started /home/u/wake.sh")), 1);
    // Fired: still switched on, disarmed, and silent for the rest of the day.
    QVERIFY(r.alarms.alarm(2).on);
    QVERIFY(!r.alarms.alarm(2).armed);
    r.runTo(at(2005, 3, 5, 7, 31, 5));
    r.jumpTo(at(2005, 3, 5, 23, 59, 0));
    QCOMPARE(r.count(QStringLiteral("started /home/u/wake.sh")), 1);
}

void TestAlarmClocks::startInTheDueMinuteDoesNotFire()
{
    Rig r(at(2005, 3, 5, 7, 30, 0));
    storeAlarm2(r.settings, 7, 30, StartProgram, QStringLiteral("/home/u/wake.sh"));
    r.startProgram();
    r.runTo(at(2005, 3, 5, 7, 31, 30));
    QVERIFY(r.desktop.callsStartingWith(QStringLiteral("started")).isEmpty());
    QVERIFY(r.alarms.alarm(2).armed);
}

void TestAlarmClocks::switchedOnInItsOwnMinuteDoesNotFire()
{
    Rig r(at(2005, 3, 5, 7, 29, 50));
    r.startProgram();
    r.runTo(at(2005, 3, 5, 7, 30, 10));
    r.alarms.refresh(); // the editors show 7:30 now
    r.alarms.setWeekday(5, true); // Saturday
    r.alarms.setSwitchedOn(2, true);
    r.runTo(at(2005, 3, 5, 7, 31, 10));
    QCOMPARE(r.count(QStringLiteral("played /prog/ringin.wav")), 0);
    QVERIFY(r.alarms.alarm(2).armed);
}

void TestAlarmClocks::bothDueAlarm1First()
{
    Rig r(at(2005, 3, 5, 6, 59, 59));
    storeAlarm1(r.settings, 5, 3, 7, 0, MonitorOff);
    storeAlarm2(r.settings, 7, 0, OpenCdTray);
    r.startProgram();
    r.runTo(at(2005, 3, 5, 7, 0, 0));
    QCOMPARE(r.desktop.calls.mid(r.desktop.calls.size() - 2), QStringList({ "monitor low power", "tray ejected" }));
}

void TestAlarmClocks::tasksReachTheDesktop_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("call");

    QTest::newRow("none: the default ring, once") << int(NoTask) << QString() << "played /prog/ringin.wav";
    QTest::newRow("program") << int(StartProgram) << "/bin/true"
                             << "started /bin/true";
    QTest::newRow("program from an absent key") << int(StartProgram) << QString() << "started NO_VAL";
    QTest::newRow("media, in a loop") << int(PlayMedia) << "/m/ring.wav"
                                      << "looped /m/ring.wav";
    QTest::newRow("CD tray") << int(OpenCdTray) << QString() << "tray ejected";
    QTest::newRow("monitor") << int(MonitorOff) << QString() << "monitor low power";
}

void TestAlarmClocks::tasksReachTheDesktop()
{
    QFETCH(int, task);
    QFETCH(QString, path);
    QFETCH(QString, call);
    Rig r(at(2005, 3, 5, 6, 59, 59));
    storeAlarm2(r.settings, 7, 0, task, path);
    r.startProgram();
    r.desktop.calls.clear();
    r.runTo(at(2005, 3, 5, 7, 0, 0));
    QCOMPARE(r.desktop.calls, QStringList { call });
    QVERIFY(!r.alarms.alarm(2).armed);
}

void TestAlarmClocks::blinkingWithBothAlarmsOnTask2()
{
    Rig r(at(2005, 3, 5, 6, 59, 59));
    storeAlarm1(r.settings, 5, 3, 7, 0, BlinkKeyboard);
    storeAlarm2(r.settings, 7, 5, BlinkKeyboard);
    r.startProgram();
    const QString press = QStringLiteral("scroll lock");

    r.runTo(at(2005, 3, 5, 7, 0, 0)); // alarm 1 fires: one press in this tick
    QVERIFY(r.alarms.keyBlink());
    QCOMPARE(r.count(press), 1);
    r.runTo(at(2005, 3, 5, 7, 0, 59));
    QCOMPARE(r.count(press), 60); // a press every second
    // Alarm 1 fired, alarm 2 still armed: with task 2 on both the blinking
    // goes on through the minute changes; then alarm 2 fires too.
    r.runTo(at(2005, 3, 5, 7, 4, 59));
    QVERIFY(r.alarms.keyBlink());
    QVERIFY(r.alarms.alarm(2).armed);
    QCOMPARE(r.count(press), 300);
    r.runTo(at(2005, 3, 5, 7, 7, 0));
    QVERIFY(!r.alarms.alarm(2).armed);
    QCOMPARE(r.count(press), 421);
    // Switching an alarm off ends it.
    r.alarms.setSwitchedOn(1, false);
    QVERIFY(!r.alarms.keyBlink());
    r.runTo(at(2005, 3, 5, 7, 8, 0));
    QCOMPARE(r.count(press), 421);
}

void TestAlarmClocks::blinkingStopsWhenTheOtherAlarmIsArmed()
{
    Rig r(at(2005, 3, 5, 6, 59, 59));
    storeAlarm1(r.settings, 5, 3, 7, 0, BlinkKeyboard);
    storeAlarm2(r.settings, 8, 0, StartProgram, QStringLiteral("/bin/true"));
    r.startProgram();
    r.runTo(at(2005, 3, 5, 7, 0, 59));
    QVERIFY(r.alarms.keyBlink());
    r.runTo(at(2005, 3, 5, 7, 1, 0)); // the blink rule finds alarm 2 armed
    QVERIFY(!r.alarms.keyBlink());
    QCOMPARE(r.count(QStringLiteral("scroll lock")), 60);
}

void TestAlarmClocks::soundMenuStopsSoundButNotBlinking()
{
    Rig r(at(2005, 3, 5, 6, 59, 59));
    storeAlarm1(r.settings, 5, 3, 7, 0, BlinkKeyboard);
    storeAlarm2(r.settings, 7, 0, PlayMedia, QStringLiteral("/m/ring.wav"));
    r.startProgram();
    r.runTo(at(2005, 3, 5, 7, 0, 0));
    QCOMPARE(r.desktop.playing, QStringList { "/m/ring.wav" });
    r.alarms.stopSound();
    QVERIFY(r.desktop.playing.isEmpty());
    QVERIFY(r.alarms.keyBlink());
}

void TestAlarmClocks::powerOffCountdown()
{
    Rig r(at(2005, 3, 5, 6, 59, 59));
    storeAlarm2(r.settings, 7, 0, PowerOff);
    r.startProgram();
    QSignalSpy captions(&r.alarms, &AlarmClocks::countdownChanged);
    int asked = 0;
    bool armedWhileAsking = false;
    r.alarms.askPowerOff = [&] {
        ++asked;
        armedWhileAsking = r.alarms.alarm(2).armed;
    };

    r.runTo(at(2005, 3, 5, 7, 0, 0)); // fires; the tick's own countdown step is the first
    QCOMPARE(asked, 1);
    QVERIFY(armedWhileAsking); // disarmed only once the question returns
    QVERIFY(!r.alarms.alarm(2).armed);
    QVERIFY(r.alarms.countdownActive());
    QCOMPARE(captions.size(), 1);
    QCOMPARE(captions.last().at(0).toInt(), 14);
    QCOMPARE(r.count(QStringLiteral("power off")), 0);

    r.runTo(at(2005, 3, 5, 7, 0, 13));
    QCOMPARE(captions.last().at(0).toInt(), 1);
    QCOMPARE(r.count(QStringLiteral("power off")), 0);
    r.runTo(at(2005, 3, 5, 7, 0, 14)); // the 15th tick
    QCOMPARE(captions.size(), 15);
    QCOMPARE(captions.last().at(0).toInt(), 0);
    QCOMPARE(r.count(QStringLiteral("power off")), 1);
    r.runTo(at(2005, 3, 5, 7, 0, 16)); // asked again every second while at 0
    QCOMPARE(r.count(QStringLiteral("power off")), 3);
    QCOMPARE(captions.last().at(0).toInt(), 0);
}

void TestAlarmClocks::noResetsTheCountdown()
{
    Rig r(at(2005, 3, 5, 6, 59, 59));
    storeAlarm2(r.settings, 7, 0, PowerOff);
    r.startProgram();
    int asked = 0;
    r.alarms.askPowerOff = [&] { ++asked; };
    r.runTo(at(2005, 3, 5, 7, 0, 5));
    QCOMPARE(r.alarms.countdown(), 9);
    r.alarms.cancelCountdown(); // "Нет"
    QVERIFY(!r.alarms.countdownActive());
    QCOMPARE(r.alarms.countdown(), 15);
    r.runTo(at(2005, 3, 5, 7, 1, 0));
    QCOMPARE(r.count(QStringLiteral("power off")), 0);
    QCOMPARE(r.alarms.countdown(), 15);

    // Off and on again, then due once more: the count starts from 15.
    r.alarms.setSwitchedOn(2, false);
    r.alarms.stepField(2, AlarmClocks::Field::Minute, 2); // 7:00 -> 7:02
    r.alarms.setSwitchedOn(2, true);
    QCOMPARE(r.alarms.alarm(2).minute.text, QStringLiteral("02"));
    r.runTo(at(2005, 3, 5, 7, 2, 1));
    QCOMPARE(asked, 2);
    QCOMPARE(r.alarms.countdown(), 13);
}

void TestAlarmClocks::rearmedAtTheChangeOfDay()
{
    // 5 March 2005 is a Saturday; alarm 2 on every weekday at 23:59.
    Rig r(at(2005, 3, 5, 23, 58, 59));
    storeAlarm2(r.settings, 23, 59, StartProgram, QStringLiteral("/bin/true"));
    r.startProgram();
    r.runTo(at(2005, 3, 5, 23, 59, 0));
    QCOMPARE(r.count(QStringLiteral("started /bin/true")), 1);
    QVERIFY(!r.alarms.alarm(2).armed);
    r.runTo(at(2005, 3, 6, 0, 0, 0)); // the change of day arms it again
    QVERIFY(r.alarms.alarm(2).armed);
    r.jumpTo(at(2005, 3, 6, 23, 58, 59));
    r.runTo(at(2005, 3, 6, 23, 59, 0));
    QCOMPARE(r.count(QStringLiteral("started /bin/true")), 2);

    // A switched-off alarm is not armed by the change of day.
    r.alarms.setSwitchedOn(2, false);
    r.runTo(at(2005, 3, 7, 0, 0, 1));
    QVERIFY(!r.alarms.alarm(2).armed);
    QVERIFY(!r.alarms.alarm(2).on);
}

void TestAlarmClocks::alarm1RingsOnItsDateNextYear()
{
    // Midnight itself: the minute's test fires it, then the change of day in
    // the same tick arms it for the next year; the minute no longer matches
    // by the next test.
    Rig r(at(2005, 2, 28, 23, 59, 59));
    storeAlarm1(r.settings, 1, 3, 0, 0, NoTask);
    r.startProgram();
    r.runTo(at(2005, 3, 1, 0, 1, 0));
    QCOMPARE(r.count(QStringLiteral("played /prog/ringin.wav")), 1);
    QVERIFY(r.alarms.alarm(1).armed);
    r.jumpTo(at(2006, 2, 28, 23, 59, 59));
    r.runTo(at(2006, 3, 1, 0, 0, 0));
    QCOMPARE(r.count(QStringLiteral("played /prog/ringin.wav")), 2);
}

void TestAlarmClocks::switchingOffKeepsTheOtherKeys()
{
    Rig r(at(2005, 3, 5, 9, 5, 7));
    storeAlarm1(r.settings, 5, 3, 7, 0, PlayMedia);
    r.settings.Ini_Write(QStringLiteral("bud1.zd2"), QStringLiteral("/m/ring.wav"));
    QVERIFY(r.settings.save());
    r.startProgram();
    QVERIFY(r.alarms.alarm(1).mediaButtons);
    r.alarms.menuSwitchOff(1);
    QVERIFY(!r.alarms.alarm(1).on);
    QCOMPARE(r.count(QStringLiteral("sounds stopped")), 1);

    SettingsStore reread(r.settings.path());
    QVERIFY(reread.load());
    QCOMPARE(reread.Ini_Read(QStringLiteral("budila1")), QStringLiteral("false"));
    QCOMPARE(reread.Ini_Read(QStringLiteral("bud1.d1")), QStringLiteral("05"));
    QCOMPARE(reread.Ini_Read(QStringLiteral("bud1.zd2")), QStringLiteral("/m/ring.wav"));
    // The menu entry of an alarm that is off does nothing.
    r.alarms.menuSwitchOff(1);
    QCOMPARE(r.count(QStringLiteral("sounds stopped")), 1);

    // Stored as off, the next start keeps the editors as they are.
    AlarmClocks next(reread, r.desktop, r.clock, QString());
    QVERIFY(!next.load(1));
    QCOMPARE(next.alarm(1).day.text, QStringLiteral("00"));
    QVERIFY(!next.alarm(1).on);
}

QTEST_GUILESS_MAIN(TestAlarmClocks)
#include "testalarmclocks.moc"

// The organizer was stopped across the alarm's minute: at start the alarm
// rings the default ring once, is disarmed, and its task is not carried out;
// a start again in the same minute, or with the catch-up off, shows nothing.
void TestAlarmClocks::missedWhileStoppedRingsOnceWithoutItsTask_data()
{
    QTest::addColumn<QString>("seen");
    QTest::addColumn<bool>("catchUp");
    QTest::addColumn<bool>("missed");
    QTest::newRow("stopped before it") << "2026-12-18 06:50" << true << true;
    QTest::newRow("first start, no mark") << "" << true << false;
    QTest::newRow("catch-up off") << "2026-12-18 06:50" << false << false;
    QTest::newRow("seen already") << "2026-12-18 07:40" << true << false;
    QTest::newRow("more than a week ago: the last Friday only") << "2026-11-01 00:00" << true << true;
}

void TestAlarmClocks::missedWhileStoppedRingsOnceWithoutItsTask()
{
    QFETCH(QString, seen);
    QFETCH(bool, catchUp);
    QFETCH(bool, missed);
    Rig r(at(2026, 12, 18, 7, 40, 10)); // Friday
    storeAlarm2(r.settings, 7, 0, PowerOff);
    if (!seen.isEmpty())
        r.settings.Ini_Write(QStringLiteral("Bud.Seen"), seen);
    if (!catchUp)
        r.settings.Ini_Write(QStringLiteral("Nap.Missed"), QStringLiteral("0"));
    QVERIFY(r.settings.save());
    bool asked = false;
    r.alarms.askPowerOff = [&asked] { asked = true; };
    QSignalSpy spy(&r.alarms, &AlarmClocks::alarmMissed);
    r.startProgram();
    r.alarms.startCatchUp();
    QCOMPARE(spy.size(), missed ? 1 : 0);
    QCOMPARE(r.count(QStringLiteral("played /prog/ringin.wav")), missed ? 1 : 0);
    QVERIFY(!asked);
    QCOMPARE(r.alarms.alarm(2).armed, !missed);
    QCOMPARE(r.desktop.notices,
        missed ? QStringList { "notice alarm2 Будильник2: Пропущено: 07:00, пт 18.12 []" } : QStringList());
    if (missed) {
        QCOMPARE(spy.first().at(0).toInt(), 2);
        QCOMPARE(spy.first().at(1).toDateTime(), QDateTime(QDate(2026, 12, 18), QTime(7, 0), Qt::UTC));
        r.settings.waitForSaves();
        SettingsStore stored(r.settings.path());
        QVERIFY(stored.load());
        QCOMPARE(stored.Ini_Read(QStringLiteral("Bud.Seen")), QStringLiteral("2026-12-18 07:40"));
    }
}

// Asleep from 06:50 to 07:40: the first minute change after waking shows the
// alarm as missed; the clock put back across it fires nothing twice; a jump
// forward over its minute the next day catches it up again.
void TestAlarmClocks::sleepAndClockJumps()
{
    Rig r(at(2026, 12, 17, 6, 50, 10));
    storeAlarm2(r.settings, 7, 0, StartProgram, QStringLiteral("/home/u/wake.sh"));
    r.startProgram();
    r.alarms.startCatchUp();
    QSignalSpy spy(&r.alarms, &AlarmClocks::alarmMissed);
    r.runTo(at(2026, 12, 17, 6, 51, 0));
    r.jumpTo(at(2026, 12, 17, 7, 40, 3));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(r.count(QStringLiteral("started /home/u/wake.sh")), 0);
    QCOMPARE(r.count(QStringLiteral("played /prog/ringin.wav")), 1);

    // Back to 06:59, switched off and on (armed): 07:00 was seen already.
    r.jumpTo(at(2026, 12, 17, 6, 59, 0));
    r.alarms.setSwitchedOn(2, false);
    r.alarms.setSwitchedOn(2, true);
    r.runTo(at(2026, 12, 17, 7, 1, 0));
    QCOMPARE(r.count(QStringLiteral("started /home/u/wake.sh")), 0);
    QCOMPARE(spy.size(), 1);

    // The next day (armed again at the change of day), a jump from 06:58 to
    // 07:03 catches 07:00.
    r.jumpTo(at(2026, 12, 18, 6, 58, 0));
    QVERIFY(r.alarms.alarm(2).armed);
    r.jumpTo(at(2026, 12, 18, 7, 3, 0));
    QCOMPARE(spy.size(), 2);
    QCOMPARE(r.count(QStringLiteral("started /home/u/wake.sh")), 0);
}

// Alarm 2 rings at 07:00 and is snoozed for five minutes. Then, by row: it
// comes back once at 07:05 (not again when the clock is put back); a
// restart inside the snooze still brings it at 07:05; a restart after it
// rings it once as missed; one more than a week later drops it (only the
// alarm's own minute that day is missed); cancelled or switched off, it
// does not come back.
void TestAlarmClocks::snoozedAlarmComesBackOnce_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<QDateTime>("restartAt"); // invalid: no restart
    QTest::addColumn<QStringList>("rang"); // alarmRang() after the snooze, "dd HH:mm"
    QTest::addColumn<QStringList>("missed"); // alarmMissed()
    const QDateTime none;
    QTest::newRow("awake") << "" << none << QStringList { "18 07:05" } << QStringList();
    QTest::newRow("clock put back after it rang") << "back" << none << QStringList { "18 07:05" } << QStringList();
    QTest::newRow("restart inside it") << "" << at(2026, 12, 18, 7, 3, 10) << QStringList { "18 07:05" }
                                       << QStringList();
    QTest::newRow("restart after it") << "" << at(2026, 12, 18, 7, 20, 10) << QStringList()
                                      << QStringList { "18 07:05" };
    QTest::newRow("restart a week later")
        << "" << at(2026, 12, 25, 7, 20, 10) << QStringList() << QStringList { "25 07:00" };
    QTest::newRow("cancelled") << "cancel" << none << QStringList() << QStringList();
    QTest::newRow("switched off") << "off" << none << QStringList() << QStringList();
}

void TestAlarmClocks::snoozedAlarmComesBackOnce()
{
    QFETCH(QString, then);
    QFETCH(QDateTime, restartAt);
    QFETCH(QStringList, rang);
    QFETCH(QStringList, missed);
    Rig r(at(2026, 12, 18, 6, 59, 50)); // Friday
    storeAlarm2(r.settings, 7, 0, NoTask);
    r.settings.Ini_Write(QStringLiteral("Bud.Seen"), QStringLiteral("2026-12-18 06:50"));
    r.startProgram();
    r.alarms.startCatchUp();
    QVERIFY(!r.alarms.snooze(2, 5)); // it has not rung
    r.runTo(at(2026, 12, 18, 7, 0, 0));
    QCOMPARE(r.count(QStringLiteral("played /prog/ringin.wav")), 1);
    QVERIFY(r.alarms.snoozable(2));
    QVERIFY(!r.alarms.snooze(2, AlarmClocks::MaxSnoozeMinutes + 1));
    QVERIFY(r.alarms.snooze(2, 5));
    QVERIFY(!r.alarms.snooze(2, 5)); // once per ring
    QCOMPARE(r.desktop.calls.last(), QStringLiteral("sounds stopped"));
    const QString file = r.folder + QStringLiteral("/saves/OtlozhBud.sav");
    QVERIFY(allWritten(*r.alarms.snoozeWriter()));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("2026-12-18 07:05\r\n2\r\n&END&;\r\n"));
    f.close();

    std::unique_ptr<Rig> restarted;
    Rig* live = &r;
    if (then == QLatin1String("cancel"))
        r.alarms.cancelSnooze(0);
    if (then == QLatin1String("off"))
        r.alarms.setSwitchedOn(2, false);
    if (restartAt.isValid()) {
        r.stopProgram();
        restarted = std::make_unique<Rig>(restartAt, r.folder);
        live = restarted.get();
    }
    QStringList rangAt;
    QStringList missedAt;
    const auto text = [](const QDateTime& t) { return t.toString(QStringLiteral("dd HH:mm")); };
    connect(&live->alarms, &AlarmClocks::alarmRang, this, [&](int which, const QDateTime& t) {
        QCOMPARE(which, 2);
        rangAt << text(t);
    });
    connect(&live->alarms, &AlarmClocks::alarmMissed, this, [&](int, const QDateTime& t) { missedAt << text(t); });
    if (restarted) {
        restarted->startProgram();
        restarted->alarms.startCatchUp();
    }
    live->runTo(live->clock.now().addSecs(6 * 60));
    if (then == QLatin1String("back")) {
        live->jumpTo(at(2026, 12, 18, 7, 1, 0));
        live->runTo(at(2026, 12, 18, 7, 7, 0));
    }
    QCOMPARE(rangAt, rang);
    QCOMPARE(missedAt, missed);
    QVERIFY(live->alarms.snoozes().isEmpty());
    QVERIFY(allWritten(*live->alarms.snoozeWriter()));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray());
}
