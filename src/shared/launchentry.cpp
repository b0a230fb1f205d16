/*
 * Splits a quick-launch entry into its name and path. "Notepad=notepad.exe" gives name "Notepad",
 * path "notepad.exe".
 */
#include "shared/launchentry.h"

QuickEntry QuikMenuName(const QString& entry)
{
    if (entry.size() <= 1)
        return { QString(), QStringLiteral("ERR") };
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    if (eq < 0)
        return { QString(), entry };
    return { entry.mid(eq + 1), entry.left(eq) };
}
