#pragma once
// The installer's rules, window-free: where things go on a freedesktop
// system, the record of an installation, the check of the folder typed in,
// the desktop entries, and the table of the uninstall steps.
//
// The record file stands for what the Windows program kept in the machine's
// registry: "Directoriya" (the install folder as entered), "NameDesctop" and
// "NameStartMenu" (the folders the shortcuts went to), one "key=value" line
// each, UTF-8, CR LF. It lives in the user's configuration folder
// ($XDG_CONFIG_HOME/Dorvek/install.ini), or in /etc/xdg/Dorvek for an
// installation made by root. Its existence with a non-empty "Directoriya"
// marks the system as installed.

#include <QString>
#include <QStringList>
#include <functional>

namespace installer {

// The installer's title.
inline const QString kTitle = QStringLiteral("Dorvek - установка");
// The shortcuts' file name.
inline const QString kShortcutName = QStringLiteral("Записная книжка.desktop");

// The files laid beside the programs in the program folder ("rssstyle.css",
// "ringin.wav"): the ones the Debian package puts there too.
QStringList programFolderFiles();

struct Record
{
    QString folder; // "Directoriya"
    QString desktopDir; // "NameDesctop"
    QString startMenuDir; // "NameStartMenu"
};

// The folders of this user (root: of the machine).
struct Places
{
    QString recordFile;
    QString defaultFolder; // ~/.local/opt/Dorvek, /opt/Dorvek for root
    QString desktopDir; // XDG_DESKTOP_DIR; empty when none is named
    QString startMenuDir; // ~/.local/share/applications, /usr/share/applications
};
// `home`, `configHome` (XDG_CONFIG_HOME, may be empty) and `desktopDir` as
// the session names them; `root` for the machine-wide places.
Places places(const QString& home, const QString& configHome, const QString& desktopDir, bool root);
// XDG_DESKTOP_DIR from the text of "user-dirs.dirs" ("$HOME/Desktop" and
// the like); empty when the file does not name it.
QString desktopDirFromUserDirs(const QString& userDirsText, const QString& home);
// The desktop folder when no "user-dirs.dirs" exists: "$HOME/Desktop", as the
// freedesktop folder rules name it, when that folder exists; else empty.
QString fallbackDesktopDir(const QString& home);
// Said when a desktop shortcut is asked for but no desktop folder is known.
QString noDesktopFolderMessage();

// Reads the record; false when there is none or it names no folder.
bool readRecord(const QString& file, Record* record);
// Writes it (creating its folder); false with the reason.
bool writeRecord(const QString& file, const Record& record, QString* error);

// The check of "Установить" on the folder typed in.
enum class FolderCheck {
    Ok,
    Invalid, // not absolute, a forbidden character, or no existing folder above it
    NoSpace, // 1,000,000 bytes free or less where it would go (comes first)
};
// `freeBytes` tells the free space of an existing folder (-1: unknown).
FolderCheck checkFolder(const QString& path, const std::function<qint64(const QString&)>& freeBytes);
// The messages of the two refusals.
QString invalidFolderMessage();
QString noSpaceMessage();

// The folders to create one after the other, the top-most first: the path
// so far at every "/" and at its end.
QStringList folderLevels(const QString& path);

// A shortcut: a Desktop Entry that starts `program` (icon: `icon`).
QByteArray shortcutText(const QString& program, const QString& icon);

// One step of the uninstall timer: the folders it removes when they are
// empty, the files it removes (full paths, shown one after the other), and
// whether it removes the record (recordFile).
struct UninstallStep
{
    QStringList emptyFolders;
    QStringList files;
    QString recordFile;
};
// The seventeen steps for an installation; with `keepPersonal` the data
// files, the settings and the organizer itself stay (steps 1-11 do
// nothing), and so do the feed tree and the update list. Step 14 also
// takes the shortcuts' icon, which only this installer writes.
QList<UninstallStep> uninstallSteps(const Record& record, const QString& recordFile, bool keepPersonal);
// The file of `name` in `dir` matched without regard to case (the files of
// the Windows program may come in any case); `dir/name` when none matches.
QString fileInFolder(const QString& dir, const QString& name);
// The final message: the folder remains, or all went well.
QString uninstallMessage(const QString& folder, bool folderRemains);

} // namespace installer
