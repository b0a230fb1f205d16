#pragma once
// The notepad's keys of "dorvek.ini", read by the notepad and edited on the
// settings window's page "Блокнот".

#include "core/option.h"

inline constexpr FlagOption kWordWrap { "B.str.pern", "1" };
// "0" hides the page-name ticker ("Убрать сообщение о странице" ticked).
inline constexpr FlagOption kTickerVisible { "B.Str.Vis", "0", false };
inline constexpr IntOption kTickerInterval { "B.Str.Interval", 1000 };
inline constexpr FlagOption kKeepOpenPage { "B.Str.Vis.Save", "1" };
inline constexpr TextOption kOpenPage { "B.Str.Activ" };
inline constexpr TextOption kTimeFormat { "B.Time.Format" };
inline constexpr FlagOption kSave10 { "B.Save10", "1" };
inline constexpr FlagOption kOpenListCloses { "B.OpenStr.Close", "1" };
