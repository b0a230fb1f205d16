#include "core/programpaths.h"

#include "core/textfile.h"

#include <QDir>

ProgramPaths::ProgramPaths(QString programDir)
    : m_dir(QDir::cleanPath(std::move(programDir)))
{
}

QString ProgramPaths::file(const QString& relativeName) const
{
    return resolveProgramPath(m_dir, relativeName);
}

bool ProgramPaths::ensureSavesDir() const
{
    const QString dir = savesDir();
    if (QDir(dir).exists())
        return true;
    return QDir().mkdir(dir);
}
