#pragma once
// The copy of a data file that an import keeps: before an import changes a
// file, the file as it was is written to "<name>.before-import". The import's
// own save leaves that copy; the next successful save of the file after it
// (the user has gone on working) removes it. Every save reaches this through
// AtomicFile, so no store needs to know about imports.

#include <QString>

namespace importbackup {

// "<path>.before-import" (the backup of a symbolic link lies beside the file
// it points to).
QString backupPath(const QString& path);

// Writes the file at `path` as it is now to its backup (atomically, replacing
// an older backup) and lets the next save of `path` keep it. A missing file
// keeps nothing and is no failure. False with the reason when the copy cannot
// be written; the import should then not go on.
bool keep(const QString& path, QString* error = nullptr);

// A save of `path` has replaced the file: removes its backup unless this is
// the save of the import that kept it. Called by AtomicFile::commit().
void fileSaved(const QString& path);

} // namespace importbackup
