// The reminder store: header lines of the modes, text escaping, list lines,
// the list built from the file, adding and deleting, and odd or large files.
#include "core/textfile.h"
#include "reminders/reminderdue.h"
#include "reminders/reminderstore.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using Mode = ReminderStore::Mode;
// Mode must be a registered metatype to serve as a QTest column type and in QFETCH.
Q_DECLARE_METATYPE(ReminderStore::Mode)

namespace {
// Builds the form fields for a new reminder; dayCode is empty unless given, and only the weekly
// rows pass one.
ReminderStore::Fields fields(int day, int month, int hour, int minute, const QString& code = QString())
{
    ReminderStore::Fields f;
    f.day = day;
    f.month = month;
    f.hour = hour;
    f.minute = minute;
    f.dayCode = code;
    return f;
}
} // namespace

class TestReminderStore : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the header lines for 5 June, 9:07. The first header line is the date for a
    // timed reminder and "$" for the repeating modes.
    void headerLines_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("header");
        QTest::newRow("at time") << Mode::AtTime << "" << QStringList { "05.06", "9:07" };
        QTest::newRow("every 5") << Mode::Every5Minutes << "" << QStringList { "$", "time05" };
        // Every ten minutes stores only the minute's last digit: 07 gives "t7".
        QTest::newRow("every 10: last digit") << Mode::Every10Minutes << "" << QStringList { "$", "timet7" };
        // Hourly writes the minute, padded to two digits.
        QTest::newRow("hourly") << Mode::Hourly << "" << QStringList { "$", "hour 07" };
        QTest::newRow("daily") << Mode::Daily << "" << QStringList { "$", "day 9:07" };
        QTest::newRow("weekly") << Mode::Weekly << "Fr" << QStringList { "$", "dayw Fr 9:07" };
        // When the box still holds a mode name rather than a day code, the weekly header falls
        // back to Monday.
        QTest::newRow("weekly, menu dismissed") << Mode::Weekly << "Еженедельно" << QStringList { "$", "dayw Mo 9:07" };
        // Monthly takes the day of the fields, padded: 5 gives "05".
        QTest::newRow("monthly keeps the day") << Mode::Monthly << "" << QStringList { "$", "mes 05 9:07" };
        QTest::newRow("program start") << Mode::AtProgramStart << "" << QStringList { "$", "com_on" };
    }
    void headerLines()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, code);
        QFETCH(QStringList, header);
        QCOMPARE(ReminderStore::headerLines(mode, fields(5, 6, 9, 7, code)), header);
        // Midnight: the hour is not padded, the minute is.
        if (mode == Mode::AtTime)
            QCOMPARE(ReminderStore::headerLines(mode, fields(31, 12, 0, 0)), (QStringList { "31.12", "0:00" }));
    }

    // A text line that could be read as a header, a terminator or the record's own date gets a
    // leading space; the own date is also padded after.
    void escaping_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stored");
        QTest::newRow("terminator") << "&END&;"
                                    << " &END&;";
        QTest::newRow("dollar") << "$"
                                << " $";
        QTest::newRow("own date") << "05.06"
                                  << " 05.06 ";
        // Only the record's own date (05.06 for day 5, month 6) is escaped; the swapped date is
        // plain text.
        QTest::newRow("other date kept") << "06.05"
                                         << "06.05";
        // A line already starting with a space is stored as it is, so escaping is not applied
        // twice.
        QTest::newRow("already blanked kept") << " &END&;"
                                              << " &END&;";
        QTest::newRow("plain text") << "купить хлеб"
                                    << "купить хлеб";
        QTest::newRow("empty line") << ""
                                    << "";
    }
    void escaping()
    {
        QFETCH(QString, line);
        QFETCH(QString, stored);
        // Every mode escapes the record's own date.
        for (int mode = 0; mode < ReminderStore::ModeCount; ++mode) {
            ReminderStore s;
            // The escaped line is the second text line, and every mode has two header lines, so
            // mid(2) starts at the text.
            QVERIFY(s.add(Mode(mode), fields(5, 6, 9, 7), { "a", line }));
            QCOMPARE(s.lines().mid(2), (QStringList { "a", stored, "&END&;" }));
            // Round trip through a file and a rebuilt store: still one
            // record with its text, and the due check finds it whole.
            ReminderStore back;
            // The lines are written out and read back the way a file would store them; the record
            // must still be one, with nothing split at the escaped line.
            back.setLines(text1251::splitLines(text1251::joinLines(s.lines())));
            QCOMPARE(back.recordCount(), 1);
            QCOMPARE(back.lines(), s.lines());
        }
        ReminderStore s;
        // Here the escaped line comes first. At 9:10 an every-five-minutes record is due, and the
        // due check gives back its text as stored, escape included.
        QVERIFY(s.add(Mode::Every5Minutes, fields(5, 6, 9, 7), { line, "tail" }));
        const auto due = dueReminders(s.lines(), QDateTime(QDate(2024, 6, 5), QTime(9, 10)), false);
        QCOMPARE(due, (QList<QStringList> { { stored, "tail" } }));
    }

    void listLine_data()
    {
        QTest::addColumn<QStringList>("text");
        QTest::addColumn<QString>("expected");
        // List line format: the two header lines, " - ", then the text lines joined by spaces, cut
        // so the line before the closing "..." is at most 250 characters.
        QTest::newRow("no text") << QStringList {} << "$ com_on - ...";
        QTest::newRow("two lines") << QStringList { "a", "b" } << "$ com_on -  a b...";
        const QString head = "$ com_on -  "; // 12 characters
        // 12 header characters plus 238 text characters make exactly 250, so nothing is cut.
        QTest::newRow("exactly 250 kept") << QStringList { QString(238, 'x') } << head + QString(238, 'x') + "...";
        QTest::newRow("251 cut to 250") << QStringList { QString(239, 'x') } << head + QString(238, 'x') + "...";
        QTest::newRow("1 MB line") << QStringList { QString(1 << 20, 'y'), "z" } << head + QString(238, 'y') + "...";
        // 200 x's, one joining space and 37 y's fill the 238 characters left after the head.
        QTest::newRow("cut across lines") << QStringList { QString(200, 'x'), QString(100, 'y') }
                                          << head + QString(200, 'x') + " " + QString(37, 'y') + "...";
    }
    void listLine()
    {
        QFETCH(QStringList, text);
        QFETCH(QString, expected);
        QCOMPARE(ReminderStore::listLine("$", "com_on", text), expected);
        // 250 characters plus "..." give the upper bound of 253.
        QVERIFY(ReminderStore::listLine("$", "com_on", text).size() <= 253);
    }

    void buildList_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("list");
        QTest::newRow("empty") << QStringList {} << QStringList {};
        // A single line cannot hold the two header lines, so it lists nothing.
        QTest::newRow("one line") << QStringList { "$" } << QStringList {};
        QTest::newRow("two records") << QStringList { "05.06", "9:07", "a", "b", "&END&;", "$", "time05", "&END&;" }
                                     << QStringList { "05.06 9:07 -  a b...", "$ time05 - ..." };
        // An unterminated last record is listed, but its final line is left out: "y" is dropped
        // and "x" is kept.
        QTest::newRow("last without terminator: last line left out") << QStringList { "$", "time05", "&END&;", "$",
            "com_on", "x", "y" } << QStringList { "$ time05 - ...", "$ com_on -  x..." };
        QTest::newRow("header only at the end") << QStringList { "$", "time05" } << QStringList { "$ time05 - ..." };
        // The leading space marks the terminator as text, so it stays in the record and shows
        // after the two spaces of " -  ".
        QTest::newRow("escaped terminator is text")
            << QStringList { "$", "com_on", " &END&;", "x", "&END&;" } << QStringList { "$ com_on -   &END&; x..." };
    }
    void buildList()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, list);
        ReminderStore s;
        s.setLines(lines);
        QCOMPARE(s.listLines(), list);
    }

    void addAndRemove()
    {
        ReminderStore s;
        // A dated reminder without text is not stored; a repeating one is.
        QVERIFY(!s.add(Mode::AtTime, fields(5, 6, 9, 7), {}));
        QVERIFY(s.lines().isEmpty());
        // A mode the store has no header lines for is refused.
        QVERIFY(!s.add(Mode(ReminderStore::ModeCount), fields(5, 6, 9, 7), { "x" }));
        QVERIFY(!s.add(Mode(-1), fields(5, 6, 9, 7), { "x" }));
        QVERIFY(s.lines().isEmpty());
        QVERIFY(s.add(Mode::Every5Minutes, fields(5, 6, 9, 7), {}));
        QVERIFY(s.add(Mode::AtTime, fields(5, 6, 9, 7), { "one" }));
        QVERIFY(s.add(Mode::Hourly, fields(5, 6, 9, 7), { "two", "lines" }));
        QCOMPARE(
            s.listLines(), (QStringList { "$ time05 - ...", "05.06 9:07 -  one...", "$ hour 07 -  two lines..." }));

        QVERIFY(!s.removeAt(-1));
        // With three records, valid indices are 0 to 2; 3 and -1 are refused.
        QVERIFY(!s.removeAt(3));
        // Removing the timed record takes exactly its four lines and leaves the records before and
        // after it.
        QVERIFY(s.removeAt(1));
        QCOMPARE(s.lines(), (QStringList { "$", "time05", "&END&;", "$", "hour 07", "two", "lines", "&END&;" }));
        // The list kept up by removeAt must equal a list rebuilt from the lines.
        QCOMPARE(s.listLines(), ReminderStore::buildListLines(s.lines()));
    }

    void removeNeverTakesAnotherRecord_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("left");
        // Two records with the same list line (cut at 250): the chosen one goes.
        const QString longText = QString(300, 'x');
        // Both texts are cut to the same list line, so the removal must go by position and not by
        // text.
        QTest::newRow("same list line, second chosen") << QStringList { "$", "com_on", longText + "1", "&END&;", "$",
            "com_on", longText + "2", "&END&;" } << 1 << QStringList { "$", "com_on", longText + "1", "&END&;" };
        // The unterminated last record runs to the end of the file, and all of its lines go with
        // it.
        QTest::newRow("unterminated last record to the end") << QStringList { "$", "time05", "&END&;", "$", "com_on",
            "x", "y" } << 1 << QStringList { "$", "time05", "&END&;" };
        // Without a terminator between them, "$" and "time05" are text of the first record, so
        // removing record 0 takes them too.
        QTest::newRow("header-like text lines stay with their record") << QStringList { "$", "com_on", "$", "time05",
            "&END&;", "$", "hour 07", "&END&;" } << 0 << QStringList { "$", "hour 07", "&END&;" };
    }
    void removeNeverTakesAnotherRecord()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, index);
        QFETCH(QStringList, left);
        ReminderStore s;
        s.setLines(lines);
        QVERIFY(s.removeAt(index));
        QCOMPARE(s.lines(), left);
    }

    // Deletes and adds one after the other keep every record's place: each
    // takes exactly its record's lines, whether it stands nearer the top or
    // the end, and the list is what a walk of the lines gives.
    void editsKeepEveryRecordsPlace_data()
    {
        QTest::addColumn<QList<int>>("deleted");
        QTest::newRow("top down") << QList<int> { 0, 0, 0 };
        QTest::newRow("second, then the one after it") << QList<int> { 1, 1, 1 };
        QTest::newRow("from the end") << QList<int> { 4, 3, 2, 1 };
        QTest::newRow("near the end, then near the top") << QList<int> { 3, 1, 2, 0 };
        // Index 2 of five, then 0, 2, 1 and 0 on the shrinking list: every record goes, and the
        // store ends empty.
        QTest::newRow("every one") << QList<int> { 2, 0, 2, 1, 0 };
    }
    void editsKeepEveryRecordsPlace()
    {
        QFETCH(QList<int>, deleted);
        // Records of different lengths; the last has no terminator.
        QList<QStringList> records { { "$", "time05", "a", "&END&;" }, { "$", "com_on", "&END&;" },
            { "05.06", "9:07", "b1", "b2", "b3", "&END&;" }, { "$", "hour 07", "c", "&END&;" },
            { "$", "day 3:00", "d1", "d2" } };
        const auto joined = [&] {
            QStringList out;
            for (const QStringList& r : records)
                out << r;
            return out;
        };
        ReminderStore s;
        s.setLines(joined());
        QCOMPARE(s.recordCount(), 5);
        // Each removal is mirrored on the local list, so the store's lines must always equal the
        // remaining records joined in order.
        for (const int index : deleted) {
            QVERIFY(s.removeAt(index));
            records.removeAt(index);
            QCOMPARE(s.lines(), joined());
            QCOMPARE(s.listLines(), ReminderStore::buildListLines(s.lines()));
        }
        // Hourly writes the minute of the fields, so 30 gives "hour 30". The added record must be
        // the last list line, whether or not an unterminated record came before it.
        QVERIFY(s.add(Mode::Hourly, fields(1, 1, 0, 30), { "e" }));
        QCOMPARE(s.listLines(), ReminderStore::buildListLines(s.lines()));
        QCOMPARE(s.listLines().last(), "$ hour 30 -  e...");
        // Removing the record just added keeps the list equal to one rebuilt from the lines.
        QVERIFY(s.removeAt(s.recordCount() - 1));
        QCOMPARE(s.listLines(), ReminderStore::buildListLines(s.lines()));
    }

    void addAfterOddEnd_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("list");
        // Adding first closes the unterminated record, so "x", which the list dropped before, is
        // now shown.
        QTest::newRow("unterminated last record is closed")
            << QStringList { "$", "time05", "x" } << QStringList { "$ time05 -  x...", "$ com_on - ..." };
        // A stray line after the last terminator becomes a record of its own, with an empty second
        // header line.
        QTest::newRow("a lone last line becomes a record") << QStringList { "$", "time05", "&END&;",
            "junk" } << QStringList { "$ time05 - ...", "junk  - ...", "$ com_on - ..." };
    }
    void addAfterOddEnd()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, list);
        ReminderStore s;
        s.setLines(lines);
        QVERIFY(s.add(Mode::AtProgramStart, fields(1, 1, 0, 0), {}));
        QCOMPARE(s.listLines(), list);
        // Adding only appends: the lines that were there stay unchanged at the front.
        QCOMPARE(s.lines().mid(0, lines.size()), lines);
    }

    // Odd and large files load, build their list, take the due check, delete
    // and save without losing a line.
    void badInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray many;
        // 10,000 four-line records with CRLF line ends.
        for (int i = 0; i < 10000; ++i)
            many += "$\r\ntime05\r\nтекст " + QByteArray::number(i) + "\r\n&END&;\r\n";
        QTest::newRow("10,000 records") << many;
        QTest::newRow("no terminators") << QByteArray("$\r\ntime05\r\na\r\n$\r\ncom_on\r\nb\r\n");
        QTest::newRow("stray header-like lines") << QByteArray("$\r\n$\r\n$\r\n&END&;\r\n&END&;\r\n$\r\n");
        QTest::newRow("1 MB line") << "$\r\ncom_on\r\n" + QByteArray(1 << 20, 'a') + "\r\n&END&;\r\n";
        // The length is given explicitly because the bytes contain a zero byte, which would end a
        // C string early.
        QTest::newRow("invalid and control bytes") << QByteArray("\x98\x00\xff\r\r\n\n$\rtime05\n&END&;", 22);
        QTest::newRow("only terminators") << QByteArray("&END&;\r\n&END&;\r\n&END&;\r\n");
    }
    void badInput()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("Napomnit.sav");
        QVERIFY(saveTextFile(path, bytes));
        ReminderStore s;
        QVERIFY(s.load(path));
        const QStringList lines = s.lines();
        // One list line for each span the lines split into.
        QCOMPARE(s.listLines().size(), ReminderStore::spans(lines).size());
        // The due check only has to finish on this input; its result is not used.
        dueReminders(lines, QDateTime(QDate(2024, 6, 5), QTime(9, 10)), true);
        QVERIFY(s.write(path));
        QByteArray back;
        QVERIFY(readFileBytes(path, &back));
        // Writing and reading back must give the same lines, so no line is lost or added.
        QCOMPARE(text1251::splitLines(back), lines);
        if (s.recordCount() > 0) {
            // The first record's span ends at span.last, inclusive, so after its removal the lines
            // must start right after it.
            const auto span = ReminderStore::spans(lines).first();
            QVERIFY(s.removeAt(0));
            QCOMPARE(s.lines(), lines.mid(span.last + 1));
        }
    }

    void missingFileIsEmptyAndSaveFailureIsReported()
    {
        QTemporaryDir dir;
        ReminderStore s;
        // A file that does not exist loads as an empty store and counts as a success.
        QVERIFY(s.load(dir.filePath("none.sav")));
        QVERIFY(s.lines().isEmpty());
        QVERIFY(s.add(Mode::Every5Minutes, fields(1, 1, 0, 0), { "x" }));
        QString error;
        // Writing into a folder that does not exist fails and must fill in the error text.
        QVERIFY(!s.write(dir.filePath("no/such/folder/Napomnit.sav"), &error));
        QVERIFY(!error.isEmpty());
    }
};

// The store tests need no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestReminderStore)
#include "testreminderstore.moc"
