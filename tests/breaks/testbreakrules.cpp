// The break reminder's and the coffee timer's counts over minute changes,
// and their stored values read back at start.
#include "breaks/breakrules.h"

#include <QTest>

class TestBreakRules : public QObject
{
    Q_OBJECT
private slots:
    // Any stored value that is not accepted, such as absent, zero, negative, too large or not
    // wholly a number, gives the text "001" with the up-down at 600. "001" itself gives the same
    // text but puts the up-down at 10, while 45 and 600 are taken as they stand.
    void storedInterval_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expectedUpDown");
        QTest::newRow("absent") << "NO_VAL"
                                << "001" << 600;
        QTest::newRow("as ticked first") << "001"
                                         << "001" << 10;
        QTest::newRow("45") << "45"
                            << "45" << 45;
        QTest::newRow("600") << "600"
                             << "600" << 600;
        QTest::newRow("text") << "десять"
                              << "001" << 600;
        QTest::newRow("0") << "0"
                           << "001" << 600;
        QTest::newRow("negative") << "-5"
                                  << "001" << 600;
        QTest::newRow("too large") << "100000"
                                   << "001" << 600;
        QTest::newRow("number and text") << "10 мин"
                                         << "001" << 600;
    }
    void storedInterval()
    {
        // The up-down is an out-parameter, preset to kPausarMax before each call.
        int upDown = kPausarMax;
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QCOMPARE(storedPausarText(stored, &upDown), text);
        QFETCH(int, expectedUpDown);
        QCOMPARE(upDown, expectedUpDown);
    }

    // Two fallbacks exist. "0" and non-numeric text give 5, while an absent value and numbers
    // outside the range (2, 150, -3) give 7; 12 is kept.
    void storedCoffeeMinutes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("minutes");
        QTest::newRow("absent") << "NO_VAL" << 7;
        QTest::newRow("12") << "12" << 12;
        QTest::newRow("0") << "0" << 5;
        QTest::newRow("text") << "много" << 5;
        QTest::newRow("below the range") << "2" << 7;
        QTest::newRow("above the range") << "150" << 7;
        QTest::newRow("negative") << "-3" << 7;
    }
    void storedCoffeeMinutes()
    {
        QFETCH(QString, stored);
        QFETCH(int, minutes);
        QCOMPARE(storedKofeMinutes(stored), minutes);
    }

    // The notice at the n-th minute change after the box was ticked, then
    // again n changes later.
    void breakIsDue_data()
    {
        // The "10" row comes due at changes 10, 20 and 30. "001" and a value with no number come
        // due at every change, and "600" never comes due within 599 changes.
        QTest::addColumn<QString>("interval");
        QTest::addColumn<int>("changes");
        QTest::addColumn<QList<int>>("expectedDue");
        QTest::newRow("10") << "10" << 30 << QList<int> { 10, 20, 30 };
        QTest::newRow("001: every change") << "001" << 5 << QList<int> { 1, 2, 3, 4, 5 };
        QTest::newRow("no number: every change") << "abc" << 3 << QList<int> { 1, 2, 3 };
        QTest::newRow("600") << "600" << 599 << QList<int> {};
    }
    void breakIsDue()
    {
        QFETCH(QString, interval);
        BreakReminder r;
        // While the reminder is off, minuteStep never reports a break due.
        QVERIFY(!r.minuteStep(interval));
        r.setOn(true);
        QList<int> due;
        QFETCH(int, changes);
        for (int change = 1; change <= changes; ++change)
            if (r.minuteStep(interval))
                due << change;
        QFETCH(QList<int>, expectedDue);
        QCOMPARE(due, expectedDue);
        // The box clicked again starts the count anew.
        r.setOn(true);
        QCOMPARE(r.count(), quint16(0));
    }

    void coffeeCountsDown()
    {
        // A fresh timer is Idle and its caption is just the name passed in.
        CoffeeTimer t;
        QCOMPARE(t.caption(QStringLiteral("Кофе")), QStringLiteral("Кофе"));
        QCOMPARE(t.minuteStep(true), CoffeeTimer::Step::Idle);
        t.toggle(QStringLiteral("7"));
        QVERIFY(t.isOn());
        // Right after toggle("7") the caption already shows 7 minutes, before any change.
        QStringList captions { t.caption(QStringLiteral("Чай")) };
        int change = 0;
        CoffeeTimer::Step step = CoffeeTimer::Step::Counted;
        // Each Counted step lowers the minutes by one: 7, 6, … 0 takes 7 changes, and the 8th
        // returns Done. The cap of 20 changes stops the loop if Done never comes.
        while (step == CoffeeTimer::Step::Counted && change < 20) {
            ++change;
            step = t.minuteStep(true);
            captions << t.caption(QStringLiteral("Чай"));
        }
        QCOMPARE(step, CoffeeTimer::Step::Done);
        QCOMPARE(change, 8);
        QCOMPARE(captions.first(), QStringLiteral("Чай\r\n7 мин."));
        // Entry 7 is the caption after the 7th change; after Done the caption drops back to the
        // bare name and the timer is off.
        QCOMPARE(captions.at(7), QStringLiteral("Чай\r\n0 мин."));
        QCOMPARE(captions.last(), QStringLiteral("Чай"));
        QVERIFY(!t.isOn());
    }

    void coffeeWaitsForTheStartAndStops()
    {
        CoffeeTimer t;
        t.toggle(QStringLiteral("3"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(t.minuteStep(false), CoffeeTimer::Step::Counted);
        // The program still starting: the end waits.
        QCOMPARE(t.minuteStep(false), CoffeeTimer::Step::Counted);
        // Steps with false still count down to 0, but at 0 they keep returning Counted; Done comes
        // only with the first step passed true.
        QCOMPARE(t.left(), 0);
        QCOMPARE(t.minuteStep(true), CoffeeTimer::Step::Done);
        // Toggled during the count: stopped at once, silently.
        t.toggle(QStringLiteral("5"));
        t.minuteStep(true);
        // A second toggle during the count turns the timer off without any Done step.
        t.toggle(QStringLiteral("5"));
        QVERIFY(!t.isOn());
        QCOMPARE(t.minuteStep(true), CoffeeTimer::Step::Idle);
        QCOMPARE(t.caption(QStringLiteral("Кофе")), QStringLiteral("Кофе"));
        // A count that is no number starts at 0: the end at the next change.
        t.toggle(QStringLiteral("x"));
        // A count that is not a number sets left() to 0, so the very next step with true is Done.
        QCOMPARE(t.left(), 0);
        QCOMPARE(t.minuteStep(true), CoffeeTimer::Step::Done);
    }
};

QTEST_GUILESS_MAIN(TestBreakRules)
#include "testbreakrules.moc"
