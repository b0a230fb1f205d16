// The day-text store: keys and month labels, the day's text, edit, move and
// delete, the reserved word, and odd or large files.
#include "calendar/daytextstore.h"
#include "core/textfile.h"

#include <QTemporaryDir>
#include <QTest>

using Result = DayTextStore::SaveResult;

namespace {
// Two terminated records; the second text ends in an empty line, which belongs to the text.
const QStringList kFile { "08 03", "Весна", "&END&;", "01 01", "Новый год", "", "&END&;" };
}

class TestDayTextStore : public QObject
{
    Q_OBJECT
private slots:
    // Keys are day then month, both zero-padded; month labels are the genitive names, empty
    // outside 1 to 12.
    void keysAndLabels()
    {
        QCOMPARE(DayTextStore::dayKey(QDate(2024, 3, 8)), QString("08 03"));
        QCOMPARE(DayTextStore::dayKey(QDate(2024, 12, 31)), QString("31 12"));
        QCOMPARE(DayTextStore::monthLabel(1), QString("Января"));
        QCOMPARE(DayTextStore::monthLabel(2), QString("Февраля"));
        QCOMPARE(DayTextStore::monthLabel(12), QString("Декабря"));
        QVERIFY(DayTextStore::monthLabel(13).isEmpty());
    }

    void dayText_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("text");
        QTest::newRow("first record") << kFile << "08 03" << QStringList { "Весна" };
        QTest::newRow("empty line kept") << kFile << "01 01" << QStringList { "Новый год", "" };
        QTest::newRow("no record") << kFile << "02 01" << QStringList {};
        // A text line that matches the key only with spaces around it does not start a record, so
        // it is shown as text.
        QTest::newRow("padded own key shows padded")
            << QStringList { "08 03", " 08 03 ", "x", "&END&;" } << "08 03" << QStringList { " 08 03 ", "x" };
        // The first line equal to the key counts, wherever it stands.
        QTest::newRow("key inside another text found first") << QStringList { "01 01", "08 03", "rest", "&END&;",
            "08 03", "own", "&END&;" } << "08 03" << QStringList { "rest" };
        // A leading empty line does not hide the key on the next line.
        QTest::newRow("file starts with an empty line")
            << QStringList { "", "17 12", "x", "&END&;" } << "17 12" << QStringList { "x" };
        QTest::newRow("record inside a record: inner")
            << QStringList { "08 03", "A", "10 03", "C", "&END&;" } << "10 03" << QStringList { "C" };
        // The outer record runs to the first terminator after it, so its text takes in the inner
        // key and text.
        QTest::newRow("record inside a record: outer")
            << QStringList { "08 03", "A", "10 03", "C", "&END&;" } << "08 03" << QStringList { "A", "10 03", "C" };
        // With no terminator the text runs to the end of the file.
        QTest::newRow("unterminated runs to the end")
            << QStringList { "29 02", "a", "b" } << "29 02" << QStringList { "a", "b" };
        // With two records for one day, only the first is read.
        QTest::newRow("first of two records")
            << QStringList { "05 05", "a", "&END&;", "05 05", "b", "&END&;" } << "05 05" << QStringList { "a" };
    }
    void dayText()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, key);
        QFETCH(QStringList, text);
        DayTextStore s;
        s.setLines(lines);
        QCOMPARE(s.dayText(key), text);
    }

    void setDayText_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("text");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("after");
        // A new day goes at the end as key, text and terminator.
        QTest::newRow("new day appended") << kFile << "09 05" << QStringList { "Победа" } << int(Result::Saved)
                                          << kFile + QStringList { "09 05", "Победа", "&END&;" };
        // Saving an existing day removes its record and appends the new one, so the day moves to
        // the end.
        QTest::newRow("edited day moves to the end")
            << kFile << "08 03" << QStringList { "8 Марта" } << int(Result::Saved)
            << QStringList { "01 01", "Новый год", "", "&END&;", "08 03", "8 Марта", "&END&;" };
        QTest::newRow("empty text deletes") << kFile << "08 03" << QStringList {} << int(Result::Deleted)
                                            << QStringList { "01 01", "Новый год", "", "&END&;" };
        // Deleting a day that has no record still reports Deleted and leaves the lines as they
        // were.
        QTest::newRow("empty text, no record") << kFile << "02 02" << QStringList {} << int(Result::Deleted) << kFile;
        // A text line equal to the day's own key is padded with a space on each side so it cannot
        // start that day's record again; a line equal to another day's key is written unchanged.
        QTest::newRow("own key padded, other key kept")
            << QStringList {} << "08 03" << QStringList { "08 03", "09 03" } << int(Result::Saved)
            << QStringList { "08 03", " 08 03 ", "09 03", "&END&;" };
        // A text containing the terminator is refused and the lines stay as they were.
        QTest::newRow("reserved word refused")
            << kFile << "08 03" << QStringList { "a", "&END&;" } << int(Result::ReservedWord) << kFile;
        // The removal starts at the first line equal to the key, here inside 01 01's text, and
        // runs to the next terminator. That cuts 01 01's terminator, so its text now runs into the
        // later 08 03 record.
        QTest::newRow("delete from the first line equal to the key")
            << QStringList { "01 01", "08 03", "rest", "&END&;", "08 03", "own", "&END&;" } << "08 03" << QStringList {}
            << int(Result::Deleted) << QStringList { "01 01", "08 03", "own", "&END&;" };
        QTest::newRow("only the first record of the day replaced")
            << QStringList { "05 05", "a", "&END&;", "01 01", "x", "&END&;", "05 05", "b", "&END&;" } << "05 05"
            << QStringList { "c" } << int(Result::Saved)
            << QStringList { "01 01", "x", "&END&;", "05 05", "b", "&END&;", "05 05", "c", "&END&;" };
        // Removing the inner record takes the terminator it shares with the outer one; the
        // appended record brings a terminator back, so the lines look edited in place.
        QTest::newRow("record inside a record edited")
            << QStringList { "08 03", "A", "10 03", "C", "&END&;" } << "10 03" << QStringList { "D" }
            << int(Result::Saved) << QStringList { "08 03", "A", "10 03", "D", "&END&;" };
        // The unterminated record gets no terminator of its own; the new day is appended right
        // after its last line.
        QTest::newRow("appended after an unterminated record")
            << QStringList { "01 01", "a" } << "02 01" << QStringList { "b" } << int(Result::Saved)
            << QStringList { "01 01", "a", "02 01", "b", "&END&;" };
    }
    void setDayText()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, key);
        QFETCH(QStringList, text);
        QFETCH(int, result);
        QFETCH(QStringList, after);
        DayTextStore s;
        s.setLines(lines);
        QCOMPARE(int(s.setDayText(key, text)), result);
        QCOMPARE(s.lines(), after);
        // after.size() - text.size() - 2 is the number of lines before the appended record (key,
        // text and terminator). For "new day appended" that is 10 - 1 - 2 = 7, the fixture's
        // lines. The round trip through dayText is checked only when the key does not occur among
        // them, since an earlier match would be found first.
        if (result == int(Result::Saved) && !after.mid(0, after.size() - text.size() - 2).contains(key))
            QCOMPARE(s.dayText(key), DayTextStore::escapeText(key, text));
    }

    void badInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The keys cycle through days 10 to 29 and months 01 to 09, so many days repeat across the
        // 10,000 records.
        QByteArray many;
        for (int i = 0; i < 10000; ++i)
            many += QByteArray::number(10 + i % 20) + " 0" + QByteArray::number(1 + i % 9) + "\r\nтекст\r\n&END&;\r\n";
        QTest::newRow("10,000 records") << many;
        QTest::newRow("no terminator") << QByteArray("08 03\r\na\r\nb");
        QTest::newRow("only terminators") << QByteArray("&END&;\r\n&END&;\r\n");
        QTest::newRow("1 MB line") << "08 03\r\n" + QByteArray(1 << 20, 'a') + "\r\n&END&;\r\n";
        // The bytes include a NUL, an undecodable byte, a bare CR and a lone LF.
        QTest::newRow("invalid bytes") << QByteArray("\x98\x00\xff\r\r\n08 03\n&END&;", 19);
    }
    void badInput()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("prazdnik.sav");
        QVERIFY(saveTextFile(path, bytes));
        DayTextStore s;
        // Load, look up a day, write and load again: the lookup must not change what is written,
        // and the lines must survive the round trip.
        QVERIFY(s.load(path));
        const QStringList lines = s.lines();
        s.dayText("08 03");
        QVERIFY(s.write(path));
        DayTextStore back;
        QVERIFY(back.load(path));
        QCOMPARE(back.lines(), lines);
        // Editing a day keeps every line of the other days.
        const QStringList other = back.dayText("01 01");
        QCOMPARE(back.setDayText("08 03", { "новый" }), Result::Saved);
        QCOMPARE(back.dayText("08 03"), QStringList { "новый" });
        QCOMPARE(back.dayText("01 01"), other);
    }

    void missingFileAndSaveFailure()
    {
        QTemporaryDir dir;
        DayTextStore s;
        // A missing file loads successfully and leaves the store empty.
        QVERIFY(s.load(dir.filePath("none.sav")));
        QVERIFY(s.isEmpty());
        QString error;
        // Writing into a folder that does not exist fails and fills in the error text.
        QVERIFY(!s.write(dir.filePath("no/dir/prazdnik.sav"), &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDayTextStore)
#include "testdaytextstore.moc"
