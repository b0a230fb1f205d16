// The check of a new minute with what was not seen: sleep, a stopped
// organizer, clock jumps both ways, summer time, snoozes across a restart.
#include "reminders/remindercatchup.h"
#include "reminders/reminderdue.h"

#include <QTest>
#include <QTimeZone>

using namespace Reminders;

namespace {

// The date and time are taken in local time, the zone the catch-up checks run in.
QDateTime at(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}
// Marks and snooze times go through wallMinute, so they can be compared directly with the marks
// checkMinute returns.
QDateTime wallAt(int y, int mo, int d, int h, int mi)
{
    return wallMinute(at(y, mo, d, h, mi));
}

// One record per mode the catch-up knows, each with a one-word text.
const QStringList kRecords {
    "18.12", "7:00", "дата", "&END&;", //
    "$", "day 7:05", "ежедневно", "&END&;", //
    "$", "time05", "пять", "&END&;", //
    "$", "dayw Fr 6:30", "пятница", "&END&;", //
    "$", "com_on", "старт", "&END&;", //
};

// "HH:mm dd.MM text" for each missed item, the first lines of the due texts.
QStringList missedRows(const CheckResult& r)
{
    // value(0) gives an empty string for a text with no lines, instead of indexing past the end.
    QStringList out;
    for (const Missed& m : r.missed)
        out << m.at.toString("HH:mm dd.MM ") + m.text.value(0);
    return out;
}
QStringList dueRows(const CheckResult& r)
{
    QStringList out;
    for (const QStringList& t : r.due)
        out << t.value(0);
    return out;
}

} // namespace

// Lets a list of snoozes be a QTest column.
Q_DECLARE_METATYPE(QList<Reminders::Snoozed>)

class TestReminderCatchUp : public QObject
{
    Q_OBJECT
private slots:
    // 2026-12-18 is a Friday.
    void checks_data()
    {
        // The mark is the last minute already checked. Start says whether this check is the
        // program's start. snoozesDone holds indexes into the snoozes given.
        QTest::addColumn<QDateTime>("mark");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("catchUp");
        QTest::addColumn<QList<Snoozed>>("snoozes");
        QTest::addColumn<QStringList>("missed");
        QTest::addColumn<QStringList>("due");
        QTest::addColumn<QList<int>>("snoozesDone");
        QTest::addColumn<QDateTime>("newMark");

        const QList<Snoozed> none;
        // One snooze at 07:15 on 18.12, text "отложено".
        const QList<Snoozed> snooze { { wallAt(2026, 12, 18, 7, 15), { "отложено" } } };

        // With no minute between the mark and now, only the due check of 07:00 runs. The rows show
        // "time05" due at 07:00, 07:05 and 07:10.
        QTest::newRow("awake minute: the usual check only")
            << wallAt(2026, 12, 18, 6, 59) << at(2026, 12, 18, 7, 0, 10) << false << true << none << QStringList()
            << QStringList { "дата", "пять" } << QList<int>() << wallAt(2026, 12, 18, 7, 0);
        QTest::newRow("awake minute, catch-up off: the same")
            << wallAt(2026, 12, 18, 6, 59) << at(2026, 12, 18, 7, 0) << false << false << none << QStringList()
            << QStringList { "дата", "пять" } << QList<int>() << wallAt(2026, 12, 18, 7, 0);
        // The gap is 06:59 and 07:00, so both 07:00 records are missed, and nothing is due at
        // 07:01.
        QTest::newRow("slept across one due time")
            << wallAt(2026, 12, 18, 6, 58) << at(2026, 12, 18, 7, 1) << false << true << none
            << QStringList { "07:00 18.12 дата", "07:00 18.12 пять" } << QStringList() << QList<int>()
            << wallAt(2026, 12, 18, 7, 1);
        // "пять" is due many times between 06:05 and 07:10 but is reported once, at 07:10.
        QTest::newRow("slept across several: each record once, at its latest")
            << wallAt(2026, 12, 18, 6, 0) << at(2026, 12, 18, 7, 12) << false << true << none
            << QStringList { "06:30 18.12 пятница", "07:00 18.12 дата", "07:05 18.12 ежедневно", "07:10 18.12 пять" }
            << QStringList() << QList<int>() << wallAt(2026, 12, 18, 7, 12);
        QTest::newRow("the minute of the mark and of now are not missed")
            << wallAt(2026, 12, 18, 7, 0) << at(2026, 12, 18, 7, 5) << false << true << none << QStringList()
            << QStringList { "ежедневно", "пять" } << QList<int>() << wallAt(2026, 12, 18, 7, 5);
        QTest::newRow("catch-up off: nothing missed, mark moves on")
            << wallAt(2026, 12, 18, 6, 0) << at(2026, 12, 18, 7, 12) << false << false << none << QStringList()
            << QStringList() << QList<int>() << wallAt(2026, 12, 18, 7, 12);
        // Without a mark nothing is caught up; only the program-start record is due, since "дата"
        // is set for 07:00, not 07:12.
        QTest::newRow("first start: no mark, no catch-up")
            << QDateTime() << at(2026, 12, 18, 7, 12) << true << true << none << QStringList()
            << QStringList { "старт" } << QList<int>() << wallAt(2026, 12, 18, 7, 12);
        // The 07:00 records were already shown in this minute, so only the start record fires, and
        // the mark stays at 07:00.
        QTest::newRow("started again in the minute shown: nothing twice")
            << wallAt(2026, 12, 18, 7, 0) << at(2026, 12, 18, 7, 0, 40) << true << true << none << QStringList()
            << QStringList { "старт" } << QList<int>() << wallAt(2026, 12, 18, 7, 0);
        // Now is before the mark; the mark is kept at 07:30 so the half hour is not shown twice.
        QTest::newRow("clock moved back: nothing twice")
            << wallAt(2026, 12, 18, 7, 30) << at(2026, 12, 18, 7, 0) << false << true << none << QStringList()
            << QStringList() << QList<int>() << wallAt(2026, 12, 18, 7, 30);
        // A mark two days ahead is dropped: 07:00 is checked as a normal minute and becomes the
        // new mark.
        QTest::newRow("clock moved back over two days: mark forgotten")
            << wallAt(2026, 12, 20, 7, 30) << at(2026, 12, 18, 7, 0) << false << true << none << QStringList()
            << QStringList { "дата", "пять" } << QList<int>() << wallAt(2026, 12, 18, 7, 0);
        // Only the seven days before now are searched, and "дата" at 18.12 07:00 lies seven days
        // and five hours back. Each other record appears once, at its latest time on 25.12, also a
        // Friday.
        QTest::newRow("a week offline: at most seven days back")
            << wallAt(2026, 12, 1, 12, 0) << at(2026, 12, 25, 12, 0) << false << true << none
            << QStringList { "06:30 25.12 пятница", "07:05 25.12 ежедневно", "11:55 25.12 пять" }
            << QStringList { "пять" } << QList<int>() << wallAt(2026, 12, 25, 12, 0);
        // Since now is 00:00 on 19.12, 18.12 07:00 falls inside the window; the 18.12 of the year
        // before does not.
        QTest::newRow("a year offline: the date of last year's gap is too old")
            << wallAt(2025, 12, 1, 12, 0) << at(2026, 12, 19, 0, 0) << false << true << none
            << QStringList { "06:30 18.12 пятница", "07:00 18.12 дата", "07:05 18.12 ежедневно", "23:55 18.12 пять" }
            << QStringList { "пять" } << QList<int>() << wallAt(2026, 12, 19, 0, 0);
        // The daily and weekly times are not in the hour crossed; only "пять" at 00:00 on 01.01
        // is.
        QTest::newRow("across the new year")
            << wallAt(2026, 12, 31, 23, 0) << at(2027, 1, 1, 0, 3) << false << true << none
            << QStringList { "00:00 01.01 пять" } << QStringList() << QList<int>() << wallAt(2027, 1, 1, 0, 3);
        QTest::newRow("restart inside a snooze: still waiting")
            << wallAt(2026, 12, 18, 7, 10) << at(2026, 12, 18, 7, 12) << false << true << snooze << QStringList()
            << QStringList() << QList<int>() << wallAt(2026, 12, 18, 7, 12);
        QTest::newRow("snooze at its minute")
            << wallAt(2026, 12, 18, 7, 14) << at(2026, 12, 18, 7, 15) << false << true << snooze << QStringList()
            << QStringList { "пять", "отложено" } << QList<int> { 0 } << wallAt(2026, 12, 18, 7, 15);
        // A snooze that passed while stopped is reported as missed even with catch-up off, and is
        // marked done.
        QTest::newRow("snooze passed while stopped, catch-up off: still shown")
            << wallAt(2026, 12, 18, 7, 10) << at(2026, 12, 18, 7, 21) << false << false << snooze
            << QStringList { "07:15 18.12 отложено" } << QStringList() << QList<int> { 0 }
            << wallAt(2026, 12, 18, 7, 21);
        // A snooze at or before the kept mark counts as done without being shown.
        QTest::newRow("snooze seen already (clock back): dropped")
            << wallAt(2026, 12, 18, 7, 30) << at(2026, 12, 18, 7, 20) << false << true << snooze << QStringList()
            << QStringList() << QList<int> { 0 } << wallAt(2026, 12, 18, 7, 30);
    }
    void checks()
    {
        QFETCH(QDateTime, mark);
        QFETCH(QDateTime, now);
        QFETCH(bool, start);
        QFETCH(bool, catchUp);
        QFETCH(QList<Snoozed>, snoozes);
        const CheckResult r = checkMinute(kRecords, snoozes, mark, now, start, catchUp);
        QTEST(missedRows(r), "missed");
        QTEST(dueRows(r), "due");
        QTEST(r.snoozesDone, "snoozesDone");
        QTEST(r.mark, "newMark");
    }

    // Summer time: the skipped spring hour is caught up, the repeated autumn
    // hour is not shown again. The clock runs in a zone with both changes.
    void summerTime()
    {
        // The test needs the system's zone data to know this zone.
        const QTimeZone berlin("Europe/Berlin");
        QVERIFY(berlin.isValid());
        const QStringList lines { "$", "day 2:30", "ночью", "&END&;" };

        // 31.03.2024: 01:59 CET, a minute later 03:00 CEST.
        const QDateTime beforeSpring(QDate(2024, 3, 31), QTime(1, 59), berlin);
        // One real minute after 01:59 CET is 03:00 CEST, and the skipped 02:30 is still reported
        // as missed.
        const QDateTime afterSpring = beforeSpring.addSecs(60);
        QCOMPARE(afterSpring.time(), QTime(3, 0));
        const CheckResult spring = checkMinute(lines, {}, wallMinute(beforeSpring), afterSpring, false, true);
        QCOMPARE(missedRows(spring), QStringList { "02:30 31.03 ночью" });

        // 27.10.2024: 02:30 CEST is shown, 02:59 CEST, then 02:00 CET and 02:30 CET again.
        const QDateTime firstPass(QDate(2024, 10, 27), QTime(2, 30), berlin);
        QCOMPARE(dueReminders(lines, firstPass, false).size(), 1);
        QDateTime mark = wallMinute(firstPass);
        // Two real hours from 02:30 CEST reach 03:30 CET and pass the repeated hour. Each step
        // carries the returned mark into the next.
        for (QDateTime t = firstPass.addSecs(60); t <= firstPass.addSecs(2 * 3600); t = t.addSecs(60)) {
            const CheckResult r = checkMinute(lines, {}, mark, t, false, true);
            QVERIFY2(r.missed.isEmpty() && r.due.isEmpty(), qPrintable(t.toString(Qt::ISODate)));
            mark = r.mark;
        }
        QCOMPARE(mark, wallMinute(firstPass.addSecs(2 * 3600)));
    }

    // Every rule the store writes is caught up at the minute the due check
    // finds it due, and the monthly rule at the month's end.
    void latestMatchesDueCheck_data()
    {
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<QDateTime>("due");
        QTest::newRow("date") << "29.02"
                              << "12:00" << at(2024, 2, 29, 12, 0);
        QTest::newRow("every 10 min") << "$"
                                      << "timet7" << at(2024, 6, 5, 9, 17);
        QTest::newRow("hourly") << "$"
                                << "hour 07" << at(2024, 6, 5, 23, 7);
        QTest::newRow("daily, two-digit hour") << "$"
                                               << "day 19:07" << at(2024, 12, 31, 19, 7);
        QTest::newRow("weekly Sunday") << "$"
                                       << "dayw Su 0:00" << at(2024, 6, 9, 0, 0);
        // April has no 31st, so the rule falls due on the 30th.
        QTest::newRow("monthly 31 on 30 April") << "$"
                                                << "mes 31 9:07" << at(2024, 4, 30, 9, 7);
        QTest::newRow("monthly of older versions") << "$"
                                                   << "mes 9:07" << at(2024, 7, 6, 9, 7);
    }
    void latestMatchesDueCheck()
    {
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(QDateTime, due);
        const QStringList lines { line1, line2, "т", "&END&;" };
        // This first confirms that the due check itself finds the rule at that minute.
        QCOMPARE(dueReminders(lines, due, false).size(), 1);
        const QDateTime w = wallMinute(due);
        // Just after it, the gap holds it; a gap that ends at it does not.
        QCOMPARE(missedReminders(lines, w.addSecs(-60), w.addSecs(60)), (QList<Missed> { { w, { "т" } } }));
        QVERIFY(missedReminders(lines, w.addSecs(-60), w).isEmpty());
        QVERIFY(missedReminders(lines, w, w.addSecs(120)).isEmpty());
    }

    // Header-like text that is no rule the store writes is never caught up;
    // a malformed time is none either (the due check compares texts).
    void malformedHeaders_data()
    {
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::newRow("hour with leading zero") << "$"
                                                << "day 07:05";
        QTest::newRow("minute of one digit") << "$"
                                             << "day 7:5";
        // 31.02 names no date in any year, so it never falls due.
        QTest::newRow("date 31.02") << "31.02"
                                    << "7:05";
        QTest::newRow("date without point") << "1812x"
                                            << "7:05";
        QTest::newRow("unknown day code") << "$"
                                          << "dayw Xx 7:05";
        QTest::newRow("monthly bad day") << "$"
                                         << "mes xx 7:05";
        QTest::newRow("hour rule not digits") << "$"
                                              << "hour ab";
        // The start record is due only at a program start, never as a missed time.
        QTest::newRow("program start") << "$"
                                       << "com_on";
        QTest::newRow("text") << "привет"
                              << "мир";
    }
    void malformedHeaders()
    {
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        const QStringList lines { line1, line2, "т", "&END&;" };
        // Even a whole year's gap finds nothing for these.
        QVERIFY(missedReminders(lines, wallAt(2024, 1, 1, 0, 0), wallAt(2025, 1, 1, 0, 0)).isEmpty());
    }

    void captionAndTexts()
    {
        // The caption gives the time, the weekday short name and the date; 18.12.2026 is a Friday.
        QCOMPARE(missedCaption(wallAt(2026, 12, 18, 7, 0)), QStringLiteral("Пропущено: 07:00, пт 18.12"));
        CheckResult r;
        r.missed = { { wallAt(2026, 12, 20, 23, 5), { "а", "б" } } };
        r.due = { { "в" } };
        // Each missed item gets the caption as its first line, due texts are passed through
        // unchanged, and missed items come before due ones.
        QCOMPARE(alertTexts(r), (QList<QStringList> { { "Пропущено: 23:05, вс 20.12", "а", "б" }, { "в" } }));
    }

    void lastYearsDate()
    {
        const QStringList lines { "31.12", "23:30", "канун", "&END&;" };
        // The gap crosses the new year, and the 31.12 time is dated in the year it fell in, 2026.
        const auto missed = missedReminders(lines, wallAt(2026, 12, 31, 23, 0), wallAt(2027, 1, 1, 0, 3));
        QCOMPARE(missed, (QList<Missed> { { wallAt(2026, 12, 31, 23, 30), { "канун" } } }));
    }

    void unterminatedRecordText()
    {
        // With no end marker, the record's text comes back as its first line only.
        const QStringList lines { "$", "day 7:00", "a", "b" };
        const auto missed = missedReminders(lines, wallAt(2026, 12, 18, 6, 0), wallAt(2026, 12, 18, 8, 0));
        QCOMPARE(missed.size(), 1);
        QCOMPARE(missed.first().text, QStringList { "a" });
    }
};

// No widgets are used, so the non-GUI main is enough.
QTEST_GUILESS_MAIN(TestReminderCatchUp)
#include "testremindercatchup.moc"
