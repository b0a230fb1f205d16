// Programs named by a file: the Exec line split without a shell, and what
// opening a path does (a program runs, an entry starts its program, other
// files go to their program, a missing path does nothing).
#include "core/textfile.h"
#include "desktop/desktopentry.h"
#include "desktop/xdgautostart.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// One temporary folder serves every test of the class, so files from different tests sit side by
// side. The rows of startsOnlyPrograms all reuse the name file.bin.
class TestDesktopEntry : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Returns the full path of the saved file, or an empty string when saving fails. Planning an
    // empty path gives Nothing, so a failed write makes the later comparisons fail.
    QString write(const QString& name, const QByteArray& bytes, bool executable = false)
    {
        const QString path = m_dir.filePath(name);
        if (!saveTextFile(path, bytes))
            return QString();
        // The owner's execute bit is added on top of the file's current permissions rather than
        // replacing them.
        if (executable)
            QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    }

private slots:
    // Each row pairs an Exec value with the argument list it must give. %c becomes the entry's
    // name and %i becomes --icon plus the icon, both set in splitsExec, while file codes such as
    // %u vanish.
    void splitsExec_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("plain") << "gedit --new-window" << QStringList { "gedit", "--new-window" };
        QTest::newRow("file codes dropped") << "firefox %u" << QStringList { "firefox" };
        QTest::newRow("quoted with escapes") << "\"/opt/my app/run\" \"a \\\"b\\\" \\$HOME \\\\ \\`x\\`\""
                                             << QStringList { "/opt/my app/run", "a \"b\" $HOME \\ `x`" };
        // No shell reads the line, so ; && | and > stay inside the word they touch, and only
        // blanks split words.
        QTest::newRow("shell syntax is text") << "sh -c ;rm&&x|y>z" << QStringList { "sh", "-c", ";rm&&x|y>z" };
        // %% gives one percent sign, and %c gives the entry's name "Имя" as its own argument.
        QTest::newRow("percent") << "prog 50%% %c" << QStringList { "prog", "50%", "Имя" };
        QTest::newRow("icon") << "prog %i" << QStringList { "prog", "--icon", "ic" };
        // Leading, trailing and repeated spaces and tabs only separate words; they give no empty
        // arguments.
        QTest::newRow("blanks") << "  prog\t a  " << QStringList { "prog", "a" };
    }
    void splitsExec()
    {
        QFETCH(QString, exec);
        // These are the texts that %c and %i expand to in the rows.
        DesktopEntry e;
        e.name = QStringLiteral("Имя");
        e.icon = QStringLiteral("ic");
        QStringList argv;
        QVERIFY(execArguments(exec, &argv, e));
        QFETCH(QStringList, expected);
        QCOMPARE(argv, expected);
    }

    // Each row leaves no program to run: nothing at all, only field codes, a quote never closed,
    // or an empty quoted program name.
    void refusesBadExec_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::newRow("empty") << "";
        QTest::newRow("only codes") << "%f %U";
        QTest::newRow("unended quote") << "\"prog a";
        QTest::newRow("empty program") << "\"\" a";
    }
    void refusesBadExec()
    {
        // argv starts filled, so the test shows that a refused Exec leaves the caller's list as it
        // was.
        QStringList argv { QStringLiteral("kept") };
        QFETCH(QString, exec);
        QVERIFY(!execArguments(exec, &argv));
        QCOMPARE(argv, QStringList { QStringLiteral("kept") });
    }

    // A path quoted as an autostart entry writes it is read back whole.
    void readsWhatIsWritten()
    {
        // The path holds a space, quotes, a dollar, backquotes, a backslash and a percent sign.
        // Reading back the same path through entryText and launchPlan shows that the writer's
        // quoting and the reader's unquoting match.
        const QString program = QStringLiteral("/tmp/a b/\"q\" $x `y` \\z 100%");
        const QString path = write(QStringLiteral("w.desktop"), xdgautostart::entryText(program));
        const LaunchPlan plan = launchPlan(path);
        QCOMPARE(plan.kind, LaunchPlan::Start);
        QCOMPARE(plan.program, program);
        QVERIFY(plan.arguments.isEmpty());
    }

    void plansTheOpening()
    {
        const QString script = write(QStringLiteral("run.sh"), "#!/bin/sh\n", true);
        const QString doc = write(QStringLiteral("doc.txt"), "text");
        // The upper-case suffix shows that .DESKTOP is recognised regardless of case. The Exec in
        // the action group, and the second Exec in the main group, must both be passed over. %F is
        // dropped, leaving /usr/bin/app --flag.
        const QString app = write(QStringLiteral("App.DESKTOP"),
            "[Desktop Action x]\nExec=wrong\n[Desktop Entry]\nType=Application\nName=App\nName[ru]=Прог\n"
            "Icon=/icons/app.png\nExec=/usr/bin/app --flag %F\nExec=second\n");
        // CRLF line ends and Type=Link: the plan opens the entry's URL instead of starting
        // anything.
        const QString link
            = write(QStringLiteral("l.desktop"), "[Desktop Entry]\r\nType=Link\r\nURL=https://example.org/\r\n");
        // An Exec with an unclosed quote, which execArguments refuses, makes the whole entry plan
        // Nothing.
        const QString broken
            = write(QStringLiteral("b.desktop"), "[Desktop Entry]\nType=Application\nExec=\"unended\n");
        const QString dir = m_dir.path();

        LaunchPlan p = launchPlan(script);
        QCOMPARE(p.kind, LaunchPlan::Start);
        QCOMPARE(p.program, script);
        p = launchPlan(doc);
        QCOMPARE(p.kind, LaunchPlan::Open);
        QCOMPARE(p.target, doc);
        // A folder is opened, not started.
        p = launchPlan(dir);
        QCOMPARE(p.kind, LaunchPlan::Open);
        p = launchPlan(app);
        QCOMPARE(p.kind, LaunchPlan::Start);
        QCOMPARE(p.program, QStringLiteral("/usr/bin/app"));
        QCOMPARE(p.arguments, QStringList { QStringLiteral("--flag") });
        // The Icon key comes from the same entry. A file that is no entry gives an empty icon, as
        // the last check shows.
        QCOMPARE(desktopEntryIcon(app), QStringLiteral("/icons/app.png"));
        p = launchPlan(link);
        QCOMPARE(p.kind, LaunchPlan::Open);
        QCOMPARE(p.target, QStringLiteral("https://example.org/"));
        QCOMPARE(launchPlan(broken).kind, LaunchPlan::Nothing);
        // A path that does not exist and an empty path both plan Nothing.
        QCOMPARE(launchPlan(m_dir.filePath(QStringLiteral("gone"))).kind, LaunchPlan::Nothing);
        QCOMPARE(launchPlan(QString()).kind, LaunchPlan::Nothing);
        QCOMPARE(desktopEntryIcon(doc), QString());
    }

    // The execute bit alone (every file of a FAT or NTFS mount has it) does
    // not make a document a program.
    void startsOnlyPrograms_data()
    {
        // The expected kind is stored as an int and compared as an int.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        // The literal is split in two so the hex escape \x7F ends before "ELF". Written together,
        // the following letters would be read as part of one longer hex escape.
        QTest::newRow("compiled program") << QByteArray("\x7F"
                                                        "ELF\x02\x01")
                                          << int(LaunchPlan::Start);
        QTest::newRow("script") << QByteArray("#!/bin/sh\necho\n") << int(LaunchPlan::Start);
        QTest::newRow("PDF with execute bit") << QByteArray("%PDF-1.4\n") << int(LaunchPlan::Open);
        // An empty file, and a text without a #! first line, are documents even with the execute
        // bit set.
        QTest::newRow("empty file with execute bit") << QByteArray() << int(LaunchPlan::Open);
        QTest::newRow("script without its mark") << QByteArray("echo hi\n") << int(LaunchPlan::Open);
    }
    void startsOnlyPrograms()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        const QString path = write(QStringLiteral("file.bin"), bytes, true);
        const LaunchPlan p = launchPlan(path);
        QCOMPARE(int(p.kind), kind);
        // A Start plan carries the path as program and an Open plan carries it as target. Either
        // way it must be the file itself.
        QCOMPARE(kind == LaunchPlan::Start ? p.program : p.target, path);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDesktopEntry)
#include "testdesktopentry.moc"
