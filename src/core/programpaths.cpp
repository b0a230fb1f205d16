/*
 * Resolves the program's two folders and the names inside them. forProgramDir() picks the data
 * folder with a write check. file() and programFile() resolve names below the data folder or the
 * program folder through resolveProgramPath. addedFile() falls back from one folder to the other.
 * Both stored folders are cleaned once, in the constructors.
 */
#include "core/programpaths.h"

#include "core/textfile.h"

#include <QDir>
#include <QFileInfo>

ProgramPaths::ProgramPaths(QString programDir)
    : m_dir(QDir::cleanPath(std::move(programDir)))
    , m_data(m_dir)
{
}

ProgramPaths::ProgramPaths(QString programDir, QString dataDir)
    : m_dir(QDir::cleanPath(std::move(programDir)))
    , m_data(QDir::cleanPath(std::move(dataDir)))
{
}

ProgramPaths ProgramPaths::forProgramDir(const QString& programDir, const WritableCheck& writable)
{
    // Without a supplied check, the folder's own write permission decides; a supplied check
    // replaces that test entirely.
    const bool mayWrite = writable ? writable(programDir) : QFileInfo(programDir).isWritable();
    return mayWrite ? ProgramPaths(programDir) : ProgramPaths(programDir, userDataDir());
}

QString ProgramPaths::userDataDir()
{
    // The base directory specification ignores a relative value.
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/dorvek"));
}

QString ProgramPaths::file(const QString& relativeName) const
{
    return resolveProgramPath(m_data, relativeName);
}

QString ProgramPaths::programFile(const QString& relativeName) const
{
    return resolveProgramPath(m_dir, relativeName);
}

QString ProgramPaths::addedFile(const QString& relativeName) const
{
    const QString own = file(relativeName);
    // When both folders are one, or the data folder already has the file, looking in the program
    // folder gives nothing new.
    if (m_data == m_dir || QFileInfo::exists(own))
        return own;
    const QString shipped = programFile(relativeName);
    // When neither file exists, the data folder's name is returned, so a later write goes there.
    return QFileInfo::exists(shipped) ? shipped : own;
}

bool ProgramPaths::ensureSavesDir() const
{
    const QString dir = savesDir();
    if (QDir(dir).exists())
        return true;
    // mkpath also creates a missing data folder above "saves".
    return QDir().mkpath(dir);
}
