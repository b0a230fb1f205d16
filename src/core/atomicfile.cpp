#include "core/atomicfile.h"

#include "core/dailybackup.h"
#include "core/importbackup.h"
#include "core/savemessage.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Pieces smaller than this are gathered before they go to the file.
constexpr qsizetype kBuffer = 64 * 1024;

// The path a chain of symbolic links ends at (the path itself when it is no
// link, or when the chain does not end).
QString followLinks(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth) {
        info.setFile(info.symLinkTarget());
        if (!info.isSymLink())
            return info.filePath();
    }
    return info.isSymLink() ? path : info.filePath();
}

} // namespace

AtomicFile::AtomicFile(const QString& path)
    : m_path(path)
    , m_target(followLinks(path))
{
}

AtomicFile::~AtomicFile()
{
    dropTemp();
}

bool AtomicFile::open(OpenMode mode)
{
    if (isOpen() || (mode & ~(WriteOnly | Unbuffered | Truncate)) || !(mode & WriteOnly)) {
        setErrorString(QStringLiteral("неверный режим записи"));
        return false;
    }
    m_failed = false;
    m_buffer.clear();
    m_hash = {};
    const QByteArray target = QFile::encodeName(m_target);
    mode_t permissions = 0666;
    struct stat old
    {
    };
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists) {
        // A file the user made read-only is not replaced behind their back.
        if (::access(target.constData(), W_OK) != 0) {
            setErrorString(systemErrorText(errno));
            return false;
        }
        permissions = old.st_mode & 07777;
    }
    // Where the system can, the new file has no name until it is complete
    // (O_TMPFILE): a kill or a crash before that leaves nothing behind, and
    // nobody sees a half-written file.
    const QByteArray folder = QFile::encodeName(QFileInfo(m_target).absolutePath());
    // It is named later through /proc, which must be there for that.
    m_temp.clear();
    int fd = ::access("/proc/self/fd", X_OK) == 0
        ? ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, permissions)
        : -1;
    if (fd < 0) {
        const QByteArray name = freeTempName();
        if (!name.isEmpty())
            fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (fd < 0) {
            setErrorString(systemErrorText(name.isEmpty() ? EEXIST : errno));
            return false;
        }
        m_temp = QFile::decodeName(name);
    }
    m_fd = fd;
    // The new file keeps the old one's permissions, whatever the umask.
    if (exists)
        ::fchmod(m_fd, permissions);
    QIODevice::open(WriteOnly | Unbuffered);
    return true;
}

QByteArray AtomicFile::freeTempName() const
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const QByteArray target = QFile::encodeName(m_target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = target + '.';
        for (int i = 0; i < 6; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(52)];
        struct stat st
        {
        };
        if (::lstat(name.constData(), &st) != 0 && errno == ENOENT)
            return name;
    }
    return {};
}

qint64 AtomicFile::readData(char*, qint64)
{
    return -1;
}

qint64 AtomicFile::writeData(const char* data, qint64 size)
{
    if (m_failed || m_fd < 0)
        return -1;
    if (m_buffer.size() + size < kBuffer) {
        m_buffer.append(data, size);
        return size;
    }
    if (!m_buffer.isEmpty()) {
        if (!writeOut(m_buffer.constData(), m_buffer.size()))
            return -1;
        m_buffer.clear();
    }
    if (size < kBuffer) {
        m_buffer.append(data, size);
        return size;
    }
    return writeOut(data, size) ? size : -1;
}

bool AtomicFile::writeOut(const char* data, qint64 size)
{
    m_hash.add(QByteArrayView(data, size));
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(errno);
        if (n == 0)
            return fail(ENOSPC);
        data += n;
        size -= n;
    }
    return true;
}

bool AtomicFile::commit()
{
    const bool ok = finish();
    if (ok)
        importbackup::fileSaved(m_target);
    // Closing the device may clear its reason; it is set again after.
    const QString why = errorString();
    QIODevice::close();
    if (!ok)
        setErrorString(why.isEmpty() ? QStringLiteral("файл не открыт для записи") : why);
    return ok;
}

bool AtomicFile::finish()
{
    if (m_failed || m_fd < 0)
        return false;
    if (!m_buffer.isEmpty() && !writeOut(m_buffer.constData(), m_buffer.size()))
        return false;
    m_buffer.clear();
    // Some file systems report a full disk or a lost write only here.
    if (::fdatasync(m_fd) != 0 && errno != EINVAL)
        return fail(errno);
    if (m_temp.isEmpty()) {
        // The complete file gets its temporary name beside the old one; a
        // name taken meanwhile by another save is tried again.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        for (int attempt = 0; m_temp.isEmpty() && attempt < 100; ++attempt) {
            const QByteArray name = freeTempName();
            if (name.isEmpty())
                return fail(EEXIST);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
                m_temp = QFile::decodeName(name);
            else if (errno != EEXIST)
                return fail(errno);
        }
        if (m_temp.isEmpty())
            return fail(EEXIST);
    }
    // What the new file is, noted before it takes the old one's place, so
    // that a watcher looking in between knows it for the program's own.
    struct stat written
    {
    };
    const bool stamped = ::fstat(m_fd, &written) == 0;
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        return fail(errno);
    // The day's first save of a data file keeps the version it replaces.
    DailyBackup::beforeReplace(m_target);
    if (stamped)
        filestamps::noteWriting(m_path, FileStamp::of(written), m_hash.value());
    const bool renamed = ::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_target).constData()) == 0;
    const int renameError = errno;
    if (stamped)
        filestamps::noteWritten(m_path, renamed);
    if (!renamed)
        return fail(renameError);
    m_temp.clear();
    // The rename reaches the disk with its folder; a folder that cannot be
    // synced leaves the file replaced all the same.
    const int dir
        = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void AtomicFile::cancel()
{
    dropTemp();
    m_failed = false;
    QIODevice::close();
}

bool AtomicFile::fail(int error)
{
    // A write that fails leaves the device open, so that the writer's later
    // pieces are refused quietly; commit() then says why.
    setErrorString(systemErrorText(error));
    dropTemp();
    m_failed = true;
    return false;
}

void AtomicFile::dropTemp()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.isEmpty()) {
        ::unlink(QFile::encodeName(m_temp).constData());
        m_temp.clear();
    }
    m_buffer.clear();
}
