#pragma once
// Programs named by a file: a freedesktop ".desktop" entry read without a
// shell, and what opening a quick-launch path does on this desktop.
//
// Opening a path as the Windows shell's "open" does: a program file (compiled,
// or a script starting with "#!") runs, a ".desktop" entry starts its program
// (or opens its link), anything else, a document with the execute bit
// included, goes to the program registered for its type. The entry's Exec line is split
// into a program and its arguments by the entry format's own quoting; no
// shell ever reads it.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

struct DesktopEntry
{
    QString type; // "Application", "Link" ...
    QString name;
    QString exec; // the Exec key, the string escapes undone
    QString icon; // an icon name of the theme, or a path
    QString url; // of a "Link" entry
};

// The keys of the group "[Desktop Entry]" (the first of each, unlocalised).
DesktopEntry parseDesktopEntry(QByteArrayView bytes);

// The Exec value split into the program and its arguments: blanks separate
// arguments, double quotes hold one (with \" \` \$ \\ inside), "%%" is a
// "%", "%c" the entry's name, "%k" its file, "%i" "--icon" and the icon, and
// the file and address codes (%f %F %u %U and the old ones) go away, since
// nothing is handed over. False for an unended quote or no program.
bool execArguments(
    const QString& exec, QStringList* argv, const DesktopEntry& entry = {}, const QString& location = QString());

// What opening `path` does.
struct LaunchPlan
{
    enum Kind {
        Nothing, // no such file, or an entry that starts nothing
        Start, // run `program` with `arguments`, detached
        Open, // hand `target` to the program registered for it
    };
    Kind kind = Nothing;
    QString program;
    QStringList arguments;
    QString target;
};
LaunchPlan launchPlan(const QString& path);

class Desktop;
// Opens `path` as launchPlan() says, through the desktop; false when nothing
// was started or opened (the caller shows nothing, as the shell would not).
bool openPath(Desktop& desktop, const QString& path);

// The icon a ".desktop" entry names ("" for another file or none).
QString desktopEntryIcon(const QString& path);
