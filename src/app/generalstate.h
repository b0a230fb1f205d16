#pragma once
// The general options of the program as the settings window's page "Общие"
// shows them: the main window acts on them, the clipboard history watches by
// them, the settings feature reads and stores them.

#include "core/option.h"

// "F.Start": the window is shown at start unless the key is "0", and the box
// "Показывать программу при запуске" shows the same, so that "Применить" on a
// fresh file keeps the start as it is.
inline constexpr FlagOption kShownAtStart { "F.Start", "0", false };
inline constexpr FlagOption kConfirmExit { "F.Exit", "1" };
// "0": the close button ends the program; anything else hides it.
inline constexpr FlagOption kCloseToTray { "F.Close[X]", "0", false };

struct GeneralState
{
    bool autostart = false; // item 0 "Запускать программу при запуске ..."
    bool showAtStart = false; // item 1, "F.Start"
    bool confirmExit = false; // item 2, "F.Exit"
    bool watchClipboard = false; // item 3, "buffer"
    bool closeToTray = true; // "F.Close[X]"
    int trayIcon = 7; // "F.Icon", the slider's position

    bool operator==(const GeneralState&) const = default;
};
