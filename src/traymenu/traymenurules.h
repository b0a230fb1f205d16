#pragma once
// The rules of the notification area's menus, without windows: where the
// menu TFPopup and the quick menu TFQM go near the screen's edges, which row
// of the quick menu is under the pointer, when it scrolls, and when resting
// on "Быстрый запуск" opens it.

#include "shared/menuplaces.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// The menu's entries: 177 wide, 40 high, one under the other overlapping by
// a pixel (the fifth at 155, "Найти везде" below it at 194).
inline constexpr int kPopupWidth = 177;
inline constexpr int kPopupEntries = 6;
inline constexpr int kPopupEntryTop[kPopupEntries] = { 0, 39, 78, 116, 155, 194 };
inline constexpr int kPopupEntryHeight = 40;
inline constexpr int kPopupHeight = 234;
// The quick menu's rows: 39 apart, 40 high; the window k x 39 + 1 high.
inline constexpr int kQuickRowStep = 39;
inline constexpr int kQuickMenuWidth = kPopupWidth;
// The watch timer opens the quick menu at this tick of resting on entry 1.
inline constexpr int kHoverTicks = 4;
// The quick menu moves by this much when the pointer rests this near to the
// top or bottom of the screen.
inline constexpr int kScrollStep = 20;
inline constexpr int kScrollZone = 40;

// The menu's top-left corner for a right click at `pointer`: one pixel up
// and left of the pointer; where the menu would cross the screen's right
// (bottom) edge, its right (bottom) edge is one pixel right of (below) the
// pointer instead. It never starts left of (above) the screen.
QPoint popupPosition(QPoint pointer, QSize popup, const QRect& screen);

// The quick menu's top-left corner beside the menu at `popup`: to its right,
// or to its left when the right would not fit; level with "Быстрый запуск",
// growing upwards from it when the menu is in the lower half of the screen.
QPoint quickMenuPosition(const QRect& popup, QSize quickMenu, const QRect& screen);

// The entry (1 ... 6) at a point of the menu; 0 for none.
int popupEntryAt(QPoint local);

// The quick menu's row at `localY` (from its top), for `rows` rows; -1 for
// none.
int quickMenuRow(int localY, int rows);

// The quick menu's move (its top changes by the result) for the pointer at
// `pointerY` on row `row` of `rows`: up near the screen's bottom unless on
// the last row, down near its top unless on the first.
int quickMenuScroll(int pointerY, int row, int rows, const QRect& screen);

// The watch timer's count of its ticks while the pointer rests on entry 1.
class HoverCounter
{
public:
    // One tick with the pointer on entry 1 of the shown menu: true on the
    // tick that opens the quick menu (once a stay).
    bool tick();
    // The pointer went to another entry, or the menu was hidden.
    void reset() { m_count = 0; }
    int count() const { return m_count; }

private:
    int m_count = 0;
};
