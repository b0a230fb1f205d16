/*
 * Two small helpers for the notepad tab: one step of the scrolling page-name label, and the target
 * path of an export.
 */
#include "notepad/notepadrules.h"

#include <QFileInfo>

QString tickerStep(const QString& label, bool namedPageOpen, const QString& pageCaption)
{
    // Example: a 16-character label becomes its last 15 characters. A shorter one first grows by a
    // separator and the caption, so repeated steps keep it scrolling.
    if (label.size() >= 16)
        return label.mid(1);
    const QString longer = namedPageOpen
        ? label + QString(6, QLatin1Char(' ')) + QLatin1Char('*') + QString(6, QLatin1Char(' ')) + pageCaption
        : label + QString(8, QLatin1Char(' ')) + QStringLiteral("Блокнот - Главная ");
    return longer.mid(1);
}

ExportTarget exportTarget(const QString& chosen, const QString& extension)
{
    if (chosen.isEmpty())
        return {};
    ExportTarget target;
    target.path = chosen + extension;
    const QFileInfo info(target.path);
    target.exists = info.exists() || info.isSymLink();
    return target;
}
