// Where the organizer keeps its data: beside the program when it may write
// there, otherwise in the user's data folder; the companion programs and
// shipped files are always looked up beside the program.
#include "core/programpaths.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

bool makeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}

// Sets or unsets an environment variable for one scope.
class EnvGuard
{
public:
    explicit EnvGuard(const char* name)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
    }
    ~EnvGuard()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    void set(const QString& value)
    {
        if (value.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, value.toUtf8());
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// Runs one test function of this program as the user "nobody": a copy of
// the program in a folder anyone may read, started with setpriv. Fails
// unless the function passed there.
void runAsNobody(const char* function)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        QSKIP("as root, this case needs setpriv to run as another user");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QFile::setPermissions(dir.path(),
        QFile::permissions(dir.path()) | QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup
            | QFileDevice::ExeGroup));
    const QString copy = dir.filePath(QStringLiteral("testprogrampaths"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("TMPDIR"), QDir::tempPath());
    // Under the sanitizers: the leak check's suppressions may lie in a folder
    // "nobody" cannot read, and this process checks the same code for leaks.
    if (env.contains(QStringLiteral("ASAN_OPTIONS")))
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + ":detect_leaks=0");
    p.setProcessEnvironment(env);
    p.start(setpriv,
        { QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"), copy,
            QString::fromLatin1(function) });
    QVERIFY2(p.waitForFinished(60000), qPrintable(p.errorString()));
    const QString out = QString::fromLocal8Bit(p.readAll());
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(out));
    QVERIFY2(
        out.contains(QStringLiteral("PASS   : TestProgramPaths::%1()").arg(QLatin1String(function))), qPrintable(out));
}

} // namespace

class TestProgramPaths : public QObject
{
    Q_OBJECT
private slots:
    // "@" stands for the temporary folder; a null XDG_DATA_HOME is unset.
    void dataFolderChosen_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("xdgDataHome");
        QTest::addColumn<QString>("dataDir");
        QTest::newRow("writable program folder keeps the data")
            << true << QStringLiteral("@/xdg") << QStringLiteral("@/program");
        QTest::newRow("read-only program folder, XDG_DATA_HOME set")
            << false << QStringLiteral("@/xdg") << QStringLiteral("@/xdg/dorvek");
        QTest::newRow("read-only program folder, XDG_DATA_HOME unset")
            << false << QString() << QStringLiteral("@/home/.local/share/dorvek");
        QTest::newRow("read-only program folder, XDG_DATA_HOME empty")
            << false << QStringLiteral("") << QStringLiteral("@/home/.local/share/dorvek");
        QTest::newRow("read-only program folder, XDG_DATA_HOME relative")
            << false << QStringLiteral("xdg") << QStringLiteral("@/home/.local/share/dorvek");
    }
    void dataFolderChosen()
    {
        QFETCH(bool, writable);
        QFETCH(QString, xdgDataHome);
        QFETCH(QString, dataDir);
        QTemporaryDir root;
        const QString program = root.filePath("program");
        QVERIFY(QDir().mkpath(program));
        QVERIFY(makeFile(program + "/message"));
        QVERIFY(makeFile(program + "/rssstyle.css"));
        EnvGuard home("HOME");
        EnvGuard xdg("XDG_DATA_HOME");
        home.set(root.filePath("home"));
        xdg.set(xdgDataHome.isNull() ? QString() : QString(xdgDataHome).replace('@', root.path()));
        dataDir.replace('@', root.path());

        QStringList asked;
        const ProgramPaths paths = ProgramPaths::forProgramDir(program, [&](const QString& folder) {
            asked << folder;
            return writable;
        });
        QCOMPARE(asked, QStringList { program });
        QCOMPARE(paths.programDir(), program);
        QCOMPARE(paths.dataDir(), dataDir);
        QCOMPARE(paths.settingsFile(), dataDir + "/dorvek.ini");
        QCOMPARE(paths.savesDir(), dataDir + "/saves");
        QCOMPARE(paths.file("saves\\blocknot.sav"), dataDir + "/saves/blocknot.sav");
        // The companion programs and the shipped files stay beside the program.
        QCOMPARE(paths.programFile("message"), program + "/message");
        QCOMPARE(paths.programFile("RSSstyle.css"), program + "/rssstyle.css");

        // The data folder is created on demand, with "saves".
        QVERIFY(paths.ensureSavesDir());
        QVERIFY(QFileInfo(dataDir + "/saves").isDir());
        QVERIFY(QFileInfo::exists(program + "/saves") == writable);
    }

    // Without a check of its own, the folder's permissions decide. Root may
    // write a folder whatever its mode says, so as root (CI) this case runs
    // in a copy of the test program as "nobody".
    void readOnlyFolderOnDisk()
    {
        if (geteuid() == 0) {
            runAsNobody("readOnlyFolderOnDisk");
            return;
        }
        QTemporaryDir root;
        const QString program = root.filePath("program");
        QVERIFY(QDir().mkpath(program));
        EnvGuard xdg("XDG_DATA_HOME");
        xdg.set(root.filePath("xdg"));
        QCOMPARE(ProgramPaths::forProgramDir(program).dataDir(), program);
        QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QString dataDir = ProgramPaths::forProgramDir(program).dataDir();
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(dataDir, root.filePath("xdg/dorvek"));
    }

    // Sounds and help the user adds: the data folder's copy wins, the
    // program folder's serves when the data folder has none.
    void addedFilesLookInBothFolders()
    {
        QTemporaryDir root;
        const ProgramPaths paths(root.filePath("program"), root.filePath("data"));
        QVERIFY(makeFile(root.filePath("program/ringin.wav")));
        QVERIFY(makeFile(root.filePath("program/help.html")));
        QVERIFY(makeFile(root.filePath("data/Help.html")));
        QCOMPARE(paths.addedFile("ringin.wav"), root.filePath("program/ringin.wav"));
        QCOMPARE(paths.addedFile("help.html"), root.filePath("data/Help.html"));
        // Neither has it: the data folder's name, where the user would put it.
        QCOMPARE(paths.addedFile("sound"), root.filePath("data/sound"));

        const ProgramPaths together(root.filePath("program"));
        QCOMPARE(together.addedFile("help.html"), root.filePath("program/help.html"));
    }
};

QTEST_GUILESS_MAIN(TestProgramPaths)
#include "testprogrampaths.moc"
