#pragma once
// The keys of "dorvek.ini" that the settings window holds: its general page,
// the notification-area icon and the colour theme. The main window reads the
// ones it acts on from here. Clipboard watching ("buffer") is the clipboard
// history's ClipboardMonitoring.

#include "app/generalstate.h"
#include "core/option.h"
#include "shared/sharedoptions.h"

// The tray icon's position 0..7 (see trayIconPosition()).
inline constexpr TextOption kTrayIconOption { "F.Icon" };
