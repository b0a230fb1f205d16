// The start at log-in on a freedesktop session, on a fake home folder.
#include "desktop/xdgautostart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace xdgautostart;

class TestXdgAutostart : public QObject
{
    Q_OBJECT
private slots:
    void folderFollowsTheEnvironment()
    {
        QTemporaryDir home;
        // Both variables are saved so they can be put back at the end. An XDG_CONFIG_HOME that was
        // unset is unset again rather than set to an empty value.
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        // Without XDG_CONFIG_HOME, the folder is .config/autostart under HOME.
        QCOMPARE(autostartDir(), home.path() + "/.config/autostart");
        qputenv("XDG_CONFIG_HOME", "relative/config"); // not absolute: ignored
        QCOMPARE(autostartDir(), home.path() + "/.config/autostart");
        qputenv("XDG_CONFIG_HOME", QByteArray(home.path().toLocal8Bit() + "/cfg"));
        // An absolute XDG_CONFIG_HOME takes the place of HOME/.config, and autostart sits directly
        // in it.
        QCOMPARE(autostartDir(), home.path() + "/cfg/autostart");
        // The entry is a file with a fixed name inside the folder.
        QCOMPARE(entryPath(autostartDir()), home.path() + "/cfg/autostart/Dorvek1.7.desktop");
        qputenv("HOME", oldHome);
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
    }

    void execIsQuoted_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        // Every Exec value wraps the path in double quotes, even when nothing in it needs quoting.
        QTest::newRow("plain") << "/opt/dorvek/dorvek"
                               << "\"/opt/dorvek/dorvek\"";
        QTest::newRow("space") << "/home/u/Мои программы/dorvek"
                               << "\"/home/u/Мои программы/dorvek\"";
        // The file text is "/a\\$b/\\"c\\"/\\`d\\`". Each dollar, quote and backquote gets a
        // backslash, and that backslash is doubled again as a value escape, so two precede each
        // character.
        QTest::newRow("dollar, quote, backquote") << "/a$b/\"c\"/`d`"
                                                  << "\"/a\\\\$b/\\\\\"c\\\\\"/\\\\`d\\\\`\"";
        // One backslash becomes four: once for the quoting, and that pair is doubled as a value
        // escape.
        QTest::newRow("backslash") << "/a\\b"
                                   << "\"/a\\\\\\\\b\"";
        // The percent sign is doubled so it is not read as a field code.
        QTest::newRow("percent") << "/100%/dorvek"
                                 << "\"/100%%/dorvek\"";
    }
    void execIsQuoted()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(execValue(program), exec);
    }

    // Written, found, removed; an entry naming another program does not tick.
    void entryWrittenFoundRemoved()
    {
        QTemporaryDir home;
        // Neither config nor autostart exists yet, so setEntry must create the whole path.
        const QString dir = home.filePath("config/autostart"); // made on the way
        const QString program = "/home/u/my apps/dorvek";
        // With no entry there, the answer is false.
        QVERIFY(!startsProgram(dir, program));
        QString error;
        QVERIFY2(setEntry(dir, program, true, &error), qPrintable(error));
        QVERIFY(startsProgram(dir, program));
        // Only the exact program path counts; an entry that exists but names another path does
        // not.
        QVERIFY(!startsProgram(dir, "/other/dorvek"));
        QFile f(entryPath(dir));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        // The file must start with the group line and use LF line ends. Each key is checked as a
        // whole line between newlines.
        QVERIFY(text.startsWith("[Desktop Entry]\n"));
        QVERIFY(text.contains("\nType=Application\n"));
        QVERIFY(text.contains("\nName=Dorvek1.7\n"));
        QVERIFY(text.contains("\nExec=\"/home/u/my apps/dorvek\"\n"));
        f.close();
        // Switching off deletes the file, and switching off again with no file still succeeds.
        QVERIFY(setEntry(dir, program, false, &error));
        QVERIFY(!QFile::exists(entryPath(dir)));
        QVERIFY(!startsProgram(dir, program));
        QVERIFY(setEntry(dir, program, false, &error)); // nothing to remove
    }

    void oddEntriesDoNotTick_data()
    {
        QTest::addColumn<QByteArray>("text");
        // None of these rows may count: no group, Exec in another group, a different program,
        // extra arguments, binary bytes, or an Exec line of about a million characters.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no group") << QByteArray("Exec=\"/p/dorvek\"\n");
        QTest::newRow("other group") << QByteArray("[Other]\nExec=\"/p/dorvek\"\n");
        QTest::newRow("other program") << QByteArray("[Desktop Entry]\nExec=\"/p/dorvek2\"\n");
        QTest::newRow("arguments") << QByteArray("[Desktop Entry]\nExec=\"/p/dorvek\" -x\n");
        // The explicit length of 23 keeps the text after the NUL bytes, where a plain literal
        // would stop at the first one.
        QTest::newRow("binary") << QByteArray("\0\xff[Desktop Entry]\0Exec=", 23);
        // 1 << 20 is 1,048,576 'x' characters after Exec=.
        QTest::newRow("1 MB line") << QByteArray("[Desktop Entry]\nExec=") + QByteArray(1 << 20, 'x');
    }
    void oddEntriesDoNotTick()
    {
        QFETCH(QByteArray, text);
        QTemporaryDir home;
        // The folder is made by hand and the bytes are written straight to the entry's file name,
        // without setEntry.
        QVERIFY(QDir().mkpath(home.filePath("autostart")));
        QFile f(entryPath(home.filePath("autostart")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        QVERIFY(!startsProgram(home.filePath("autostart"), "/p/dorvek"));
    }

    void crLfEntryTicks()
    {
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(home.filePath("autostart")));
        QFile f(entryPath(home.filePath("autostart")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // CRLF line ends must still match, so the carriage return cannot be part of the Exec
        // value.
        f.write("[Desktop Entry]\r\nName=Dorvek1.7\r\nExec=\"/p/dorvek\"\r\n");
        f.close();
        QVERIFY(startsProgram(home.filePath("autostart"), "/p/dorvek"));
    }

    // A folder that cannot be made (a file stands in its way): false with
    // a reason, nothing written.
    void unwritableFolderFails()
    {
        QTemporaryDir home;
        // A plain file named config stands where the folder should go, so config/autostart cannot
        // be made.
        QFile blocker(home.filePath("config"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString error;
        // setEntry must return false and fill in error, and no entry may appear afterwards.
        QVERIFY(!setEntry(home.filePath("config/autostart"), "/p/dorvek", true, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!startsProgram(home.filePath("config/autostart"), "/p/dorvek"));
    }
};

QTEST_GUILESS_MAIN(TestXdgAutostart)
#include "testxdgautostart.moc"
