// The quick-launch list: splitting an entry, the list's edits and the menu's
// fifteen, the file read as it is and written back, and odd files.
#include "core/textfile.h"
#include "quicklaunch/quicklaunchlist.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Each test uses its own files in one temporary folder, which is deleted with the test object.
class TestQuickLaunchList : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString file(const QString& name) const { return m_dir.filePath(name); }
    // Entries are "p1=/usr/bin/p1" onward, added through add(), so they pass the same checks a
    // user's entry does.
    static QuickLaunchList listOf(int n)
    {
        QuickLaunchList l;
        for (int i = 1; i <= n; ++i)
            l.add(QStringLiteral("p%1").arg(i), QStringLiteral("/usr/bin/p%1").arg(i));
        return l;
    }

private slots:
    void splitsAnEntry_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("name and path") << "Блокнот=/usr/bin/gedit"
                                       << "Блокнот"
                                       << "/usr/bin/gedit";
        QTest::newRow("no =: the whole line names it") << "просто строка"
                                                       << "просто строка"
                                                       << "";
        // The split happens at the first "=" only, so later ones stay in the path.
        QTest::newRow("path keeps its =") << "a=/x/y=z"
                                          << "a"
                                          << "/x/y=z";
        QTest::newRow("empty name") << "=/bin/ls"
                                    << ""
                                    << "/bin/ls";
        QTest::newRow("nothing after =") << "ab="
                                         << "ab"
                                         << "";
        // Lines shorter than two characters get the name "ERR" and no path, while "=/bin/ls" and
        // "ab=" keep their empty part.
        QTest::newRow("one character") << "="
                                       << "ERR"
                                       << "";
        QTest::newRow("one letter") << "a"
                                    << "ERR"
                                    << "";
        QTest::newRow("empty") << ""
                               << "ERR"
                               << "";
    }
    void splitsAnEntry()
    {
        QFETCH(QString, entry);
        const QuickEntry e = QuikMenuName(entry);
        QFETCH(QString, name);
        QCOMPARE(e.name, name);
        QFETCH(QString, path);
        QCOMPARE(e.path, path);
    }

    void editsTheList()
    {
        QuickLaunchList l = listOf(5);
        // An empty name, an empty path and a name containing "=" are each refused, and the size
        // stays at five.
        QVERIFY(!l.add(QString(), QStringLiteral("/bin/x")));
        QVERIFY(!l.add(QStringLiteral("x"), QString()));
        QVERIFY(!l.add(QStringLiteral("a=b"), QStringLiteral("/bin/x")));
        QCOMPARE(l.size(), 5);

        // "Редактировать" on the third: out of the list, back at the end.
        QuickEntry e;
        // Indexes count from zero, so 2 is p3; takeOut fills e and leaves four entries.
        QVERIFY(l.takeOut(2, &e));
        QCOMPARE(e.name, QStringLiteral("p3"));
        QCOMPARE(e.path, QStringLiteral("/usr/bin/p3"));
        QCOMPARE(l.size(), 4);
        QVERIFY(l.isTakenOut());
        // Adding while an entry is out ends the taken-out state, so the put-back afterwards has
        // nothing to return and the entry is not doubled.
        QVERIFY(l.add(e.name, e.path));
        QVERIFY(!l.isTakenOut());
        QCOMPARE(l.entries(),
            QStringList({ "p1=/usr/bin/p1", "p2=/usr/bin/p2", "p4=/usr/bin/p4", "p5=/usr/bin/p5", "p3=/usr/bin/p3" }));
        QVERIFY(!l.putBackTakenOut());

        // Taken out and never added: it comes back, once, as it was.
        QVERIFY(l.takeOut(0, &e));
        // True only the first time; the order is then p2,p4,p5,p3,p1.
        QVERIFY(l.putBackTakenOut());
        QVERIFY(!l.putBackTakenOut());
        QCOMPARE(l.entries().last(), QStringLiteral("p1=/usr/bin/p1"));
        QCOMPARE(l.size(), 5);

        // The first entry cannot go up and the last cannot go down. moveUp(4) gives
        // p2,p4,p5,p1,p3, then moveDown(0) gives p4,p2,p5,p1,p3.
        QVERIFY(!l.moveUp(0));
        QVERIFY(!l.moveDown(4));
        QVERIFY(l.moveUp(4));
        QCOMPARE(l.entries().at(3), QStringLiteral("p1=/usr/bin/p1"));
        QVERIFY(l.moveDown(0));
        QCOMPARE(l.entries().at(1), QStringLiteral("p2=/usr/bin/p2"));
        // Index 5 is one past the end of five entries, and -1 is refused as well.
        QVERIFY(!l.remove(5));
        QVERIFY(!l.remove(-1));
        QVERIFY(!l.takeOut(5, &e));
        QVERIFY(l.remove(0));
        QCOMPARE(l.size(), 4);
    }

    // With 16 entries the 16th is in the file but not among the menu's
    // fifteen; moved up to place 15 it is.
    void sixteenthEntry()
    {
        QuickLaunchList l = listOf(16);
        QVERIFY(l.save(file(QStringLiteral("q16.sav"))));
        QStringList lines;
        QVERIFY(readTextLines(file(QStringLiteral("q16.sav")), &lines));
        QCOMPARE(lines.size(), 16);
        // The menu reads the first kQuickMenuSlots entries, so the sixteenth, at index 15, is
        // outside them.
        QCOMPARE(l.entries().mid(0, kQuickMenuSlots).contains(QStringLiteral("p16=/usr/bin/p16")), false);
        QVERIFY(l.moveUp(15));
        // moveUp(15) puts it at index 14, the last place the menu shows.
        QCOMPARE(l.entries().at(kQuickMenuSlots - 1), QStringLiteral("p16=/usr/bin/p16"));
    }

    // The file: read line for line without checks, written back the same.
    void readsAndWritesTheFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QByteArray>("written");
        // Non-ASCII bytes before "=" are written back byte for byte, with no change of encoding.
        QTest::newRow("two entries") << QByteArray("\xc1\xeb\xee\xea=/usr/bin/a\r\nb=/b\r\n") << 2
                                     << QByteArray("\xc1\xeb\xee\xea=/usr/bin/a\r\nb=/b\r\n");
        QTest::newRow("empty file") << QByteArray() << 0 << QByteArray();
        // The missing final line end is added on save, and bare LF lines are written with CRLF.
        QTest::newRow("no line end at the end") << QByteArray("a=/a\r\nb=/b") << 2 << QByteArray("a=/a\r\nb=/b\r\n");
        QTest::newRow("bare LF") << QByteArray("a=/a\nb=/b\n") << 2 << QByteArray("a=/a\r\nb=/b\r\n");
        // Empty lines and a lone "=" are kept as entries, so four lines give four.
        QTest::newRow("lines without = and empty ones")
            << QByteArray("just text\r\n\r\n=\r\nx=/x\r\n") << 4 << QByteArray("just text\r\n\r\n=\r\nx=/x\r\n");
        // Every byte except CR and LF on one line; the empty expected value means the input
        // itself, as the comparison below resolves.
        QTest::newRow("every byte") << [] {
            QByteArray b;
            for (int c = 1; c < 256; ++c)
                if (c != '\n' && c != '\r')
                    b += char(c);
            return b + "\r\n";
        }() << 1 << QByteArray();
        // The length is given because a literal with zero bytes would otherwise end at the first
        // one; the ten bytes come back whole.
        QTest::newRow("zero bytes") << QByteArray("a\0b=/c\0d\r\n", 10) << 1 << QByteArray("a\0b=/c\0d\r\n", 10);
    }
    void readsAndWritesTheFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, written);
        const QString path = file(QStringLiteral("rw.sav"));
        QVERIFY(saveTextFile(path, bytes));
        QuickLaunchList l;
        QVERIFY(l.load(path));
        QFETCH(int, entries);
        QCOMPARE(l.size(), entries);
        const QString out = file(QStringLiteral("rw-out.sav"));
        QVERIFY(l.save(out));
        QByteArray back;
        QVERIFY(readFileBytes(out, &back));
        // An empty expected value with non-empty input stands for "unchanged"; the empty file is
        // compared as empty.
        QCOMPARE(back, written.isEmpty() && !bytes.isEmpty() ? bytes : written);
    }

    // Large and odd files: nothing lost, the menu takes the first fifteen.
    void largeFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("entries");
        QByteArray thousand;
        for (int i = 0; i < 1000; ++i)
            thousand += "name" + QByteArray::number(i) + "=/usr/bin/p" + QByteArray::number(i) + "\r\n";
        QTest::newRow("1,000 entries") << thousand << 1000;
        QByteArray tenThousand;
        for (int i = 0; i < 10000; ++i)
            tenThousand += "n" + QByteArray::number(i) + "=/p\r\n";
        QTest::newRow("10,000 entries") << tenThousand << 10000;
        QTest::newRow("a 1 MB line") << (QByteArray("a=/") + QByteArray(1024 * 1024, 'x') + "\r\nb=/b\r\n") << 2;
        // One megabyte with no "=" and no line end is still one entry.
        QTest::newRow("a 1 MB line without =") << QByteArray(1024 * 1024, '\xe9') << 1;
    }
    void largeFiles()
    {
        QFETCH(QByteArray, bytes);
        const QString path = file(QStringLiteral("large.sav"));
        QVERIFY(saveTextFile(path, bytes));
        QuickLaunchList l;
        QVERIFY(l.load(path));
        QFETCH(int, entries);
        QCOMPARE(l.size(), entries);
        // Saving over the file it was read from, then reading it again, must give the same
        // entries.
        QVERIFY(l.save(path));
        QuickLaunchList again;
        QVERIFY(again.load(path));
        QCOMPARE(again.entries(), l.entries());
    }

    void missingAndUnreadable()
    {
        QuickLaunchList l = listOf(3);
        // A missing file counts as success and clears the three entries already held.
        QVERIFY(l.load(file(QStringLiteral("absent.sav"))));
        QCOMPARE(l.size(), 0);
        // A folder under the file's name is told as a failure, not an empty list.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.sav")));
        QString error;
        QVERIFY(!l.load(file(QStringLiteral("folder.sav")), &error));
        QVERIFY(!error.isEmpty());
        QString saveError;
        QVERIFY(!listOf(1).save(file(QStringLiteral("folder.sav")), &saveError));
        QVERIFY(!saveError.isEmpty());
    }
};

// No widgets are built, so the non-GUI main is enough.
QTEST_GUILESS_MAIN(TestQuickLaunchList)
#include "testquicklaunchlist.moc"
