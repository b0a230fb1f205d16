/*
 * Reads picture files by their suffix first and by content only as a fallback, and turns images
 * into a raw byte form and back. pictureBytes writes the mark, then width and height as four
 * little-endian bytes each, then the pixel rows; pictureFromBytes accepts that form only at its
 * exact length and reads anything else as PNG.
 */
#include "desktop/picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include <cstring>

QImage readPicture(const QString& path)
{
    // Lowercased, so "Clock.PNG" asks for "png"; a name with no suffix goes straight to reading by
    // content.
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

namespace {

const QByteArray kRawMark = QByteArrayLiteral("DRVKPIC1");
// The mark's 8 bytes plus the two 4-byte sides: pixels start at byte 16.
constexpr int kHeader = 8 + 2 * 4;
constexpr int kMaxSide = 4096;

void putSide(QByteArray* out, int v)
{
    // Lowest byte first: 300 is written as 0x2C, 0x01, 0, 0.
    for (int i = 0; i < 4; ++i)
        out->append(char((quint32(v) >> (8 * i)) & 0xFF));
}

int side(const QByteArray& bytes, int at)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v |= quint32(uchar(bytes[at + i])) << (8 * i);
    // A side above 4096 gives -1, which pictureFromBytes rejects.
    return v > quint32(kMaxSide) ? -1 : int(v);
}

} // namespace

QByteArray pictureBytes(const QImage& image)
{
    if (image.isNull())
        return {};
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray out = kRawMark;
    putSide(&out, argb.width());
    putSide(&out, argb.height());
    for (int y = 0; y < argb.height(); ++y)
        out.append(reinterpret_cast<const char*>(argb.constScanLine(y)), argb.width() * 4);
    return out;
}

QImage pictureFromBytes(const QByteArray& bytes)
{
    if (bytes.startsWith(kRawMark) && bytes.size() >= kHeader) {
        const int w = side(bytes, 8);
        const int h = side(bytes, 12);
        // The length must match exactly: a 2×3 picture needs 16 + 2*3*4 = 40 bytes.
        if (w <= 0 || h <= 0 || bytes.size() != kHeader + qsizetype(w) * h * 4)
            return {};
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < h; ++y)
            memcpy(image.scanLine(y), bytes.constData() + kHeader + qsizetype(y) * w * 4, size_t(w) * 4);
        return image;
    }
    // QBuffer takes a pointer to a non-const array, hence the copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader png(&buffer, "png");
    png.setAutoDetectImageFormat(false);
    return png.read();
}
