#pragma once
// What the program last read from or wrote to each data file: its size, its
// modification time, the file itself (device and inode) and, where the bytes
// were at hand, a 64-bit hash of them. A file that another program changed
// behind the organizer (a synchronised folder, an editor) is told from one
// that only got a new time with the same bytes.
//
// Every read through readFileBytes() or FileBytes and every save through
// AtomicFile notes its file here, so no store keeps the record itself. A
// save notes the new file before it takes the old one's place (its stamp
// from the open file, its hash from the bytes written), so that a watcher
// that looks in between does not take the program's own save for a change.
// Safe to call from any thread.

#include <QByteArrayView>
#include <QString>
#include <optional>

struct stat;

// A file as the system describes it (links followed).
struct FileStamp
{
    enum class Kind { Missing, Regular, Other }; // Other: a folder, a pipe ...
    Kind kind = Kind::Missing;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;

    static FileStamp of(const struct stat& st);
    static FileStamp onDisk(const QString& path);
    bool operator==(const FileStamp&) const = default;
};

// A fast 64-bit hash of bytes given in pieces of any size: the same bytes
// give the same value however they were cut. Not for storing: the value
// may differ between versions of the program.
class ContentHash
{
public:
    void add(QByteArrayView bytes);
    quint64 value() const;

private:
    quint64 m_state = 0x9E3779B97F4A7C15ull;
    quint64 m_length = 0;
    unsigned char m_tail[8] {};
    int m_tailSize = 0;
};
quint64 contentHash(QByteArrayView bytes);

namespace filestamps {

// How the file on disk stands against what the program last read or wrote.
enum class DiskChange {
    None, // as the program left it (or the same bytes under a new time)
    Changed, // other bytes, or a file where there was none
    Deleted, // gone
    NotAFile, // a folder or another thing under the name
};

// The program has read the file (hash: of the bytes read, when they were at
// hand).
void noteRead(const QString& path, const FileStamp& stamp, std::optional<quint64> hash);
// A save is about to put a new file with this stamp and hash in place.
void noteWriting(const QString& path, const FileStamp& stamp, quint64 hash);
// The save of noteWriting() ended: replaced the file or left it as it was.
void noteWritten(const QString& path, bool replaced);
// Takes the file as it is on disk now for the program's own (after the user
// was told of a change the program keeps no copy of).
void accept(const QString& path);

// Compares the file on disk with what the program last read or wrote. A
// file with a new stamp, the same size and a known hash is read and hashed:
// equal bytes count as no change (and the new stamp is taken). A file the
// program never read is a change once it is there.
DiskChange check(const QString& path);

} // namespace filestamps
