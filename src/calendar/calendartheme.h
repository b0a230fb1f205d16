#pragma once
// The title colour of the floating calendar by colour theme ("F.Color").

#include "core/themes.h"

#include <QString>

// "#RRGGBB" for themes 0 to 7 (a missing key reads as 0); empty for any other
// number, which keeps the calendar's own colour.
inline QString floatingCalendarTitleColor(int theme)
{
    const ColorTheme* t = colorTheme(theme);
    return t ? QLatin1Char('#') + QString::fromLatin1(t->title) : QString();
}
