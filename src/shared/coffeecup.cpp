/*
 * Draws a coffee cup with steam and a saucer into a transparent square pixmap of any size.
 */
#include "shared/coffeecup.h"

#include <QPainter>
#include <QPainterPath>

QPixmap coffeeCupPicture(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes below are drawn on a 32-unit grid; for example, size 64 scales every shape by 2.
    p.scale(size / 32.0, size / 32.0);
    // Steam, the cup with its handle, the saucer.
    p.setPen(QPen(QColor(150, 150, 150), 1.5));
    for (int x : { 10, 15, 20 }) {
        QPainterPath steam;
        steam.moveTo(x, 10);
        steam.cubicTo(x - 3, 7, x + 3, 5, x, 2);
        p.drawPath(steam);
    }
    p.setPen(QPen(QColor(90, 50, 20), 1.5));
    p.setBrush(QColor(255, 255, 255));
    // The handle is drawn before the cup, so the cup's body covers its left part.
    p.drawEllipse(QRectF(21, 15, 8, 8));
    QPainterPath cup;
    cup.moveTo(5, 12);
    cup.lineTo(26, 12);
    cup.cubicTo(26, 22, 22, 26, 15.5, 26);
    cup.cubicTo(9, 26, 5, 22, 5, 12);
    p.setBrush(QColor(200, 120, 60));
    p.drawPath(cup);
    p.setBrush(QColor(110, 60, 25));
    p.drawEllipse(QRectF(6, 10.5, 19, 3.5));
    p.setBrush(QColor(230, 230, 230));
    p.drawEllipse(QRectF(2, 26, 28, 4));
    return pm;
}
