/*
 * Wraps a QLockFile on "dorvek.lock" in the data folder. lock() tries it without waiting and sorts
 * the outcome into held here, held by another live process, or not creatable. inUse() probes with
 * a temporary lock that is released again when the probe goes out of scope.
 */
#include "core/folderlock.h"

#include <QDir>
#include <QLockFile>

namespace {

QString describeHolder(const QLockFile& lock)
{
    qint64 pid = 0;
    QString host;
    QString program;
    if (!lock.getLockInfo(&pid, &host, &program))
        return QStringLiteral("неизвестный процесс");
    // Only the process id and host go into the message; the program name read from the lock is not
    // used.
    return QStringLiteral("процесс %1 на «%2»").arg(pid).arg(host);
}

} // namespace

FolderLock::FolderLock(const QString& dataDir)
    : m_lock(std::make_unique<QLockFile>(lockPath(dataDir)))
{
    // Only a holder that is gone frees the folder, however long the
    // organizer has been running.
    m_lock->setStaleLockTime(0);
}

FolderLock::~FolderLock() = default;

QString FolderLock::lockPath(const QString& dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("dorvek.lock"));
}

bool FolderLock::inUse(const QString& dataDir, QString* holder)
{
    FolderLock probe(dataDir);
    if (probe.lock() != Result::Held)
        return false; // released again when the probe goes
    if (holder)
        *holder = probe.holder();
    return true;
}

FolderLock::Result FolderLock::lock()
{
    // Calling lock() again while holding the lock reports Locked instead of failing.
    if (m_lock->isLocked())
        return Result::Locked;
    if (m_lock->tryLock(0))
        return Result::Locked;
    // Any other error, such as missing permission, ends as Failed, with the file's native path in
    // the message.
    if (m_lock->error() == QLockFile::LockFailedError) {
        m_holder = describeHolder(*m_lock);
        return Result::Held;
    }
    m_error = QStringLiteral("не удалось создать %1").arg(QDir::toNativeSeparators(m_lock->fileName()));
    return Result::Failed;
}

bool FolderLock::isLocked() const
{
    return m_lock->isLocked();
}
