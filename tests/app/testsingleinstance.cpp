// One organizer per data folder: the name every spelling of a folder
// shares, a second start that finds the first and asks for its window, and
// starts after a crash that find nothing in their way.
#include "app/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// claim() of a later start, run on a thread of its own while this one's
// event loop lets the running organizer answer.
SingleInstance::Claim claimFromAnotherStart(const QString& programDir, const QString& runtimeDir)
{
    std::atomic<int> result { -1 };
    std::unique_ptr<QThread> thread(QThread::create([&] {
        SingleInstance later(programDir, runtimeDir);
        result = int(later.claim(3000));
    }));
    thread->start();
    while (!thread->wait(10))
        QCoreApplication::processEvents();
    return SingleInstance::Claim(result.load());
}

// What `kill -9` leaves of a running organizer: a socket file nobody
// listens on.
bool leaveDeadSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof addr.sun_path)
        return false;
    memcpy(addr.sun_path, name.constData(), size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd, 1) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

// What a start killed in the middle of its claim leaves: the lock file of
// a process that is gone.
bool leaveDeadLock(const QString& path)
{
    const pid_t child = ::fork();
    if (child == 0) {
        QLockFile lock(path);
        ::_exit(lock.tryLock(0) ? 0 : 1); // no unlock: as if killed
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0
        && QFileInfo::exists(path);
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT
    QTemporaryDir m_runtime;

private slots:
    void everySpellingOfAFolderSharesTheName()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("bin/sub"));
        QVERIFY(QDir(root.path()).mkpath("other"));
        const QString bin = root.filePath("bin");
        QVERIFY(QFile::link(bin, root.filePath("link")));
        const QString runtime = m_runtime.path();
        const QString name = SingleInstance::socketPath(bin, runtime);
        QCOMPARE(QFileInfo(name).absolutePath(), QFileInfo(runtime).absoluteFilePath());
        QVERIFY(QFile::encodeName(name).size() < 100);
        for (const QString& spelling :
            { bin + "/", root.filePath("bin/sub/.."), root.filePath("link"), root.filePath("other/../bin") })
            QCOMPARE(SingleInstance::socketPath(spelling, runtime), name);
        QVERIFY(SingleInstance::socketPath(root.filePath("other"), runtime) != name);
        QVERIFY(SingleInstance::socketPath(bin, root.path()) != name); // another user's runtime folder
    }

    void aLaterStartAsksTheRunningOneAndEnds()
    {
        QTemporaryDir program;
        SingleInstance first(program.path(), m_runtime.path());
        QCOMPARE(first.claim(), SingleInstance::Claim::Claimed);
        QSignalSpy asked(&first, &SingleInstance::activationRequested);
        for (int start = 1; start <= 2; ++start) {
            QCOMPARE(claimFromAnotherStart(program.path(), m_runtime.path()), SingleInstance::Claim::AlreadyRunning);
            QTRY_COMPARE(asked.count(), start);
        }
        // Another folder is another organizer.
        QTemporaryDir otherProgram;
        SingleInstance other(otherProgram.path(), m_runtime.path());
        QCOMPARE(other.claim(), SingleInstance::Claim::Claimed);
        QCOMPARE(asked.count(), 2);
    }

    void aClosedOrganizerFreesTheFolder()
    {
        QTemporaryDir program;
        {
            SingleInstance first(program.path(), m_runtime.path());
            QCOMPARE(first.claim(), SingleInstance::Claim::Claimed);
        }
        QVERIFY(!FolderLock::inUse(program.path()));
        SingleInstance next(program.path(), m_runtime.path());
        QCOMPARE(next.claim(), SingleInstance::Claim::Claimed);
        QCOMPARE(claimFromAnotherStart(program.path(), m_runtime.path()), SingleInstance::Claim::AlreadyRunning);
    }

    // Starts that look for each other in different runtime folders (one
    // from a terminal without one, another user of a shared folder) meet at
    // the data folder's lock: the later one stays out and says why.
    void aStartWithAnotherRuntimeFolderStaysOut()
    {
        QTemporaryDir program;
        QTemporaryDir otherRuntime;
        SingleInstance first(program.path(), m_runtime.path());
        QCOMPARE(first.claim(), SingleInstance::Claim::Claimed);
        SingleInstance later(program.path(), otherRuntime.path());
        QCOMPARE(later.claim(1000), SingleInstance::Claim::HeldElsewhere);
        QVERIFY2(later.errorString().contains(QString::number(QCoreApplication::applicationPid())),
            qPrintable(later.errorString()));
        QVERIFY(FolderLock::inUse(program.path()));
    }

    void aCrashLeavesNothingInTheWay_data()
    {
        QTest::addColumn<bool>("deadSocket");
        QTest::addColumn<bool>("deadLock");
        QTest::addColumn<bool>("deadFolderLock");
        QTest::newRow("organizer killed") << true << false << true;
        QTest::newRow("start killed while claiming") << false << true << false;
        QTest::newRow("both") << true << true << true;
    }
    void aCrashLeavesNothingInTheWay()
    {
        QFETCH(bool, deadSocket);
        QFETCH(bool, deadLock);
        QFETCH(bool, deadFolderLock);
        QTemporaryDir program;
        const QString path = SingleInstance::socketPath(program.path(), m_runtime.path());
        if (deadSocket)
            QVERIFY(leaveDeadSocket(path));
        if (deadLock)
            QVERIFY(leaveDeadLock(path + ".lock"));
        if (deadFolderLock)
            QVERIFY(leaveDeadLock(FolderLock::lockPath(program.path())));
        SingleInstance next(program.path(), m_runtime.path());
        QCOMPARE(next.claim(2000), SingleInstance::Claim::Claimed);
        QSignalSpy asked(&next, &SingleInstance::activationRequested);
        QCOMPARE(claimFromAnotherStart(program.path(), m_runtime.path()), SingleInstance::Claim::AlreadyRunning);
        QTRY_COMPARE(asked.count(), 1);
    }

    void aStrangerOnTheSocketIsNotARequest()
    {
        QTemporaryDir program;
        SingleInstance first(program.path(), m_runtime.path());
        QCOMPARE(first.claim(), SingleInstance::Claim::Claimed);
        QSignalSpy asked(&first, &SingleInstance::activationRequested);
        QLocalSocket stranger;
        stranger.connectToServer(first.path());
        QVERIFY(stranger.waitForConnected(1000));
        stranger.write(QByteArray(1000, 'x') + "show\n");
        stranger.flush();
        QTRY_COMPARE(stranger.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(asked.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "testsingleinstance.moc"
