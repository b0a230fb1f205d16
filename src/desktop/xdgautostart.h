#pragma once
// The program's start at log-in on a freedesktop session: an autostart entry
// "<config>/autostart/Dorvek1.7.desktop", where <config> is $XDG_CONFIG_HOME
// or, when that is unset or not absolute, ~/.config. The entry starts the
// program by its full path, quoted as the Desktop Entry format requires.

#include <QByteArray>
#include <QString>

namespace xdgautostart {

// The entry's name, the same as the value the program's Windows build keeps
// under the registry's Run key.
inline constexpr const char* kEntryName = "Dorvek1.7";

// The folder of the user's autostart entries for this environment.
QString autostartDir();
QString entryPath(const QString& dir);

// The Exec line's value that starts `program` with no arguments.
QString execValue(const QString& program);
// The whole entry, UTF-8.
QByteArray entryText(const QString& program);

// True when the entry's text (its first Exec key of the group
// "[Desktop Entry]") starts `program` and nothing else.
bool entryStartsProgram(QByteArrayView entry, const QString& program);
// True when the entry exists and starts `program`.
bool startsProgram(const QString& dir, const QString& program);
// Writes (on) or removes (off) the entry; false with the reason when the
// folder or the file cannot be written. Removing an absent entry succeeds.
bool setEntry(const QString& dir, const QString& program, bool on, QString* error = nullptr);

} // namespace xdgautostart
