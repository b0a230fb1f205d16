#pragma once
// Where the program's files are: the folder of the executable ("program
// folder"), "saves" below it, and the names of the files in both.

#include <QString>

class ProgramPaths
{
public:
    explicit ProgramPaths(QString programDir);

    const QString& programDir() const { return m_dir; }
    // program folder + a relative name ("/" or "\" inside), matched on disk
    // without regard to case.
    QString file(const QString& relativeName) const;
    QString savesDir() const { return file(QStringLiteral("saves")); }
    QString settingsFile() const { return file(QStringLiteral("dorvek.ini")); }
    // Creates "saves" when missing; false when it could not be created.
    bool ensureSavesDir() const;

private:
    QString m_dir;
};
