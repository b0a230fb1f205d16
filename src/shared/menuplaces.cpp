/*
 * Places the calendar beside the tray menu, overlapping the menu by 4 pixels on either side.
 */
#include "shared/menuplaces.h"

QPoint calendarPosition(const QRect& popup, QSize calendar, const QRect& screen)
{
    const int right = screen.x() + screen.width();
    const int beside = popup.x() + popup.width() - 4;
    // For example, a popup at x 100 with width 200 gives 296; a calendar 300 wide crossing a right
    // edge at 500 goes to x -196.
    const int x = beside + calendar.width() > right ? popup.x() - calendar.width() + 4 : beside;
    return { x, popup.y() - 10 };
}
