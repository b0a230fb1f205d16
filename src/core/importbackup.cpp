/*
 * Keeps a copy of a file before an import overwrites it, and drops that copy once a later save
 * replaces the file. keep() writes the copy and then marks the file's key in a shared, locked set.
 * fileSaved() spends that mark on the next save, or removes the backup when there is none. The
 * mark only protects the backup if keep() runs before the import's own save.
 */
#include "core/importbackup.h"

#include "core/atomicfile.h"
#include "core/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

namespace {

QMutex g_lock;
QSet<QString> g_kept; // files whose next save is the import's own

// One spelling per file: symbolic links followed, as AtomicFile does.
QString fileKey(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // A file that does not exist has no canonical path, so the absolute path is used instead, and
    // keep() and fileSaved() still agree on one key.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

namespace importbackup {

QString backupPath(const QString& path)
{
    return path + QStringLiteral(".before-import");
}

bool keep(const QString& path, QString* error)
{
    if (!isRegularFile(path))
        return true;
    QByteArray bytes;
    if (!readFileBytes(path, &bytes, error))
        return false;
    AtomicFile copy(backupPath(fileKey(path)));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit()) {
        if (error)
            *error = copy.errorString();
        return false;
    }
    const QMutexLocker hold(&g_lock);
    // The mark is set only after the copy was committed, so a failed copy leaves no mark behind.
    g_kept.insert(fileKey(path));
    return true;
}

void fileSaved(const QString& path)
{
    if (path.endsWith(QStringLiteral(".before-import")))
        return;
    const QString key = fileKey(path);
    {
        const QMutexLocker hold(&g_lock);
        // The removal succeeds only for a key that keep() marked, so a mark saves the backup from
        // exactly one save.
        if (g_kept.remove(key))
            return;
    }
    const QString backup = backupPath(key);
    if (QFileInfo::exists(backup))
        QFile::remove(backup);
}

} // namespace importbackup
