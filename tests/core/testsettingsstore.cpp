// The "dorvek.ini" line store: lookup rules, replacement in place, saving.
#include "core/settingsstore.h"
#include "core/textfile.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

// Each slot builds its own SettingsStore, either from the built-in template or from lines given to
// setLines, so no case depends on another case's file or state.
class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    // A store made without a path holds the template lines; keys in the template may have nothing
    // after the =, and such a key reads the same as a missing one.
    void templateHas57LinesAndReadsEmpty()
    {
        SettingsStore s;
        QCOMPARE(s.lines().size(), 57);
        QCOMPARE(s.lines().first(), QStringLiteral("[[dorvek_v1_8]"));
        QCOMPARE(s.lines().last(), QStringLiteral("pausar.time="));
        QCOMPARE(s.Ini_Read("F.Left"), SettingsStore::NoValue);
        // pausar.time is present as the template's last line, "pausar.time=", so this read shows
        // that an empty value gives NoValue, not an empty string.
        QCOMPARE(s.Ini_Read("pausar.time"), SettingsStore::NoValue);
    }

    // These rows pin the lookup rule. A line matches when the text before its first = equals the
    // key exactly, blanks and case included. The value is everything after that =. Lines starting
    // with [ are headings and never match, and the first matching line wins. NO_VAL is the text
    // Ini_Read returns when there is no value.
    void read_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("first match wins") << QStringList { "[x]", "A=1", "A=2" } << "A"
                                          << "1";
        // Only the first = splits the line, so "B.Time.Format=H=m" gives "H=m".
        QTest::newRow("value keeps further =") << QStringList { "B.Time.Format=H=m" } << "B.Time.Format"
                                               << "H=m";
        QTest::newRow("empty value") << QStringList { "F.Left=" } << "F.Left"
                                     << "NO_VAL";
        QTest::newRow("missing") << QStringList { "A=1" } << "B"
                                 << "NO_VAL";
        QTest::newRow("empty list") << QStringList {} << "A"
                                    << "NO_VAL";
        QTest::newRow("heading never matches") << QStringList { "[F.Left=5]" } << "F.Left"
                                               << "NO_VAL";
        QTest::newRow("heading with key skipped") << QStringList { "[F.Left=5]", "F.Left=6" } << "F.Left"
                                                  << "6";
        // The leading blank stays part of the key, so " F.Left" and "F.Left" are different keys,
        // as the next row confirms.
        QTest::newRow("blank is part of key") << QStringList { " F.Left=5" } << "F.Left"
                                              << "NO_VAL";
        QTest::newRow("blank key matched") << QStringList { " F.Left=5" } << " F.Left"
                                           << "5";
        QTest::newRow("case-sensitive") << QStringList { "f.left=5" } << "F.Left"
                                        << "NO_VAL";
        QTest::newRow("bracket inside key") << QStringList { "F.Close[X]=0" } << "F.Close[X]"
                                            << "0";
        // A line without = is skipped and the search goes on to the next line.
        QTest::newRow("line without =") << QStringList { "A", "A=2" } << "A"
                                        << "2";
        // A stored NO_VAL cannot be told apart from a missing key or an empty value.
        QTest::newRow("stored NO_VAL") << QStringList { "A=NO_VAL" } << "A"
                                       << "NO_VAL";
        // The whole text before = is compared, so "F.Left2" does not match "F.Left".
        QTest::newRow("prefix is not key") << QStringList { "F.Left2=1", "F.Left=3" } << "F.Left"
                                           << "3";
    }
    void read()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, key);
        QFETCH(QString, value);
        SettingsStore s;
        // setLines replaces the template entirely, so only the row's lines are searched.
        s.setLines(lines);
        QCOMPARE(s.Ini_Read(key), value);
    }

    // Ini_Write replaces the first matching line in place and leaves later duplicates and keyless
    // lines alone. With no match, it appends "key=value" at the end, also to an empty list.
    void write_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("replace first in place") << QStringList { "[x]", "A=1", "A=2" } << "A"
                                                << "3" << QStringList { "[x]", "A=3", "A=2" };
        QTest::newRow("empty value") << QStringList { "F.Left=5" } << "F.Left"
                                     << "" << QStringList { "F.Left=" };
        QTest::newRow("append new key") << QStringList { "[Zashita Pausar]", "pausar.time=" } << "buffer"
                                        << "true" << QStringList { "[Zashita Pausar]", "pausar.time=", "buffer=true" };
        QTest::newRow("empty list") << QStringList {} << "A"
                                    << "1" << QStringList { "A=1" };
        QTest::newRow("keyless lines stay") << QStringList { "A=1", "junk", "B=2" } << "B"
                                            << "3" << QStringList { "A=1", "junk", "B=3" };
        // The key "[A" would match "[A=1]" by its text before =, but headings are skipped, so
        // "[A=2" is appended instead.
        QTest::newRow("heading not replaced") << QStringList { "[A=1]" } << "[A"
                                              << "2" << QStringList { "[A=1]", "[A=2" };
    }
    void write()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QStringList, after);
        SettingsStore s;
        s.setLines(lines);
        s.Ini_Write(key, value);
        // Ini_Write only changes memory, so the check is on lines(), not on a file.
        QCOMPARE(s.lines(), after);
    }

    void saveWritesCrLfAnd1251()
    {
        QTemporaryDir dir;
        SettingsStore s(dir.filePath("dorvek.ini"));
        s.setLines({ "[Form]", "kofe.name=Кофе" });
        QVERIFY(s.Ini_Save(s.path()));
        QByteArray bytes;
        QVERIFY(readFileBytes(s.path(), &bytes));
        // Each of the four Cyrillic letters becomes one Windows-1251 byte, and every line, the
        // last one included, ends with CR LF.
        QCOMPARE(bytes, QByteArray("[Form]\r\nkofe.name=\xCA\xEE\xF4\xE5\r\n"));
    }

    void emptyListNeverWipesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("dorvek.ini");
        QVERIFY(saveTextFile(path, "A=1\r\n"));
        SettingsStore s(path);
        s.setLines({});
        // A store with no lines refuses to save, returns false and leaves the earlier file byte
        // for byte.
        QVERIFY(!s.Ini_Save(path));
        QByteArray bytes;
        QVERIFY(readFileBytes(path, &bytes));
        QCOMPARE(bytes, QByteArray("A=1\r\n"));
    }

    void writeLnSavesAndReportsAFailedSave()
    {
        QTemporaryDir dir;
        SettingsStore s(dir.filePath("dorvek.ini"));
        QVERIFY(s.Ini_WriteLn("Panels.Vis", "0"));
        SettingsStore back(s.path());
        QVERIFY(back.load());
        QCOMPARE(back.Ini_Read("Panels.Vis"), QStringLiteral("0"));
        // The count stays at 57, so Panels.Vis was replaced in its template line rather than
        // appended, and the saved file holds the full template.
        QCOMPARE(back.lines().size(), 57);

        // The folder "missing" does not exist, so the save fails. Ini_WriteLn returns false and
        // fills the error text.
        SettingsStore nowhere(dir.filePath("missing/dorvek.ini"));
        QString error;
        QVERIFY(!nowhere.Ini_WriteLn("A", "1", &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(nowhere.Ini_Read("A"), QStringLiteral("1")); // memory keeps the change
    }

    // Saves in the background land in order, the last lines win, a save at
    // once never gets overwritten by an older one, and every result reaches
    // the observer on this thread.
    void saveSoonWritesInOrderAndTells()
    {
        QTemporaryDir dir;
        SettingsStore s(dir.filePath("dorvek.ini"));
        QList<bool> results;
        QThread* observerThread = nullptr;
        s.setSaveObserver([&](const QString&, bool ok, const QString&) {
            results << ok;
            observerThread = QThread::currentThread();
        });
        // Fifty background saves of the same key are queued; only the last value, "50", must end
        // up in the file.
        for (int i = 1; i <= 50; ++i)
            s.Ini_WriteSoon("B.Str.Activ", QString::number(i));
        // Ini_Write does not save by itself; the following save() puts this change on disk.
        s.Ini_Write("PageActiv", "3");
        QVERIFY(s.save()); // waits for the background saves, then writes
        SettingsStore back(s.path());
        QVERIFY(back.load());
        QCOMPARE(back.Ini_Read("B.Str.Activ"), QStringLiteral("50"));
        QCOMPARE(back.Ini_Read("PageActiv"), QStringLiteral("3"));
        // Reports arrive through the event loop, so QTRY_VERIFY keeps the loop running until they
        // come. Only a lower bound is checked, since the queued saves need not report one by one.
        QTRY_VERIFY(results.size() >= 2);
        QVERIFY(!results.contains(false));
        QCOMPARE(observerThread, QThread::currentThread());

        SettingsStore nowhere(dir.filePath("missing/dorvek.ini"));
        QString reason;
        nowhere.setSaveObserver([&](const QString&, bool ok, const QString& why) {
            results = { ok };
            reason = why;
        });
        nowhere.Ini_WriteSoon("A", "1");
        // waitForSaves returns once the background save has ended, but its report is still posted
        // to this thread, hence QTRY_COMPARE.
        nowhere.waitForSaves();
        // The observer assigns instead of appending, so only the latest report is compared.
        QTRY_COMPARE(results, QList<bool> { false });
        QVERIFY(!reason.isEmpty());
        QCOMPARE(nowhere.Ini_Read("A"), QStringLiteral("1"));
    }

    void strangeFileSurvivesALoadAndSave()
    {
        // Bytes outside the code page, NUL, a long line and no final line end
        // come back as they were, apart from the changed key.
        QTemporaryDir dir;
        const QString path = dir.filePath("dorvek.ini");
        // Passing the length explicitly keeps the NUL byte inside the array instead of ending the
        // literal there.
        QByteArray original("[Form]\r\nodd=\x98\x00\xFF\r\nF.Left=1\r\nlong=", 28);
        // A 10 MiB line with no line end closes the file.
        original += QByteArray(10 * 1024 * 1024, 'x');
        QVERIFY(saveTextFile(path, original));
        SettingsStore s(path);
        QVERIFY(s.load());
        QCOMPARE(s.Ini_Read("F.Left"), QStringLiteral("1"));
        s.Ini_WriteLn("F.Left", "22");
        QByteArray bytes;
        QVERIFY(readFileBytes(path, &bytes));
        QByteArray expected = original;
        expected.replace("F.Left=1", "F.Left=22");
        // The rewritten file gains CR LF after the last line, which had none.
        expected += "\r\n";
        // Sizes are compared first, and the bytes with QVERIFY, so a mismatch fails without
        // printing two 10 MiB arrays.
        QCOMPARE(bytes.size(), expected.size());
        QVERIFY(bytes == expected);
    }

    void missingFileKeepsTemplate()
    {
        QTemporaryDir dir;
        SettingsStore s(dir.filePath("dorvek.ini"));
        // load returns false for a missing file and leaves the template lines in place.
        QVERIFY(!s.load());
        QCOMPARE(s.lines(), SettingsStore::templateLines());
    }

    void readIntUsesDefaultOnlyForMissing()
    {
        SettingsStore s;
        s.setLines({ "F.Width=abc", "F.Height=300" });
        // Text that is not a number reads as 0; the default 610 is not used here.
        QCOMPARE(s.readInt("F.Width", 610), 0);
        QCOMPARE(s.readInt("F.Height", 318), 300);
        // The default is returned only when the key is absent.
        QCOMPARE(s.readInt("F.Top", 124), 124);
    }
};

// The GUI-less main still runs a QCoreApplication, so the posted save reports can be delivered.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "testsettingsstore.moc"
