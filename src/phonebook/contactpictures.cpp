/*
 * Draws the contact pictures: each index has its own 16 by 16 drawing on a transparent,
 * antialiased pixmap. The helpers face, figure, glyph and thumb each draw one kind of picture into
 * the painter they are given, and paint picks the helper and colours for an index. contactPicture
 * checks the index, paints each picture on its first request and then returns the cached pixmap.
 */
#include "phonebook/contactpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {

void face(QPainter& p, const QColor& skin, int mood)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(skin);
    // The half-pixel offsets put the 1-pixel outline on pixel centres, so the 13-pixel circle
    // stays sharp under antialiasing.
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::black);
    p.drawRect(QRectF(5, 5, 1, 2));
    p.drawRect(QRectF(10, 5, 1, 2));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree. The smile spans 200 to 340 degrees, the bottom of
    // its ellipse. The frown spans 20 to 160 degrees, the top of a lower ellipse. Any mood other
    // than 0, 1 or 2 draws the open mouth.
    switch (mood) {
    case 0: // smile
        p.drawArc(QRectF(4.5, 6.5, 7, 5), 200 * 16, 140 * 16);
        break;
    case 1: // sad
        p.drawArc(QRectF(4.5, 10, 7, 4), 20 * 16, 140 * 16);
        break;
    case 2: // straight
        p.drawLine(QPointF(5, 11), QPointF(11, 11));
        break;
    default: // open mouth
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(6.5, 9.5, 3, 3));
        break;
    }
}

void figure(QPainter& p, const QColor& colour)
{
    // The figure has no outline. Head, body and legs are filled shapes of one colour, and the legs
    // start at y 11, inside the body, so no gap shows.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(5.5, 0.5, 5, 5));
    p.drawRoundedRect(QRectF(4, 6, 8, 6), 2, 2);
    p.drawRect(QRectF(5, 11, 2, 5));
    p.drawRect(QRectF(9, 11, 2, 5));
}

void glyph(QPainter& p, const QString& text, const QColor& colour)
{
    QFont f = p.font();
    f.setPixelSize(15);
    f.setBold(true);
    // The 15-pixel bold font stays on this painter after the call; the painter belongs to a single
    // pixmap in paint, so no other picture sees it.
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
}

void thumb(QPainter& p, bool up)
{
    if (!up) {
        // For the thumb down, y becomes 16 - y, which flips the same outline upside down in place
        // inside the 16-pixel square.
        p.translate(0, 16);
        p.scale(1, -1);
    }
    p.setPen(QPen(QColor(90, 60, 20), 1));
    p.setBrush(QColor(240, 200, 150));
    QPainterPath path;
    path.moveTo(2, 8);
    path.lineTo(6, 8);
    path.lineTo(8, 1.5);
    path.lineTo(10, 2);
    path.lineTo(9.5, 7);
    path.lineTo(14, 7);
    path.lineTo(14, 14.5);
    path.lineTo(2, 14.5);
    path.closeSubpath();
    p.drawPath(path);
    // The cuff is green for the thumb up and red for the thumb down.
    p.setBrush(up ? QColor(40, 140, 40) : QColor(190, 40, 40));
    p.drawRect(QRectF(1, 8, 3, 7));
}

QPixmap paint(int index)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The shared colours are built once, on the first call, and reused by every later picture.
    static const QColor yellow(255, 220, 60), pale(250, 210, 170), green(60, 170, 60), blue(60, 110, 220),
        red(210, 50, 50);
    switch (index) {
    case 0:
        face(p, yellow, 0);
        break;
    case 1:
        face(p, yellow, 1);
        break;
    case 2:
        face(p, yellow, 2);
        break;
    case 3:
        face(p, yellow, 3);
        break;
    case 4:
        face(p, pale, 0);
        break;
    case 5:
        face(p, QColor(150, 210, 250), 0);
        break;
    case 6:
        face(p, QColor(250, 150, 190), 0);
        break;
    case 7: { // house
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(red);
        p.drawPolygon(QPolygonF({ QPointF(1, 8), QPointF(8, 1.5), QPointF(15, 8) }));
        p.setBrush(QColor(230, 200, 140));
        p.drawRect(QRectF(3.5, 8, 9, 7));
        p.setBrush(QColor(120, 70, 30));
        p.drawRect(QRectF(7, 10.5, 3, 4.5));
        break;
    }
    case 8:
        glyph(p, QStringLiteral("?"), blue);
        break;
    case 9:
        glyph(p, QStringLiteral("!"), red);
        break;
    case 10: { // heart
        QPainterPath heart;
        heart.moveTo(8, 14.5);
        // The two curves mirror each other about x 8. Each runs between the bottom tip at (8,
        // 14.5) and the dip at (8, 4.5), which forms the two lobes.
        heart.cubicTo(-2, 7, 3, -1, 8, 4.5);
        heart.cubicTo(13, -1, 18, 7, 8, 14.5);
        p.setPen(QPen(QColor(140, 0, 0), 1));
        p.setBrush(red);
        p.drawPath(heart);
        break;
    }
    case 11:
        figure(p, green);
        break;
    case 12:
        figure(p, blue);
        break;
    case 13:
        figure(p, red);
        break;
    case 14:
        thumb(p, true);
        break;
    case 15:
        thumb(p, false);
        break;
    case 16: { // attached file: a sheet with a folded corner and a clip
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF(
            { QPointF(2.5, 0.5), QPointF(10, 0.5), QPointF(13.5, 4), QPointF(13.5, 15.5), QPointF(2.5, 15.5) }));
        // These two lines mark the fold across the corner that the polygon cuts off between (10,
        // 0.5) and (13.5, 4).
        p.drawLine(QPointF(10, 0.5), QPointF(10, 4));
        p.drawLine(QPointF(10, 4), QPointF(13.5, 4));
        p.setPen(QPen(blue, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(5, 5, 4, 9), 2, 2);
        break;
    }
    default:
        // An index with no drawing gives a null pixmap.
        return QPixmap();
    }
    return pm;
}

} // namespace

QPixmap contactPicture(int index)
{
    // The range check keeps the cache index inside the array.
    if (index < 0 || index >= kContactPictureCount)
        return QPixmap();
    static std::array<QPixmap, kContactPictureCount> cache;
    // A null slot has not been painted yet. A slot whose paint returned a null pixmap stays null
    // and is painted again on each call.
    if (cache[index].isNull())
        cache[index] = paint(index);
    return cache[index];
}
