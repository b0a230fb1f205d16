/*
 * Picks the link menu caption for a selected text by its prefix.
 */
#include "shared/textlinks.h"

QString linkMenuCaption(const QString& selection)
{
    if (selection.size() <= 6)
        return QString();
    if (selection.startsWith(QLatin1String("http://")) || selection.startsWith(QLatin1String("www.")))
        return QStringLiteral("Открыть ссылку");
    if (selection.startsWith(QLatin1String("mailto:")))
        return QStringLiteral("Написать письмо");
    return QString();
}
