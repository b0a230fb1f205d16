/*
 * Geometry for the tray menus without windows: placement against screen edges, hit testing of
 * entries and rows, the scroll step, and the hover tick counter.
 */
#include "traymenu/traymenurules.h"

#include <QtGlobal>

QPoint popupPosition(QPoint pointer, QSize popup, const QRect& screen)
{
    const int right = screen.x() + screen.width();
    const int bottom = screen.y() + screen.height();
    // Example: with the pointer at x 1900 on a screen at x 0 that is 1920 wide, and a menu 177
    // wide, 1900 + 177 > 1920, so x = 1900 - 177 + 1 = 1724.
    int x = pointer.x() + popup.width() > right ? pointer.x() - popup.width() + 1 : pointer.x() - 1;
    int y = pointer.y() + popup.height() > bottom ? pointer.y() - popup.height() + 1 : pointer.y() - 1;
    // A screen smaller than the menu: its corner stays on the screen.
    x = qMax(x, screen.x());
    y = qMax(y, screen.y());
    return { x, y };
}

QPoint quickMenuPosition(const QRect& popup, QSize quickMenu, const QRect& screen)
{
    const int right = screen.x() + screen.width();
    const int x = right < popup.x() + popup.width() + quickMenu.width() ? popup.x() - quickMenu.width() + 4
                                                                        : popup.x() + popup.width() - 4;
    const int half = screen.y() + (screen.height() + 1) / 2;
    // In the lower half of the screen, y + height = popup.y() + 44, so the quick menu's bottom
    // lies 44 pixels below the popup's top.
    const int y = popup.y() > half ? popup.y() - quickMenu.height() + 44 : popup.y() + 4;
    return { x, y };
}

int popupEntryAt(QPoint local)
{
    if (local.x() < 0 || local.x() >= kPopupWidth)
        return 0;
    // Where two entries overlap, the lower one is on top.
    for (int n = kPopupEntries; n >= 1; --n) {
        const int top = kPopupEntryTop[n - 1];
        if (local.y() >= top && local.y() < top + kPopupEntryHeight)
            return n;
    }
    return 0;
}

int quickMenuRow(int localY, int rows)
{
    if (localY < 0)
        return -1;
    const int r = localY / kQuickRowStep;
    // Integer division maps y 0..38 to row 0 and 39..77 to row 1. Rows at or past the count give
    // -1.
    return r < rows ? r : -1;
}

int quickMenuScroll(int pointerY, int row, int rows, const QRect& screen)
{
    const int bottom = screen.y() + screen.height();
    if (pointerY >= bottom - kScrollZone && row != rows - 1)
        return -kScrollStep;
    if (pointerY < screen.y() + kScrollZone && row != 0)
        return kScrollStep;
    return 0;
}

bool HoverCounter::tick()
{
    ++m_count;
    // Past 100 ticks, the count drops to 10, which is above kHoverTicks. It therefore never equals
    // 4 again before reset(), so the quick menu opens once per stay.
    if (m_count > 100)
        m_count = 10;
    return m_count == kHoverTicks;
}
