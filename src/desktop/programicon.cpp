/*
 * Finds a program file's icon: a desktop entry's named icon, as a file for an absolute path or
 * from the icon theme otherwise, then the file-type icon.
 */
#include "desktop/programicon.h"

#include "desktop/desktopentry.h"
#include "desktop/picture.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>

QIcon programIcon(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return QIcon();
    const QString named = desktopEntryIcon(path);
    if (!named.isEmpty()) {
        if (QDir::isAbsolutePath(named))
            return pictureIcon(named);
        const QIcon themed = QIcon::fromTheme(named);
        if (!themed.isNull())
            return themed;
    }
    // One provider, made on the first call and kept.
    static const QFileIconProvider provider;
    return provider.icon(info);
}
