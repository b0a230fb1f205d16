#pragma once
// Where the main window's controls go when its size changes. Pure
// arithmetic on sizes, so the rules are tested without a window.
//
// R(x) rounds to the nearest integer, halves to the even neighbour. The three
// buttons of every tab stay centred as a group: with W the tab page's width,
// L its left edge and m = R((W - L) / 2), their lefts are L+m-168, L+m-48 and
// L+m+71, and their top is 34 above the tab's bottom.

#include <QRect>

int roundHalfEven(double x);

struct MainLayoutInput
{
    int clientWidth = 0;
    int clientHeight = 0;
    int pageLeft = 198; // PageControl1's current left edge; 5 = calendar column collapsed
    int calendarWidth = 190; // MonthCalendar1's width
    int calendarClientWidth = 190;
    int calendarLeft = 5;
};

struct MainLayout
{
    QRect page; // PageControl1
    int calendarLeft; // MonthCalendar1's left edge
    int panelHeight; // the strip Panel
};

MainLayout layoutMain(const MainLayoutInput& in);

struct ButtonRow
{
    int left1, left2, left3, top;
};

// The three-button row of a tab page of width W, height H and left edge L.
ButtonRow tabButtons(int W, int H, int L);

struct NotepadLayout
{
    QRect memo; // Memo1
    ButtonRow buttons; // "Настройки", "Печать", "Сохранить"
    QPoint ticker; // Label10's top-left
};

// The notepad tab: the text area fills the tab client area but 1 pixel of
// width and 50 of height; the buttons 16 below it; the ticker above them.
NotepadLayout layoutNotepad(int tabClientWidth, int tabClientHeight, int W, int L);

// List-and-buttons tabs: the list's size for a tab of W x H.
inline QSize phonebookListSize(int W, int H)
{
    return { W, H - 120 };
}
inline QSize notesListSize(int W, int H)
{
    return { W, H - 70 };
}
inline QSize remindersListSize(int W, int H)
{
    return { W, H - 50 };
}
inline QSize remindersTextSize(int W, int H)
{
    return { W, H - 105 };
}
