/*
 * Starts the opener with posix_spawn and follows each child until it ends without blocking the
 * event loop. open() spawns and hands the child to watch(), which follows it through a pidfd and a
 * socket notifier or, where the kernel gives none, a shared 250 ms timer. Either way reapEnded()
 * collects every ended child with a non-blocking waitpid and sends failed() for each whose wait
 * status endReason turns into a message.
 */
#include "desktop/shellopener.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace {

// A handle that becomes readable when the process ends; -1 where the
// kernel has none (before Linux 5.3).
int processHandle(pid_t pid)
{
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    Q_UNUSED(pid);
    return -1;
#endif
}

} // namespace

ShellOpener::ShellOpener(QString program, QObject* parent)
    : QObject(parent)
    , m_program(std::move(program))
{
}

ShellOpener::~ShellOpener()
{
    // Children still running are left running; only their handles are closed, and the notifiers go
    // as this object's children.
    for (const Child& c : std::as_const(m_children))
        if (c.pidfd >= 0)
            ::close(c.pidfd);
}

QString ShellOpener::endReason(const QString& program, int status)
{
    const QString name = QFileInfo(program).fileName();
    // A killed opener reports its signal number, e.g. SIGKILL as "сигнал 9".
    if (WIFSIGNALED(status))
        return QStringLiteral("Программа %1 прервана (сигнал %2)").arg(name).arg(WTERMSIG(status));
    // Exit code 0, and any status that is neither an exit nor a signal, count as success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 0)
        return QString();
    // The exit codes xdg-open documents.
    const int code = WEXITSTATUS(status);
    QString text;
    switch (code) {
    case 2:
        text = QStringLiteral("Файл не найден");
        break;
    case 3:
        text = QStringLiteral("Не найдена программа, которая его открывает");
        break;
    case 4:
        text = QStringLiteral("Программа, которая его открывает, сообщила об ошибке");
        break;
    default:
        text = QStringLiteral("Программа %1 завершилась с ошибкой").arg(name);
        break;
    }
    // Exit 3 gives "Не найдена программа, которая его открывает (xdg-open, код 3)".
    return QStringLiteral("%1 (%2, код %3)").arg(text, name).arg(code);
}

bool ShellOpener::open(const QString& target, const QString& argument)
{
    // An empty result means the name is not in PATH; this is reported through failed() before any
    // spawn.
    const QString path = QFileInfo(m_program).isAbsolute() ? m_program : QStandardPaths::findExecutable(m_program);
    if (path.isEmpty()) {
        emit failed(target, QStringLiteral("Не найдена программа %1, которая открывает ссылки и файлы").arg(m_program));
        return false;
    }
    const QByteArray program = QFile::encodeName(path);
    const QByteArray arg = QFile::encodeName(argument);
    // argv points into program and arg, which stay alive until posix_spawn returns.
    char* argv[] = { const_cast<char*>(program.constData()), const_cast<char*>(arg.constData()), nullptr };

    // Default signals and an empty mask for the opener, no input from here.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // These five return to default handling in the child, whatever this process set for them.
    for (int s : { SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD })
        sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener reads its input from /dev/null, not from this program's.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns its error number instead of setting errno; on failure there is no child
    // to watch.
    const int error = ::posix_spawn(&pid, program.constData(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (error != 0) {
        emit failed(target, QStringLiteral("Не удалось запустить %1 (%2)").arg(path, qt_error_string(error)));
        return false;
    }
    Child child;
    child.pid = pid;
    child.target = target;
    watch(std::move(child));
    return true;
}

void ShellOpener::watch(Child child)
{
    child.pidfd = processHandle(child.pid);
    if (child.pidfd >= 0) {
        // The pidfd becomes readable when the process ends, which runs reapEnded.
        child.notifier = new QSocketNotifier(child.pidfd, QSocketNotifier::Read, this);
        connect(child.notifier, &QSocketNotifier::activated, this, &ShellOpener::reapEnded);
    } else {
        if (!m_poll) {
            m_poll = new QTimer(this);
            m_poll->setInterval(250);
            connect(m_poll, &QTimer::timeout, this, &ShellOpener::reapEnded);
        }
        // One timer serves every child that has no handle.
        m_poll->start();
    }
    m_children.append(std::move(child));
}

void ShellOpener::reapEnded()
{
    QList<std::pair<QString, QString>> failures; // target, reason
    // The index advances only past a running child; removeAt brings the next one to the same
    // index.
    for (qsizetype i = 0; i < m_children.size();) {
        Child& c = m_children[i];
        int status = 0;
        pid_t got = -1;
        do
            got = ::waitpid(c.pid, &status, WNOHANG);
        while (got < 0 && errno == EINTR);
        // Zero under WNOHANG: still running.
        if (got == 0) {
            ++i;
            continue;
        }
        // Ended (or, got < 0, no longer ours to ask about).
        if (got == c.pid) {
            const QString reason = endReason(m_program, status);
            if (!reason.isEmpty())
                failures.append({ c.target, reason });
        }
        if (c.notifier) {
            // Disabled before its pidfd is closed below, so it cannot fire again before
            // deleteLater takes it.
            c.notifier->setEnabled(false);
            c.notifier->deleteLater();
        }
        if (c.pidfd >= 0)
            ::close(c.pidfd);
        m_children.removeAt(i);
    }
    // The timer stops once every remaining child has a pidfd, including when none remain.
    if (m_poll && std::none_of(m_children.cbegin(), m_children.cend(), [](const Child& c) { return c.pidfd < 0; }))
        m_poll->stop();
    // Sent after the loop, so a slot that calls open() does not change m_children while it is
    // being walked.
    for (const auto& [target, reason] : std::as_const(failures))
        emit failed(target, reason);
}
