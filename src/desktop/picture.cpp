#include "desktop/picture.h"

#include <QFileInfo>
#include <QImageReader>

QImage readPicture(const QString& path)
{
    const QByteArray type = QFileInfo(path).suffix().toLower().toLatin1();
    if (!type.isEmpty()) {
        QImageReader byName(path, type);
        byName.setAutoDetectImageFormat(false);
        QImage image = byName.read();
        if (!image.isNull())
            return image;
    }
    // A file whose name does not tell its type (or tells a wrong one).
    QImageReader byContent(path);
    return byContent.read();
}

QPixmap pictureFile(const QString& path)
{
    return QPixmap::fromImage(readPicture(path));
}

QIcon pictureIcon(const QString& path)
{
    const QPixmap p = pictureFile(path);
    return p.isNull() ? QIcon() : QIcon(p);
}
