/*
 * Window-free helpers for the digit clock: split a time into digits, list a theme folder's eleven
 * pictures, map a time onto five of them, and list the spoken-time sounds. timePictures indexes
 * the themeFiles list by digit value, so that list's 0…10 order matters.
 */
#include "alarms/clockface.h"

#include "core/programpaths.h"
#include "core/textfile.h"

#include <QFileInfo>

namespace ClockFace {

std::array<int, 4> digitsFor(const QTime& t)
{
    return { t.hour() / 10, t.hour() % 10, t.minute() / 10, t.minute() % 10 };
}

QStringList themeFiles(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    QStringList files;
    // The first missing file returns an empty list, so a partial theme is never returned.
    for (int i = 0; i <= 10; ++i) {
        const QString path = resolveProgramPath(folder, QString::number(i) + QStringLiteral(".bmp"));
        if (!QFileInfo(path).isFile())
            return {};
        files << path;
    }
    return files;
}

QStringList timePictures(const QStringList& themeFiles, const QTime& t)
{
    if (themeFiles.size() != 11)
        return {};
    const std::array<int, 4> d = digitsFor(t);
    // 09:05 gives digits 0, 9, 0, 5, hence files[0], files[9], files[10], files[0], files[5].
    return { themeFiles[d[0]], themeFiles[d[1]], themeFiles[10], themeFiles[d[2]], themeFiles[d[3]] };
}

QStringList spokenTimeFiles(const ProgramPaths& paths)
{
    // One folder for all of them, the user's own when there is one.
    const QString folder = paths.addedFile(QStringLiteral("sound"));
    QStringList files;
    // Builds the 21 paths without checking them; spokenTimeSoundsPresent does the check.
    for (int i = 0; i <= 20; ++i)
        files << resolveProgramPath(folder, QStringLiteral("%1.wav").arg(i));
    return files;
}

bool spokenTimeSoundsPresent(const ProgramPaths& paths)
{
    for (const QString& f : spokenTimeFiles(paths)) {
        if (!QFileInfo(f).isFile())
            return false;
    }
    return true;
}

} // namespace ClockFace
