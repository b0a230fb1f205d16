#pragma once
// The title colour of the floating calendar by colour theme ("F.Color").

#include <QString>

// "#RRGGBB" for themes 0 to 7 (a missing key reads as 0); empty for any other
// number, which keeps the calendar's own colour.
inline QString floatingCalendarTitleColor(int theme)
{
    static const char* const colors[]
        = { "#808080", "#D0AF92", "#D1C29F", "#44BF70", "#94A2D0", "#B692D0", "#DFAEB8", "#CF7A7A" };
    if (theme < 0 || theme > 7)
        return QString();
    return QString::fromLatin1(colors[theme]);
}
