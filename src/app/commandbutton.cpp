/*
 * Gives picture-only buttons their command's name as both tooltip and accessible name, and paints
 * the "add to the list" plus at 16 and 32 pixels so the icon has a drawn pixmap for each size.
 */
#include "app/commandbutton.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

void nameCommandButton(QAbstractButton* button, const QString& command)
{
    button->setToolTip(command);
    button->setAccessibleName(command);
}

QIcon addToListIcon()
{
    QIcon icon;
    for (int size : { 16, 32 }) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal bar = size / 4.0;
        const qreal edge = size / 8.0;
        p.setPen(QPen(QColor(0x1e, 0x7a, 0x1e), size / 16.0));
        p.setBrush(QColor(0x3c, 0xb3, 0x3c));
        QPainterPath plus;
        // For size 16: bar is 4 and edge is 2, so the horizontal arm spans x 2..14 at y 6..10 and
        // the vertical arm mirrors it; simplified() merges the two rectangles so the pen outlines
        // the plus once, not the overlap.
        plus.addRect(QRectF(edge, (size - bar) / 2, size - 2 * edge, bar));
        plus.addRect(QRectF((size - bar) / 2, edge, bar, size - 2 * edge));
        p.drawPath(plus.simplified());
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}
