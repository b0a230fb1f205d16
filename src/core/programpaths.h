#pragma once
// Where the program's files are. Two folders: the program folder (the
// executable's folder, with the companion programs and the files shipped
// beside them) and the data folder (the settings file "dorvek.ini",
// "saves" and everything the user keeps). The data folder is the program
// folder whenever that folder may be written; a program folder the user
// cannot write (a system-wide install) keeps the data in the user's own
// data folder instead, "$XDG_DATA_HOME/dorvek".

#include <QString>

#include <functional>

class ProgramPaths
{
public:
    // Whether a folder may be written by this process.
    using WritableCheck = std::function<bool(const QString& folder)>;

    // Program and data in one folder.
    explicit ProgramPaths(QString programDir);
    explicit ProgramPaths(QString programDir, QString dataDir);

    // The folders of a program started from programDir (see above).
    static ProgramPaths forProgramDir(const QString& programDir, const WritableCheck& writable = {});
    // "dorvek" in $XDG_DATA_HOME, or in ~/.local/share when that variable
    // is unset or not an absolute path.
    static QString userDataDir();

    const QString& programDir() const { return m_dir; }
    const QString& dataDir() const { return m_data; }
    // data folder + a relative name ("/" or "\" inside), matched on disk
    // without regard to case.
    QString file(const QString& relativeName) const;
    // The same below the program folder: companion programs, shipped files.
    QString programFile(const QString& relativeName) const;
    // A file the user may add beside the program (sounds, help): the data
    // folder's when it is there, otherwise the program folder's when that
    // one is; the data folder's name when neither is.
    QString addedFile(const QString& relativeName) const;
    QString savesDir() const { return file(QStringLiteral("saves")); }
    QString settingsFile() const { return file(QStringLiteral("dorvek.ini")); }
    // Creates the data folder and its "saves" when missing; false when
    // they could not be created.
    bool ensureSavesDir() const;

private:
    QString m_dir;
    QString m_data;
};
