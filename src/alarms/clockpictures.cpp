#include "alarms/clockpictures.h"

#include <QPainter>

namespace ClockPictures {

namespace {

const QColor kBack(0, 0, 0);
const QColor kLit(96, 255, 96);
const QColor kUnlit(0, 40, 0);

// Segments a .. g of each digit, as bits 0 .. 6.
const int kSegments[10] = { 0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F };

} // namespace

QImage digit(int d)
{
    QImage img(DigitWidth, Height, QImage::Format_RGB888);
    img.fill(kBack);
    QPainter p(&img);
    const QRect seg[7] = {
        QRect(4, 1, 8, 2), // a: top
        QRect(12, 3, 2, 7), // b: upper right
        QRect(12, 11, 2, 7), // c: lower right
        QRect(4, 18, 8, 2), // d: bottom
        QRect(2, 11, 2, 7), // e: lower left
        QRect(2, 3, 2, 7), // f: upper left
        QRect(4, 9, 8, 2), // g: middle
    };
    const int bits = kSegments[qBound(0, d, 9)];
    for (int i = 0; i < 7; ++i)
        p.fillRect(seg[i], (bits >> i) & 1 ? kLit : kUnlit);
    return img;
}

QImage separator()
{
    QImage img(SeparatorWidth, Height, QImage::Format_RGB888);
    img.fill(kBack);
    QPainter p(&img);
    p.fillRect(QRect(3, 6, 3, 3), kLit);
    p.fillRect(QRect(3, 13, 3, 3), kLit);
    return img;
}

} // namespace ClockPictures
