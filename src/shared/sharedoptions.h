#pragma once
// The keys of "dorvek.ini" that several features read: declared once here,
// spelled nowhere else.

#include "core/option.h"

// The colour theme; an index no theme has changes no colour.
inline constexpr IntOption kColorTheme { "F.Color", 0 };
// "1": the calendars' weeks start on Sunday; any other stored value on
// Monday; absent: the system's first day.
inline constexpr TextOption kFirstDayOfWeek { "firstdayweek" };
// The path of the calendar template last loaded or saved.
inline constexpr TextOption kTemplateFile { "SHH.Load" };
// "1": the desktop clock is shown at start (the clock page's box).
inline constexpr TextOption kClockStart { "Time.Start" };
// The folder of the digit clock's pictures; empty: the built-in ones.
inline constexpr TextOption kClockImage { "Time.Image" };
// "buffer": clipboard monitoring on ("true") or off (the settings window's
// general page and the clipboard history).
inline constexpr FlagOption ClipboardMonitoring { "buffer", "true" };
