#pragma once
// The digit clock's rules, without windows: which digit picture goes into
// which slot, the clock theme folder check, the hourly signal's choice and
// the files of the spoken time.
//
// A clock theme is a folder holding "0.bmp" ... "9.bmp" (the digits) and
// "10.bmp" (the separator); file names are matched without regard to case.
// The key Time.Image names the folder (empty or absent: the built-in
// pictures). Time.Zvuk holds the hourly signal: a WAV file's path, "$say"
// for the spoken time, or nothing.

#include <QString>
#include <QStringList>
#include <QTime>
#include <array>

class ProgramPaths;

namespace ClockFace {

// The digits shown for hh:mm, hour with a leading zero: hour tens, hour
// units, minute tens, minute units (09:05 gives 0, 9, 0, 5).
std::array<int, 4> digitsFor(const QTime& t);

// The eleven files of a complete theme folder, "0.bmp" ... "10.bmp" in that
// order (index 10 the separator); empty when any of them is missing.
QStringList themeFiles(const QString& folder);

// The five pictures of a complete theme (themeFiles) that show the time
// t, left to right: hour tens, hour units, the separator, minute tens,
// minute units. Empty when the theme is not complete.
QStringList timePictures(const QStringList& themeFiles, const QTime& t);

// The sounds of the spoken time: "sound/0.wav" ... "sound/20.wav" below the
// data folder, or the program folder when the data folder has none.
QStringList spokenTimeFiles(const ProgramPaths& paths);
// True when every one of them exists.
bool spokenTimeSoundsPresent(const ProgramPaths& paths);

// Time.Zvuk's value for the spoken time.
inline const QString SayValue = QStringLiteral("$say");
// The item checked at start: the spoken time when Time.Zvuk is "$say",
// otherwise the hourly sound (also when the key is absent).
inline bool speaksAtStart(const QString& timeZvuk)
{
    return timeZvuk == SayValue;
}

} // namespace ClockFace
