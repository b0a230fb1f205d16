/*
 * Builds FileStamps from stat results and keeps, per absolute cleaned path, a process-wide table
 * of the last stamp and hash the program read or wrote, guarded by one mutex. A save first records
 * its new file as pending with noteWriting, then settles it with noteWritten. check compares the
 * disk against the recorded stamp or the pending one, and reads and hashes the file only when the
 * size matches and a hash is known. ContentHash consumes bytes in 8-byte words and buffers a
 * partial word across add() calls, so where the input is cut does not change the result.
 */
#include "core/filestamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <cstring>
#include <sys/stat.h>

FileStamp FileStamp::of(const struct stat& st)
{
    FileStamp s;
    s.kind = S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    s.size = qint64(st.st_size);
    // Nanoseconds since the epoch from the POSIX timespec, so two writes within one second still
    // differ where the filesystem keeps sub-second times.
    s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

FileStamp FileStamp::onDisk(const QString& path)
{
    struct stat st
    {
    };
    // Any stat failure, not only a missing path, yields the default stamp, whose kind is Missing.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return of(st);
}

namespace {

constexpr quint64 kMul1 = 0x9FB21C651E98DF25ull;
constexpr quint64 kMul2 = 0xC2B2AE3D27D4EB4Full;

inline quint64 rotl(quint64 v, int r)
{
    return (v << r) | (v >> (64 - r));
}

inline quint64 mixWord(quint64 state, quint64 word)
{
    return rotl(state ^ (word * kMul1), 29) * kMul2;
}

} // namespace

void ContentHash::add(QByteArrayView bytes)
{
    const char* d = bytes.data();
    qsizetype n = bytes.size();
    m_length += quint64(n);
    // Example: with a 5-byte tail, an add of 10 bytes takes 3 to finish the word and mixes it,
    // mixes no more words (7 left is under 8), and keeps those 7 as the new tail.
    if (m_tailSize > 0) {
        const int take = int(std::min<qsizetype>(n, 8 - m_tailSize));
        std::memcpy(m_tail + m_tailSize, d, size_t(take));
        m_tailSize += take;
        d += take;
        n -= take;
        // The piece was too short to complete the word, so its bytes stay buffered and nothing is
        // mixed yet.
        if (m_tailSize < 8)
            return;
        quint64 w;
        std::memcpy(&w, m_tail, 8);
        m_state = mixWord(m_state, w);
        m_tailSize = 0;
    }
    quint64 s = m_state;
    for (; n >= 8; d += 8, n -= 8) {
        quint64 w;
        std::memcpy(&w, d, 8);
        s = mixWord(s, w);
    }
    m_state = s;
    // At most 7 bytes remain here.
    std::memcpy(m_tail, d, size_t(n));
    m_tailSize = int(n);
}

quint64 ContentHash::value() const
{
    quint64 s = m_state;
    // A partial final word is padded with zero bytes; value() leaves the object unchanged, so
    // add() may continue afterwards.
    if (m_tailSize > 0) {
        quint64 w = 0;
        std::memcpy(&w, m_tail, size_t(m_tailSize));
        s = mixWord(s, w);
    }
    // Mixing in the total length separates inputs that differ only by trailing zero bytes, such as
    // "ab" and "ab\0", which the zero padding alone would make equal.
    s ^= m_length;
    s ^= s >> 33;
    s *= 0xFF51AFD7ED558CCDull;
    s ^= s >> 33;
    s *= 0xC4CEB9FE1A85EC53ull;
    s ^= s >> 33;
    return s;
}

quint64 contentHash(QByteArrayView bytes)
{
    ContentHash h;
    h.add(bytes);
    return h.value();
}

namespace filestamps {

namespace {

struct Known
{
    FileStamp stamp;
    std::optional<quint64> hash;
    // A save under way: its new file, not in place yet.
    std::optional<FileStamp> pending;
    quint64 pendingHash = 0;
};

QMutex& lock()
{
    static QMutex m;
    return m;
}

QHash<QString, Known>& table()
{
    static QHash<QString, Known> t;
    return t;
}

QString key(const QString& path)
{
    // Relative paths and "." or ".." segments map to one key, so a file named two ways shares one
    // entry; links are not resolved here.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

void noteRead(const QString& path, const FileStamp& stamp, std::optional<quint64> hash)
{
    QMutexLocker guard(&lock());
    // operator[] creates the entry on first use; a later read replaces stamp and hash but leaves
    // any pending save untouched.
    Known& k = table()[key(path)];
    k.stamp = stamp;
    k.hash = hash;
}

void noteWriting(const QString& path, const FileStamp& stamp, quint64 hash)
{
    QMutexLocker guard(&lock());
    Known& k = table()[key(path)];
    k.pending = stamp;
    k.pendingHash = hash;
}

void noteWritten(const QString& path, bool replaced)
{
    QMutexLocker guard(&lock());
    const auto it = table().find(key(path));
    // There is nothing to settle unless noteWriting came first for this path.
    if (it == table().end() || !it->pending)
        return;
    if (replaced) {
        // The pending stamp becomes the known one only when the save took the file's place; a
        // failed save keeps the old record.
        it->stamp = *it->pending;
        it->hash = it->pendingHash;
    }
    it->pending.reset();
}

void accept(const QString& path)
{
    // With no hash, a later check that finds a new stamp reports Changed without reading the
    // bytes.
    noteRead(path, FileStamp::onDisk(path), std::nullopt);
}

DiskChange check(const QString& path)
{
    const FileStamp disk = FileStamp::onDisk(path);
    // The entry is copied under the lock, so the slow file read below runs without holding it.
    std::optional<Known> known;
    {
        QMutexLocker guard(&lock());
        const auto it = table().constFind(key(path));
        if (it != table().cend())
            known = *it;
    }
    const FileStamp was = known ? known->stamp : FileStamp();
    if (disk.kind == FileStamp::Kind::Missing)
        return was.kind == FileStamp::Kind::Missing ? DiskChange::None : DiskChange::Deleted;
    if (disk.kind == FileStamp::Kind::Other)
        return was.kind == FileStamp::Kind::Other ? DiskChange::None : DiskChange::NotAFile;
    // An unknown file, or one recorded as missing or not regular, counts as changed once a regular
    // file is there.
    if (!known || was.kind != FileStamp::Kind::Regular)
        return DiskChange::Changed;
    // Matching the pending stamp covers a watcher that looks after the new file is in place but
    // before noteWritten.
    if (disk == was || (known->pending && disk == *known->pending))
        return DiskChange::None;
    // A new time or a new file with as many bytes: the bytes decide.
    if (!known->hash || disk.size != was.size)
        return DiskChange::Changed;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return DiskChange::Changed;
    ContentHash h;
    qint64 total = 0;
    QByteArray piece(1 << 16, Qt::Uninitialized);
    for (qint64 got; (got = f.read(piece.data(), piece.size())) > 0;) {
        h.add(QByteArrayView(piece.constData(), got));
        total += got;
    }
    // A short or long read, for example of a file growing while it is read, counts as a change.
    if (total != disk.size || h.value() != *known->hash)
        return DiskChange::Changed;
    // Same bytes under a new stamp: the new stamp is stored with the known hash, so the next check
    // matches without hashing again.
    noteRead(path, disk, known->hash);
    return DiskChange::None;
}

} // namespace filestamps
