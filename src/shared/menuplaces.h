#pragma once
// Where a window opened from the notification area's menu goes, beside the
// menu's frame that the tray entry hands to the feature.

#include <QPoint>
#include <QRect>
#include <QSize>

// The floating calendar beside the menu: 10 pixels above its top, to its
// right, or to its left when it would cross the screen's right edge.
QPoint calendarPosition(const QRect& popup, QSize calendar, const QRect& screen);
