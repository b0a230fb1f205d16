#pragma once
// A file replaced whole or not at all: the bytes go into a new file beside
// it, which takes the old file's place by a rename only when every byte was
// written and reached the disk. The new file has no name while it is written
// where the system allows (O_TMPFILE); it is named "<name>.XXXXXX" (six
// letters) just before the rename, or from the start where it must be.
//
// Every step is checked: each write, the last buffered piece, the flush to
// the disk and the close. A full disk, a quota, a file size limit or an
// input/output error anywhere leaves the old file untouched and the new one
// removed; errorString() says why, in the system's words. (QSaveFile, which
// this replaces, takes a failed write of its last buffered piece inside
// commit() for success and renames a cut file over the old one.)

#include "core/filestamp.h"

#include <QIODevice>
#include <QString>

class AtomicFile : public QIODevice
{
public:
    // A symbolic link is followed: the file it points to is replaced and
    // the link stays.
    explicit AtomicFile(const QString& path);
    ~AtomicFile() override; // discards an uncommitted file

    // Creates the new file for writing (the mode must be WriteOnly). False
    // (with errorString()) when the folder cannot be written or the old file
    // may not be written.
    bool open(OpenMode mode = WriteOnly) override;
    // Writes what is buffered, syncs and renames the new file over the old
    // one. False when any step failed, at any time since open(): the old file
    // stays as it was and the new one is removed.
    bool commit();
    // Drops the new file; the old one stays.
    void cancel();

    // The file that commit() replaces (links followed).
    QString target() const { return m_target; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool finish();
    bool fail(int error);
    bool writeOut(const char* data, qint64 size);
    QByteArray freeTempName() const;
    void dropTemp();

    QString m_path; // as given
    QString m_target;
    QString m_temp;
    ContentHash m_hash; // of the bytes written
    QByteArray m_buffer;
    int m_fd = -1;
    bool m_failed = false;
};
