// The snoozed reminders' file: round trip in Windows-1251 with CR LF, time
// order, removal, and a table of bad input.
#include "core/textfile.h"
#include "reminders/snoozestore.h"

#include <QTemporaryDir>
#include <QTest>

using Reminders::Snoozed;

namespace {
// Builds a UTC time on the given December 2026 day, so the same arguments give one instant
// whatever zone the machine is in.
QDateTime wall(int d, int h, int m)
{
    return QDateTime(QDate(2026, 12, d), QTime(h, m), Qt::UTC);
}
} // namespace

// Checks SnoozeStore's file byte for byte, then loading, removal, and how it copes with damaged or
// very large files.
class TestSnoozeStore : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Otlozh.sav");
        SnoozeStore s;
        // The second text line equals the record terminator; the expected bytes show it written
        // with a leading space, and reading back keeps that space, so the record is not cut short
        // there.
        s.add({ wall(18, 7, 30), { "позже", "&END&;" } });
        // Added after a later record yet written first: records are kept in time order, and the
        // two 07:15 records keep the order they were added in.
        s.add({ wall(18, 7, 15), { "раньше" } });
        // A record with no text lines is written as just its time and the terminator.
        s.add({ wall(18, 7, 15), {} });
        QVERIFY(s.write(path));
        QByteArray bytes;
        QVERIFY(readFileBytes(path, &bytes));
        QCOMPARE(bytes,
            QByteArray("2026-12-18 07:15\r\n\xf0\xe0\xed\xfc\xf8\xe5\r\n&END&;\r\n"
                       "2026-12-18 07:15\r\n&END&;\r\n"
                       "2026-12-18 07:30\r\n\xef\xee\xe7\xe6\xe5\r\n &END&;\r\n&END&;\r\n"));
        SnoozeStore back;
        QVERIFY(back.load(path));
        QCOMPARE(back.items(),
            (QList<Snoozed> { { wall(18, 7, 15), { "раньше" } }, { wall(18, 7, 15), {} },
                { wall(18, 7, 30), { "позже", " &END&;" } } }));
        // The indices name positions before removal, and the repeated 2 removes nothing more: of
        // the three loaded records only the one first at index 1 remains.
        back.removeAt({ 2, 0, 2 });
        QCOMPARE(back.items(), (QList<Snoozed> { { wall(18, 7, 15), {} } }));
        // A file that does not exist loads as an empty store, not as a failure.
        QVERIFY(SnoozeStore().load(dir.filePath("none.sav")));
    }

    // Each row gives the bytes on disk, the records expected and a skip count; only zero against
    // nonzero skips is checked below.
    void badInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("skipped");
        QTest::newRow("empty") << QByteArray() << 0 << 0;
        QTest::newRow("blank lines") << QByteArray("\r\n\r\n") << 0 << 0;
        // A time line not in the form yyyy-MM-dd HH:mm loses its whole record and counts as a
        // skip.
        QTest::newRow("bad time") << QByteArray("18.12 7:15\r\nтекст\r\n&END&;\r\n") << 0 << 1;
        QTest::newRow("time out of range") << QByteArray("2026-12-18 25:15\r\n&END&;\r\n") << 0 << 1;
        // Reading goes on with the next record after a skipped one.
        QTest::newRow("bad then good") << QByteArray("x\r\n&END&;\r\n2026-12-18 07:15\r\na\r\n&END&;\r\n") << 1 << 1;
        // A last record with no terminator is still kept, without a skip.
        QTest::newRow("no terminator") << QByteArray("2026-12-18 07:15\r\na\r\nb") << 1 << 0;
        QTest::newRow("bare LF") << QByteArray("2026-12-18 07:15\na\n&END&;\n") << 1 << 0;
        QTest::newRow("invalid bytes") << QByteArray("2026-12-18 07:15\r\n\x98\xff\x00\r\n&END&;\r\n", 27) << 1 << 0;
        // 1 << 20 is 1,048,576 bytes on one text line; the record is still read.
        QTest::newRow("1 MB line") << QByteArray("2026-12-18 07:15\r\n") + QByteArray(1 << 20, 'a') + "\r\n&END&;\r\n"
                                   << 1 << 0;
        QByteArray many;
        for (int i = 0; i < 10000; ++i)
            many += "2026-12-18 07:15\r\nx\r\n&END&;\r\n";
        // Records with equal times and text are all kept, none merged.
        QTest::newRow("10,000 records") << many << 10000 << 0;
    }
    void badInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, items);
        QFETCH(int, skipped);
        QTemporaryDir dir;
        const QString path = dir.filePath("Otlozh.sav");
        QVERIFY(saveTextFile(path, bytes));
        SnoozeStore s;
        QString error;
        // load returns true only when no record was skipped, and the error text is filled exactly
        // when one was.
        QCOMPARE(s.load(path, &error), skipped == 0);
        QCOMPARE(s.items().size(), items);
        QCOMPARE(error.isEmpty(), skipped == 0);
        // What was read writes back and reads again the same.
        QVERIFY(s.write(path));
        // A fresh store, so nothing from the first load can carry over.
        SnoozeStore again;
        QVERIFY(again.load(path));
        QCOMPARE(again.items(), s.items());
    }
};

// Runs the tests under QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestSnoozeStore)
#include "testsnoozestore.moc"
