#pragma once
// The eight colour themes ("F.Color"): a theme is the window colour (main and
// settings windows) and the title colour (the calendars' titles and the
// background of the small boxes), as "RRGGBB" texts.

#include <QString>

struct ColorTheme
{
    const char* name; // as the theme list shows it
    const char* window; // empty: the desktop's button colour
    const char* title;
};

inline constexpr ColorTheme kColorThemes[] = {
    { "Стандартная", "", "808080" },
    { "Золотистая", "EEE1D6", "D0AF92" },
    { "Песочная", "F2EDE1", "D1C29F" },
    { "Джунгли", "D9EDE0", "44BF70" },
    { "Голубая", "D4DAED", "94A2D0" },
    { "Пурпурная", "E1D3EC", "B692D0" },
    { "Малиновая", "EED8DC", "DFAEB8" },
    { "Красная", "D8B6B6", "CF7A7A" },
};
inline constexpr int kColorThemeCount = int(sizeof kColorThemes / sizeof kColorThemes[0]);

// The theme of a stored index, or null for an index no theme has (which
// changes no colour).
inline const ColorTheme* colorTheme(int index)
{
    return index >= 0 && index < kColorThemeCount ? &kColorThemes[index] : nullptr;
}
