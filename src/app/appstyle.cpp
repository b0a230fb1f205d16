/*
 * Draws the calendars' month arrows and the menu bar's overflow chevrons in code and hands every
 * other standard icon to the platform style. For these four icons, standardIcon fills a QIcon with
 * a 16 and a 32 pixel pixmap from arrow or chevrons. Each pixmap is a transparent square painted
 * in one dark grey.
 */
#include "app/appstyle.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>

AppStyle::AppStyle()
    : QProxyStyle(nullptr)
{
}

QPixmap AppStyle::arrow(bool left, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin is a quarter of the side. For size 16 it is 4, so a left arrow is the triangle
    // (4,8), (12,4), (12,12).
    const qreal m = size * 0.25;
    const qreal tip = left ? m : size - m;
    const qreal back = left ? size - m : m;
    QPainterPath path;
    path.moveTo(tip, size / 2.0);
    path.lineTo(back, m);
    path.lineTo(back, size - m);
    path.closeSubpath();
    p.fillPath(path, QColor(64, 64, 64));
    return pm;
}

QPixmap AppStyle::chevrons(bool across, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke grows with the size: 2.1 pixels at 16, 3.7 at 32.
    p.setPen(QPen(QColor(64, 64, 64), size / 10.0 + 0.5));
    const qreal m = size * 0.25;
    const qreal half = size / 2.0;
    // Two marks pointing right (across) or down.
    for (qreal at : { m, half }) {
        // Each mark spans a quarter of the side. At 16 the marks start at 4 and 8 and end at 8 and
        // 12, so the two marks touch without overlapping.
        const qreal tip = at + size * 0.25;
        if (across)
            p.drawPolyline(QPolygonF { QPointF(at, m), QPointF(tip, half), QPointF(at, size - m) });
        else
            p.drawPolyline(QPolygonF { QPointF(m, at), QPointF(half, tip), QPointF(size - m, at) });
    }
    return pm;
}

QIcon AppStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ArrowLeft || icon == SP_ArrowRight) {
        QIcon drawn;
        for (int size : { 16, 32 })
            drawn.addPixmap(arrow(icon == SP_ArrowLeft, size));
        return drawn;
    }
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        QIcon drawn;
        for (int size : { 16, 32 })
            drawn.addPixmap(chevrons(icon == SP_ToolBarHorizontalExtensionButton, size));
        return drawn;
    }
    // Every other icon comes from the platform style unchanged.
    return QProxyStyle::standardIcon(icon, option, widget);
}
