// The due check: every mode at exact moments, the slide over neighbouring
// lines, several records in one minute, and the alert text.
#include "reminders/reminderdue.h"
#include "reminders/reminderstore.h"

#include <QTest>

namespace {
QDateTime at(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}
} // namespace

class TestReminderDue : public QObject
{
    Q_OBJECT
private slots:
    void modes_data()
    {
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("due");
        // 2024-06-05 is a Wednesday.
        QTest::newRow("date: exact") << "05.06"
                                     << "9:07" << at(2024, 6, 5, 9, 7, 59) << false << true;
        // Together with the row before it, which checks at 9:07:59, this shows that a
        // day-and-month header ignores both the seconds and the year.
        QTest::newRow("date: next year too") << "05.06"
                                             << "9:07" << at(2031, 6, 5, 9, 7) << false << true;
        QTest::newRow("date: minute after") << "05.06"
                                            << "9:07" << at(2024, 6, 5, 9, 8) << false << false;
        QTest::newRow("date: other day") << "05.06"
                                         << "9:07" << at(2024, 6, 6, 9, 7) << false << false;
        // "9:07" matches only the morning hour: 21:07 has the same minute but a different hour, so
        // it does not fire.
        QTest::newRow("date: 21 h vs 9 h") << "05.06"
                                           << "9:07" << at(2024, 6, 5, 21, 7) << false << false;
        QTest::newRow("date: midnight") << "01.01"
                                        << "0:00" << at(2025, 1, 1, 0, 0) << false << true;
        // A 29.02 header fires only on a real 29 February. In 2023 it moves neither back to 28
        // February nor on to 1 March, so it never fires that year.
        QTest::newRow("date: 29.02 leap year") << "29.02"
                                               << "12:00" << at(2024, 2, 29, 12, 0) << false << true;
        QTest::newRow("date: 29.02 not on 28.02") << "29.02"
                                                  << "12:00" << at(2023, 2, 28, 12, 0) << false << false;
        QTest::newRow("date: 29.02 not on 01.03") << "29.02"
                                                  << "12:00" << at(2023, 3, 1, 12, 0) << false << false;
        // "time05" fires on minutes divisible by five in any hour: 00 and 55 match, but 07 and 59
        // do not.
        QTest::newRow("5 min: 00") << "$"
                                   << "time05" << at(2024, 6, 5, 9, 0) << false << true;
        QTest::newRow("5 min: 55") << "$"
                                   << "time05" << at(2024, 6, 5, 9, 55) << false << true;
        QTest::newRow("5 min: 07") << "$"
                                   << "time05" << at(2024, 6, 5, 9, 7) << false << false;
        QTest::newRow("5 min: 59") << "$"
                                   << "time05" << at(2024, 6, 5, 23, 59) << false << false;
        // "timet7" fires when the last digit of the minute equals the digit after "timet": 9:07
        // and 9:17 match, 9:08 does not, and digit 0 matches minute 00.
        QTest::newRow("10 min: 07") << "$"
                                    << "timet7" << at(2024, 6, 5, 9, 7, 30) << false << true;
        QTest::newRow("10 min: 17") << "$"
                                    << "timet7" << at(2024, 6, 5, 9, 17) << false << true;
        QTest::newRow("10 min: 08") << "$"
                                    << "timet7" << at(2024, 6, 5, 9, 8) << false << false;
        QTest::newRow("10 min: digit 0 at 00") << "$"
                                               << "timet0" << at(2024, 6, 5, 0, 0) << false << true;
        // "hour 07" fires at minute 07 of every hour, including 23:07, and not at 9:17.
        QTest::newRow("hour: 07 any hour") << "$"
                                           << "hour 07" << at(2024, 6, 5, 23, 7) << false << true;
        QTest::newRow("hour: 17") << "$"
                                  << "hour 07" << at(2024, 6, 5, 9, 17) << false << false;
        // "day" followed by a time fires every day at that hour and minute. The hour may have one
        // digit or two.
        QTest::newRow("daily") << "$"
                               << "day 9:07" << at(2024, 12, 31, 9, 7) << false << true;
        QTest::newRow("daily: 19:07") << "$"
                                      << "day 9:07" << at(2024, 12, 31, 19, 7) << false << false;
        QTest::newRow("daily: two-digit hour") << "$"
                                               << "day 19:07" << at(2024, 12, 31, 19, 7) << false << true;
        // "dayw" names the weekday with two letters: 5 June 2024 is a Wednesday, 6 June a Thursday
        // and 9 June a Sunday.
        QTest::newRow("weekly: Wednesday") << "$"
                                           << "dayw We 9:07" << at(2024, 6, 5, 9, 7) << false << true;
        QTest::newRow("weekly: Thursday") << "$"
                                          << "dayw We 9:07" << at(2024, 6, 6, 9, 7) << false << false;
        QTest::newRow("weekly: Sunday") << "$"
                                        << "dayw Su 0:00" << at(2024, 6, 9, 0, 0) << false << true;
        // "mes DD H:MM" fires on day DD of each month. When a month is shorter than DD, it fires
        // on that month's last day instead: 31 fires on 30 April and on 29 February 2024, and 30
        // fires on 28 February 2023 but not on 31 January.
        QTest::newRow("monthly: its day") << "$"
                                          << "mes 05 9:07" << at(2024, 7, 5, 9, 7) << false << true;
        QTest::newRow("monthly: other day") << "$"
                                            << "mes 05 9:07" << at(2024, 7, 6, 9, 7) << false << false;
        QTest::newRow("monthly: other time") << "$"
                                             << "mes 05 9:07" << at(2024, 7, 5, 9, 8) << false << false;
        QTest::newRow("monthly 31: on 30 April") << "$"
                                                 << "mes 31 9:07" << at(2024, 4, 30, 9, 7) << false << true;
        QTest::newRow("monthly 31: not on 29 April") << "$"
                                                     << "mes 31 9:07" << at(2024, 4, 29, 9, 7) << false << false;
        QTest::newRow("monthly 31: on 29 Feb 2024") << "$"
                                                    << "mes 31 9:07" << at(2024, 2, 29, 9, 7) << false << true;
        QTest::newRow("monthly 30: on 28 Feb 2023") << "$"
                                                    << "mes 30 9:07" << at(2023, 2, 28, 9, 7) << false << true;
        QTest::newRow("monthly 30: not 31 Jan") << "$"
                                                << "mes 30 9:07" << at(2023, 1, 31, 9, 7) << false << false;
        // A "mes" header with only a time, as in older records, fires every day. A day part that
        // is not a number never fires.
        QTest::newRow("monthly, older record: daily") << "$"
                                                      << "mes 9:07" << at(2024, 7, 6, 9, 7) << false << true;
        QTest::newRow("monthly, bad day") << "$"
                                          << "mes xx 9:07" << at(2024, 7, 6, 9, 7) << false << false;
        // "com_on" ignores the clock and fires only when the start flag is set.
        QTest::newRow("start: first check") << "$"
                                            << "com_on" << at(2024, 6, 5, 9, 7) << true << true;
        QTest::newRow("start: later checks") << "$"
                                             << "com_on" << at(2024, 6, 5, 9, 8) << false << false;
        // When the first line is not "$", the second line is not read as a repeating mode, and "x"
        // is no date, so nothing fires.
        QTest::newRow("no dollar") << "x"
                                   << "time05" << at(2024, 6, 5, 9, 0) << false << false;
    }
    // Wraps the two header lines into a full record with one text line and the end marker. It then
    // expects either nothing found or exactly that one text line.
    void modes()
    {
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(QDateTime, now);
        QFETCH(bool, start);
        QFETCH(bool, due);
        const QStringList lines { line1, line2, "текст", "&END&;" };
        const auto found = dueReminders(lines, now, start);
        QCOMPARE(found.size(), due ? 1 : 0);
        if (due)
            QCOMPARE(found.first(), QStringList { "текст" });
    }

    // What the editor stores is what the check finds: each mode through the
    // store at a moment where it is due.
    void storedRecordsAreDue()
    {
        // One set of fields serves every mode, and each mode takes the parts it needs. 31 January
        // 2025 is a Friday, so the date, weekday and day-of-month forms all agree with the moment
        // checked.
        ReminderStore::Fields f;
        f.day = 31;
        f.month = 1;
        f.hour = 9;
        f.minute = 5;
        f.dayCode = "Fr";
        // Friday 31 January 2025, 9:05.
        const QDateTime now = at(2025, 1, 31, 9, 5);
        // Each mode gets a fresh store, so only its own record is in the lines being checked.
        for (int mode = 0; mode < ReminderStore::ModeCount; ++mode) {
            ReminderStore s;
            QVERIFY(s.add(ReminderStore::Mode(mode), f, { "t" }));
            // The start flag is set so that the program-start mode is found as well.
            QCOMPARE(dueReminders(s.lines(), now, true).size(), 1);
            // One minute later, with the start flag cleared, the remaining modes must no longer
            // fire.
            if (mode != ReminderStore::Every5Minutes && mode != ReminderStore::AtProgramStart)
                QCOMPARE(dueReminders(s.lines(), now.addSecs(60), false).size(), 0);
        }
    }

    // Three records meet in one minute. The five-minute record fires at 9:10, the start record
    // does not because the flag is off, and the date record matches 5 June 9:10. Found texts keep
    // record order and all of their lines.
    void twoRecordsInOneMinute()
    {
        const QStringList lines { "$", "time05", "первый", "&END&;", "$", "com_on", "&END&;", "05.06", "9:10", "второй",
            "строка", "&END&;" };
        // The 42 seconds do not affect the check, but they reappear in the alert header.
        const auto due = dueReminders(lines, at(2024, 6, 5, 9, 10, 42), false);
        QCOMPARE(due, (QList<QStringList> { { "первый" }, { "второй", "строка" } }));
        // The alert starts with the time in brackets, hour unpadded, then each text. A "- - -"
        // line separates texts and does not follow the last one.
        QCOMPARE(
            alertLines(due, QTime(9, 10, 42)), (QStringList { "[ 9:10:42 ]", "первый", "- - -", "второй", "строка" }));
        // No due texts give no alert lines, not even the time header.
        QVERIFY(alertLines({}, QTime(9, 10)).isEmpty());
    }

    // The check slides line by line: header-like pairs inside a text count,
    // which the store's escaping prevents for the lines it knows.
    void slide_data()
    {
        // "count" is the number of records found on Wednesday 5 June 2024 at 9:10, with the start
        // flag off.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("count");
        // The leading space turns "$" into plain text, so no header is read from the text. The
        // com_on record itself stays silent without the start flag, which gives zero.
        QTest::newRow("escaped dollar is not a header") << QStringList { "$", "com_on", " $", "time05", "&END&;" } << 0;
        // An unescaped "$" followed by "time05" inside a text is read as a new header. It fires at
        // 9:10 and yields the text "x".
        QTest::newRow("unescaped pair inside a text fires")
            << QStringList { "$", "com_on", "$", "time05", "x", "&END&;" } << 1;
        // The surrounding spaces stop " 05.06 " from matching today's date together with "9:10".
        QTest::newRow("escaped own date") << QStringList { "$", "com_on", " 05.06 ", "9:10", "&END&;" } << 0;
        // Once a record fires, its text up to the end marker is consumed, so the header-like pair
        // inside it is not checked again. The two finds are the first record, whose text is "$"
        // and "time05", and the third record.
        QTest::newRow("text of a due record is skipped")
            << QStringList { "$", "time05", "$", "time05", "&END&;", "$", "time05", "&END&;" } << 2;
        // Without an end marker, the text runs up to the line before the last, so only "a" is
        // taken.
        QTest::newRow("unterminated: stops before the last line") << QStringList { "$", "time05", "a", "b" } << 1;
        // A bare header pair with no text and no marker is still found.
        QTest::newRow("two lines only") << QStringList { "$", "time05" } << 1;
        // A single line cannot form a header pair.
        QTest::newRow("one line") << QStringList { "$" } << 0;
    }
    // Besides the count, two rows pick out by their data tag a check of the first found text.
    void slide()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, count);
        const auto due = dueReminders(lines, at(2024, 6, 5, 9, 10), false);
        QCOMPARE(due.size(), count);
        if (QTest::currentDataTag() == QByteArray("unterminated: stops before the last line"))
            QCOMPARE(due.first(), QStringList { "a" });
        if (QTest::currentDataTag() == QByteArray("text of a due record is skipped"))
            QCOMPARE(due.first(), (QStringList { "$", "time05" }));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TestReminderDue)
#include "testreminderdue.moc"
