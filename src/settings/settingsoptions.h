#pragma once
// The keys of "dorvek.ini" that the settings window holds: its general page,
// the notification-area icon and the colour theme. The main window reads the
// ones it acts on from here. Clipboard watching ("buffer") is the clipboard
// history's ClipboardMonitoring.

#include "core/option.h"

// "F.Start": the window is shown at start unless the key is "0", and the box
// "Показывать программу при запуске" shows the same, so that "Применить" on a
// fresh file keeps the start as it is.
inline constexpr FlagOption kShownAtStart { "F.Start", "0", false };
inline constexpr FlagOption kConfirmExit { "F.Exit", "1" };
// "0": the close button ends the program; anything else hides it.
inline constexpr FlagOption kCloseToTray { "F.Close[X]", "0", false };
// The tray icon's position 0..7 (see trayIconPosition()).
inline constexpr TextOption kTrayIconOption { "F.Icon" };
// The colour theme; an index no theme has changes no colour.
inline constexpr IntOption kColorTheme { "F.Color", 0 };
// "1": the calendars' weeks start on Sunday; any other stored value on
// Monday; absent: the system's first day.
inline constexpr TextOption kFirstDayOfWeek { "firstdayweek" };
