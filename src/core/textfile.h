#pragma once
// Text files of the organizer: Windows-1251, lines ended by CR LF.
//
// Every store reads and writes through these helpers, so that
//  - the code page is converted in one place, losslessly: the one byte that
//    Windows-1251 leaves undefined (0x98) is carried through a private-use
//    character and written back as the same byte;
//  - a line ends at LF, a CR before it is dropped (bare LF counts too);
//  - names relative to the program folder may use "/" or "\" and are matched
//    without regard to case against what is on disk;
//  - a file is replaced whole through a temporary file and a rename, so a
//    crash during a save never leaves it truncated.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QIODevice;

namespace text1251 {

// One character per byte, through a table built once from the codec.
QString decode(QByteArrayView bytes);
QByteArray encode(const QString& text);
// Appends the text's bytes to out (what encode() gives, without a copy).
// A character the code page has no byte for is written as "?".
void appendEncoded(QByteArray& out, QStringView text);
// The characters of the text that the code page has no byte for, each once,
// in order of appearance, at most `most` of them.
QStringList unencodable(QStringView text, int most = 10);

// The decoded lines of the bytes (LF ends a line, a CR just before it is
// dropped). A last line without an end counts; no bytes give no lines.
QStringList splitLines(QByteArrayView bytes);
// Each line followed by CR LF. afterLine, when given, runs after each line
// (progress of a long file).
QByteArray joinLines(const QStringList& lines, const std::function<void()>& afterLine = {});

} // namespace text1251

// The line ends of a stretch of bytes, counted without decoding it (16 bytes
// at a time where the processor can).
struct LineEnds
{
    qsizetype lineFeeds = 0; // LF bytes
    qsizetype lines = 0; // lines, a last one without its end included
    bool allCrLf = true; // every line ends with CR LF (true of no bytes)
};
LineEnds countLineEnds(QByteArrayView bytes);

// Joins a program folder and a relative name ("saves/blocknot.sav",
// "saves\\prazdnik.sav"). Each part of the name that already exists on disk
// under another case is taken with its own case; the rest stays as given.
QString resolveProgramPath(const QString& programDir, const QString& relativeName);

// True when path names a regular file (a symbolic link to one counts). Any
// other thing under a data file's name (a pipe, a device, a folder) counts
// as missing when read and is never replaced by a save.
bool isRegularFile(const QString& path);
// Reads a whole file. False (and nothing read) when it cannot be opened or
// read or is no regular file, with the reason for the user in *error when
// given (readErrorText() of savemessage.h: Russian, the system's words after).
bool readFileBytes(const QString& path, QByteArray* bytes, QString* error = nullptr);
// A file's bytes, read once and shared by every copy. A large file is mapped
// into memory instead of copied: its bytes come from the system's file cache
// as they are looked at, which costs a fraction of copying them into fresh
// memory. The file stays open while a copy exists. Saves replace a file
// through a new file and a rename, which leaves a map as it was; a program
// that rewrites the file in place changes the bytes under it, so a holder of
// a large file asks unchanged() before it looks at bytes it kept.
class FileBytes
{
public:
    // Files from this size on are mapped.
    static constexpr qint64 kMapFrom = 256 * 1024;

    // Reads or maps the file; false (no bytes) when it cannot be read, with
    // the reason in *error when given.
    bool load(const QString& path, QString* error = nullptr);
    // The bytes, sharing them (no copy); they stay valid while this object
    // or a copy of it exists.
    QByteArray bytes() const;
    bool isMapped() const;
    // False when the file was rewritten in place since it was loaded (its
    // size or time changed): the bytes of a map can no longer be trusted.
    bool unchanged() const;

private:
    struct Data;
    std::shared_ptr<const Data> m_d;
};

// Reads the lines of a Windows-1251 file; false when it cannot be read (the
// reason in *error when given).
bool readTextLines(const QString& path, QStringList* lines, QString* error = nullptr);

// Replaces the file with the bytes through a temporary file and a rename.
// On any failure the old file stays as it was and false is returned
// (the reason in *error when given).
bool saveTextFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The same with the bytes written piece by piece by `fill` (false from it,
// or a failed write, keeps the old file). A large file takes a tenth of a
// second and more (the data flushed to the disk): a window runs it on a
// worker thread (core/backgroundjob.h).
bool saveFileWith(const QString& path, const std::function<bool(QIODevice&)>& fill, QString* error = nullptr);
// saveTextFile() of the lines, each ended by CR LF, in Windows-1251.
bool writeTextLines(const QString& path, const QStringList& lines, QString* error = nullptr);
// Removes from dir the temporary files of saves that were cut off (the
// program killed after the new file got its temporary name and before it
// replaced the old one). The save names them as the atomic save file does:
// the file's name, a dot and six letters (A-Z, a-z), beside the file it
// replaces. Only those beside an existing data file of the program ("*.sav",
// "*.ini", "*.msg") are removed. Returns how many were removed.
int removeStaleSaveTemps(const QString& dir);

// Adds the lines to the end of the file (created when missing). The old
// content is copied into the new file, so the append is atomic as well.
bool appendTextLines(const QString& path, const QStringList& lines, QString* error = nullptr);
