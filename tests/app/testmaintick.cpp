// The main tick: which steps run at new seconds, minutes, hours and days,
// and in which order.
#include "app/errorguard.h"
#include "app/maintick.h"
#include "support/fakeclock.h"

#include <QTest>
#include <stdexcept>

class TestMainTick : public QObject
{
    Q_OBJECT

    struct Rig
    {
        FakeClock clock;
        MainTick tick { clock };
        QStringList ran;
        Registrations regs;
        Rig(const QDateTime& start)
            : clock(start)
        {
            // The works of the features at their moments and orders; the
            // ten-minute save acts at minutes ending in 0, as the notepad's.
            using At = MainTick::At;
            const struct
            {
                const char* name;
                At at;
                int order;
            } works[] = { { "ClockFaces", At::NewMinute, 10 }, { "NotepadSave10", At::NewMinute, 20 },
                { "BreakReminder", At::NewMinute, 30 }, { "CoffeeMinute", At::NewMinute, 40 },
                { "BlinkStop", At::NewMinute, 50 }, { "AlarmChecks", At::NewMinute, 60 },
                { "HourChime", At::NewHour, 10 }, { "HourSpeak", At::NewHour, 20 }, { "DayChange", At::NewDay, 10 },
                { "KeyboardBlink", At::EveryTick, 10 }, { "ProcessEvents", At::EveryTick, 20 },
                { "TrayIcon", At::EveryTick, 30 }, { "ContactSearch", At::EveryTick, 40 },
                { "ShutdownCountdown", At::EveryTick, 50 } };
            // Added last first: the order, not the addition, places them.
            for (auto w = std::rbegin(works); w != std::rend(works); ++w) {
                const QString name = QLatin1String(w->name);
                regs << tick.add(w->at, w->order, [this, name] {
                    if (name != QLatin1String("NotepadSave10") || tick.lastMinute().endsWith(QLatin1Char('0')))
                        ran << name;
                });
            }
            tick.start();
        }
        QStringList step()
        {
            ran.clear();
            clock.advance(1);
            tick.tick();
            return ran;
        }
    };

    static QDateTime at(int h, int m, int s, QDate d = QDate(2026, 12, 16)) { return QDateTime(d, QTime(h, m, s)); }

private slots:
    void changesSeenAtTheRightMoments_data()
    {
        const QStringList everySecond
            = { "KeyboardBlink", "ProcessEvents", "TrayIcon", "ContactSearch", "ShutdownCountdown" };
        const QStringList minute = { "ClockFaces", "BreakReminder", "CoffeeMinute", "BlinkStop", "AlarmChecks" };
        const QStringList tenth
            = { "ClockFaces", "NotepadSave10", "BreakReminder", "CoffeeMinute", "BlinkStop", "AlarmChecks" };
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("plain second") << at(12, 10, 5) << everySecond;
        QTest::newRow("new minute") << at(12, 10, 59) << minute + everySecond;
        QTest::newRow("tenth minute saves") << at(12, 9, 59) << tenth + everySecond;
        QTest::newRow("new hour") << at(12, 59, 59) << tenth + QStringList { "HourChime", "HourSpeak" } + everySecond;
        QTest::newRow("9 to 10 o'clock") << at(9, 59, 59)
                                         << tenth + QStringList { "HourChime", "HourSpeak" } + everySecond;
        QTest::newRow("midnight") << at(23, 59, 59)
                                  << tenth + QStringList { "HourChime", "HourSpeak", "DayChange" } + everySecond;
    }
    void changesSeenAtTheRightMoments()
    {
        QFETCH(QDateTime, start);
        QFETCH(QStringList, steps);
        Rig rig(start);
        QCOMPARE(rig.step(), steps);
        // The change is announced once: the next second is a plain one.
        QCOMPARE(rig.step().first(), QStringLiteral("KeyboardBlink"));
    }

    void startItselfIsNoChange()
    {
        Rig rig(at(12, 59, 59));
        rig.tick.tick(); // same second as start
        QCOMPARE(rig.ran.first(), QStringLiteral("KeyboardBlink"));
        QCOMPARE(rig.tick.lastHour(), QStringLiteral("12"));
        QCOMPARE(rig.tick.lastMinute(), QStringLiteral("59"));
        QCOMPARE(rig.tick.lastDate(), QStringLiteral("16.12.2026"));
    }

    void clockSetBackStillSeesTheChange()
    {
        // The comparison is "differs", not "later": a clock set back an hour
        // announces a new hour too.
        Rig rig(at(13, 0, 30));
        rig.clock.set(at(12, 0, 31));
        rig.tick.tick();
        QVERIFY(rig.ran.contains("HourChime"));
        QVERIFY(!rig.ran.contains("ClockFaces"));
    }

    void failingStepEndsOnlyThatTick()
    {
        Rig rig(at(12, 9, 59));
        QStringList reported;
        ErrorGuard::setHandler([&](const QString& message) { reported << message; });
        const Registration failing
            = rig.tick.add(MainTick::At::NewMinute, 20, [] { throw std::runtime_error("disk"); });
        QCOMPARE(rig.step(), (QStringList { "ClockFaces", "NotepadSave10" }));
        QTRY_COMPARE(reported, QStringList { "disk" }); // from the event loop
        ErrorGuard::setHandler({});
        QCOMPARE(rig.tick.lastMinute(), QStringLiteral("10")); // set before the failing step
        QCOMPARE(rig.step().first(), QStringLiteral("KeyboardBlink"));
    }

    void worksOfAStepRunInOrderWhileTheirHandlesLive()
    {
        Rig rig(at(23, 59, 59));
        Registration second = rig.tick.add(MainTick::At::NewDay, 10, [&] { rig.ran << "second"; });
        {
            const Registration third = rig.tick.add(MainTick::At::NewDay, 10, [&] { rig.ran << "third"; });
            const QStringList steps = rig.step();
            const qsizetype day = steps.indexOf("DayChange");
            QCOMPARE(steps.mid(day, 3), (QStringList { "DayChange", "second", "third" }));
        }
        // A work that takes back a later one of its step: that one is not run.
        const Registration remover = rig.tick.add(MainTick::At::NewDay, 10, [&] { second.reset(); });
        Registration later = rig.tick.add(MainTick::At::NewDay, 10, [&] { rig.ran << "later"; });
        rig.clock.set(at(23, 59, 59, QDate(2026, 12, 17)));
        rig.tick.tick();
        const QStringList steps = rig.step();
        QCOMPARE(steps.mid(steps.indexOf("DayChange"), 3), (QStringList { "DayChange", "second", "later" }));
        rig.clock.set(at(23, 59, 59, QDate(2026, 12, 18)));
        rig.tick.tick();
        const QStringList after = rig.step();
        QCOMPARE(after.mid(after.indexOf("DayChange"), 2), (QStringList { "DayChange", "later" }));
    }

    void aHeldTickRunsOnceWhenReleased()
    {
        Rig rig(at(12, 9, 59));
        Registration hold = rig.tick.hold();
        QVERIFY(rig.tick.held());
        QVERIFY(rig.step().isEmpty());
        QVERIFY(rig.step().isEmpty());
        {
            const Registration inner = rig.tick.hold();
        }
        QVERIFY(rig.ran.isEmpty()); // still held by the outer job
        hold.reset();
        QVERIFY(!rig.tick.held());
        QVERIFY(rig.ran.isEmpty()); // not from inside the code that ended the hold
        QTRY_COMPARE(rig.ran.mid(0, 2), (QStringList { "ClockFaces", "NotepadSave10" }));
        QCOMPARE(rig.ran.count("KeyboardBlink"), 1); // the two missed ticks make one
        rig.ran.clear();
        rig.tick.hold().reset(); // a hold with no tick in between runs nothing
        QTest::qWait(0);
        QVERIFY(rig.ran.isEmpty());
    }

    // A step that holds the tick while a tick comes (a job that lets the
    // timer through) gets the missed tick from the event loop after its own
    // tick has ended: every step runs once per tick, never nested.
    void aHoldInsideAStepDefersTheMissedTick()
    {
        Rig rig(at(12, 9, 59));
        int depth = 0;
        int deepest = 0;
        const Registration job = rig.tick.add(MainTick::At::NewMinute, 30, [&] {
            ++depth;
            deepest = std::max(deepest, depth);
            if (rig.ran.count("BreakReminder") == 1) {
                const Registration hold = rig.tick.hold();
                rig.tick.tick(); // the timer fires while the job runs
            }
            --depth;
        });
        rig.step();
        QCOMPARE(rig.ran.count("ShutdownCountdown"), 1); // the first tick ended on its own
        QCOMPARE(rig.ran.count("KeyboardBlink"), 1);
        QTRY_COMPARE(rig.ran.count("KeyboardBlink"), 2); // the missed one, from the event loop
        QCOMPARE(deepest, 1);

        // A tick asked for inside a step (with no hold) also comes after.
        rig.ran.clear();
        const Registration nested = rig.tick.add(MainTick::At::EveryTick, 30, [&] {
            if (rig.ran.count("TrayIcon") == 1)
                rig.tick.tick();
        });
        rig.tick.tick();
        QCOMPARE(rig.ran.count("TrayIcon"), 1);
        QCOMPARE(rig.ran.last(), QStringLiteral("ShutdownCountdown"));
        QTRY_COMPARE(rig.ran.count("TrayIcon"), 2);
    }

    // Every second while a work needs it, else just after each full ten
    // seconds of the clock.
    void paceFollowsTheNeeds()
    {
        Rig rig(at(12, 0, 0));
        QCOMPARE(rig.tick.msToNextTick(), 10020);
        rig.clock.set(QDateTime(QDate(2026, 12, 16), QTime(12, 0, 55, 500)));
        QCOMPARE(rig.tick.msToNextTick(), 4520);
        rig.clock.set(QDateTime(QDate(2026, 12, 16), QTime(12, 0, 59, 999)));
        QCOMPARE(rig.tick.msToNextTick(), 21);

        bool blinking = false;
        Registration need = rig.tick.needSecondsWhile([&] { return blinking; });
        QCOMPARE(rig.tick.msToNextTick(), 21);
        blinking = true;
        QCOMPARE(rig.tick.msToNextTick(), 1000);
        need.reset();
        QCOMPARE(rig.tick.msToNextTick(), 21);
    }
};

QTEST_GUILESS_MAIN(TestMainTick)
#include "testmaintick.moc"
