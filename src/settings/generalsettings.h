#pragma once
// The general page of the settings window without the window: what its
// boxes show at start, what "Применить" stores, and the date tip of the
// notification-area icon.

#include "app/generalstate.h"

#include <QDate>
#include <QString>

class Desktop;
class SettingsStore;

// The slider's position that shows the day of the month.
inline constexpr int kDayIconPosition = 6;
inline constexpr int kTrayIconCount = 8;

// The slider's position at start: a stored "F.Icon" as ParseInt reads it,
// held to 0..7; the program's own icon (7) when the key is absent.
int trayIconPosition(const SettingsStore& settings);

// The boxes of the general page as a stored file sets them; the autostart
// mark comes from the desktop, not from the file, and stays clear here.
GeneralState readGeneralState(const SettingsStore& settings);

// "Применить": the keys of the page go to the settings in memory, with
// Time.Start as the clock page's box shows it, then the file is saved once. False with the reason when the save failed.
bool storeGeneralState(SettingsStore& settings, const GeneralState& state, QString* error = nullptr);

// "Применить" as a whole: the keys stored (a failed save reaches the user
// through the settings' save observer), then the start at log-in of
// `program` switched on or off. When the desktop refused that, the mark
// takes what the desktop now does and the message for the user is returned;
// otherwise an empty text.
QString applyGeneralState(SettingsStore& settings, Desktop& desktop, const QString& program, GeneralState* state);

// The tip of the icon for a day: "05 марта 2025 г. - среда".
QString trayDateTip(const QDate& date);
