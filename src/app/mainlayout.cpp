/*
 * Computes the main window's control positions from plain sizes: layoutMain places the tab pages
 * and the calendar, tabButtons centres the three-button row, and layoutNotepad reuses that row
 * below the text area.
 */
#include "app/mainlayout.h"

#include <cmath>

int roundHalfEven(double x)
{
    const double f = std::floor(x);
    const double diff = x - f;
    if (diff > 0.5)
        return int(f) + 1;
    if (diff < 0.5)
        return int(f);
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return (int(f) % 2 == 0) ? int(f) : int(f) + 1;
}

MainLayout layoutMain(const MainLayoutInput& in)
{
    MainLayout out;
    out.calendarLeft = in.calendarLeft;
    int left;
    int width;
    if (in.pageLeft == 5) {
        left = 5;
        width = in.clientWidth - 5;
    } else if (in.calendarClientWidth < 199) {
        out.calendarLeft = 99 - roundHalfEven(in.calendarWidth / 2.0);
        left = 198;
        width = in.clientWidth - 198;
    } else {
        left = in.calendarWidth + 4;
        width = in.clientWidth - in.calendarWidth - 4;
    }
    out.page = QRect(left, 0, width, in.clientHeight);
    out.panelHeight = in.clientHeight - 1;
    return out;
}

ButtonRow tabButtons(int W, int H, int L)
{
    // For example, W = 411 and L = 0 give m = R(205.5) = 206, so the lefts are 38, 158 and 277.
    const int m = roundHalfEven((W - L) / 2.0);
    return { L + m - 168, L + m - 48, L + m + 71, H - 34 };
}

NotepadLayout layoutNotepad(int tabClientWidth, int tabClientHeight, int W, int L)
{
    NotepadLayout out;
    out.memo = QRect(0, 0, tabClientWidth - 1, tabClientHeight - 50);
    const int buttonsTop = out.memo.y() + out.memo.height() + 16;
    ButtonRow row = tabButtons(W, tabClientHeight, L);
    row.top = buttonsTop;
    out.buttons = row;
    // The ticker's top equals the text area's bottom edge.
    out.ticker = QPoint(out.memo.x(), buttonsTop - 16);
    return out;
}
