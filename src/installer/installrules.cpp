/*
 * The installer's window-free rules. places picks the record file and the install and menu folders
 * for a user or for root, and the two desktop-folder helpers supply its desktop folder. readRecord
 * and writeRecord keep the install record as key=value lines, while checkFolder and folderLevels
 * test and split the folder typed in. shortcutText builds the shortcut with the autostart code's
 * Exec quoting. uninstallSteps turns a record into the fixed list of steps the uninstall window
 * runs one per timer tick, using fileInFolder to match file names in any case.
 */
#include "installer/installrules.h"

#include "core/textfile.h"
#include "desktop/xdgautostart.h"

#include <QDir>
#include <QFileInfo>

namespace installer {

namespace {

const QString kFolderKey = QStringLiteral("Directoriya");
const QString kDesktopKey = QStringLiteral("NameDesctop");
const QString kStartMenuKey = QStringLiteral("NameStartMenu");

// A string value of a Desktop Entry: backslash and the control characters
// escaped.
QString entryString(QString s)
{
    // Unlike the Exec value there is no quoting layer, only the file-format escapes. The backslash
    // is replaced first; otherwise the backslashes added for the other characters would be doubled
    // again.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    s.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return s;
}

} // namespace

Places places(const QString& home, const QString& configHome, const QString& desktopDir, bool root)
{
    Places p;
    p.desktopDir = desktopDir;
    // For root, `home` and `configHome` are not used: the places are fixed machine-wide paths.
    if (root) {
        p.recordFile = QStringLiteral("/etc/xdg/Dorvek/install.ini");
        p.defaultFolder = QStringLiteral("/opt/Dorvek");
        p.startMenuDir = QStringLiteral("/usr/share/applications");
        return p;
    }
    // An empty or relative configHome falls back to home/.config, the same rule autostartDir
    // applies.
    const QString config = QDir::isAbsolutePath(configHome) ? configHome : home + QStringLiteral("/.config");
    p.recordFile = config + QStringLiteral("/Dorvek/install.ini");
    p.defaultFolder = home + QStringLiteral("/.local/opt/Dorvek");
    p.startMenuDir = home + QStringLiteral("/.local/share/applications");
    return p;
}

QString desktopDirFromUserDirs(const QString& userDirsText, const QString& home)
{
    // Only the first line that starts with the key is used, whatever it holds.
    for (QString line : userDirsText.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (!line.startsWith(QLatin1String("XDG_DESKTOP_DIR=")))
            continue;
        // 16 is the length of "XDG_DESKTOP_DIR=". With home /home/u, the value "$HOME/Desktop" in
        // quotes loses its quotes, then $HOME is replaced, giving /home/u/Desktop.
        QString value = line.mid(16);
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        if (value.startsWith(QLatin1String("$HOME")))
            value = home + value.mid(5);
        // A value left relative, such as a bare Desktop, gives no folder.
        if (!QDir::isAbsolutePath(value))
            return QString();
        // Set to the home folder itself, the desktop folder is switched off.
        return QDir::cleanPath(value) == QDir::cleanPath(home) ? QString() : QDir::cleanPath(value);
    }
    return QString();
}

QString fallbackDesktopDir(const QString& home)
{
    const QString dir = QDir::cleanPath(home + QStringLiteral("/Desktop"));
    return QFileInfo(dir).isDir() ? dir : QString();
}

QString noDesktopFolderMessage()
{
    return QStringLiteral("Папка рабочего стола не найдена!\n\rЯрлык на рабочем столе не создан.");
}

bool readRecord(const QString& file, Record* record)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    Record r;
    // At most 1 MiB is read. The key ends at the first '=', lines without one are skipped, unknown
    // keys are ignored, and a repeated key keeps its last value.
    for (const QByteArray& raw : f.read(1 << 20).split('\n')) {
        const QString line = QString::fromUtf8(raw).remove(QLatin1Char('\r'));
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        if (key == kFolderKey)
            r.folder = value;
        else if (key == kDesktopKey)
            r.desktopDir = value;
        else if (key == kStartMenuKey)
            r.startMenuDir = value;
    }
    // On false `record` is left as it was.
    if (r.folder.isEmpty())
        return false;
    *record = r;
    return true;
}

bool writeRecord(const QString& file, const Record& record, QString* error)
{
    // `error` is written here without a null test, so callers must pass a string.
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        *error = QStringLiteral("Не удалось создать папку \"%1\".").arg(QFileInfo(file).absolutePath());
        return false;
    }
    // All three keys are always written, even empty ones, each line ended by CR LF.
    const QString text = kFolderKey + QLatin1Char('=') + record.folder + QLatin1String("\r\n") + kDesktopKey
        + QLatin1Char('=') + record.desktopDir + QLatin1String("\r\n") + kStartMenuKey + QLatin1Char('=')
        + record.startMenuDir + QLatin1String("\r\n");
    return saveTextFile(file, text.toUtf8(), error);
}

FolderCheck checkFolder(const QString& path, const std::function<qint64(const QString&)>& freeBytes)
{
    // The tests run in this order: absolute path, an existing folder at the nearest existing
    // level, free space, then forbidden characters. So a path containing '?' on a full disk
    // reports NoSpace.
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return FolderCheck::Invalid;
    // The nearest folder above it (or itself) that exists: where it would go.
    QString existing = QDir::cleanPath(path);
    // For /home/u/new/Dorvek with only /home/u present, the loop climbs twice to /home/u, and that
    // folder's free space is asked. The climb stops at "/" in any case.
    while (!QFileInfo::exists(existing) && existing != QLatin1String("/"))
        existing = QFileInfo(existing).absolutePath();
    if (!QFileInfo(existing).isDir())
        return FolderCheck::Invalid; // below a file
    // 1,000,000 bytes free is refused and 1,000,001 passes; -1 (unknown) is refused too.
    if (freeBytes(existing) <= 1000000)
        return FolderCheck::NoSpace;
    static const QString forbidden = QStringLiteral(":*?\"<>|");
    // Index 0 is the leading "/" of the absolute path, so the scan starts at 1; it checks the text
    // as typed, not the cleaned path.
    for (qsizetype i = 1; i < path.size(); ++i)
        if (forbidden.contains(path.at(i)))
            return FolderCheck::Invalid;
    return FolderCheck::Ok;
}

QString invalidFolderMessage()
{
    return QStringLiteral("Невозможно создать директорию установки!\n\rВведите другой путь!");
}

QString noSpaceMessage()
{
    return QStringLiteral("На указанном диске недостаточно места!\n\rВведите другой путь!");
}

QStringList folderLevels(const QString& path)
{
    QStringList levels;
    // A level ends at each "/" after the first character and at the end of the path. A level that
    // itself ends in "/" (from a doubled or trailing slash) is skipped: /home/u//Dorvek/ gives
    // /home, /home/u and /home/u//Dorvek.
    for (qsizetype i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path.at(i) != QLatin1Char('/'))
            continue;
        const QString level = path.left(i);
        if (!level.endsWith(QLatin1Char('/')) && (levels.isEmpty() || levels.last() != level))
            levels << level;
    }
    return levels;
}

QByteArray shortcutText(const QString& program, const QString& icon)
{
    // Exec goes through the autostart entry's quoting, while Icon takes only the string escapes.
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Записная книжка\n");
    text += QStringLiteral("Exec=") + xdgautostart::execValue(program) + QLatin1Char('\n');
    text += QStringLiteral("Icon=") + entryString(icon) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\nCategories=Office;Calendar;\n");
    return text.toUtf8();
}

QString fileInFolder(const QString& dir, const QString& name)
{
    // An exact match wins even when other case variants exist. Otherwise the first
    // case-insensitive match in QDir's listing order is taken, and when nothing matches the exact
    // path comes back, so removing it later just fails.
    const QString exact = dir + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir + QLatin1Char('/') + entry;
    return exact;
}

QStringList programFolderFiles()
{
    // The names come from a build-time macro holding one string, split at '/'.
    return QStringLiteral(DORVEK_PROGRAM_FOLDER_NAMES).split(QLatin1Char('/'));
}

QList<UninstallStep> uninstallSteps(const Record& record, const QString& recordFile, bool keepPersonal)
{
    const QString d = QDir::cleanPath(record.folder);
    const QString saves = d + QStringLiteral("/saves");
    // Each name is resolved to its on-disk spelling at the moment the steps are built.
    const auto files = [](const QString& dir, const QStringList& names) {
        UninstallStep step;
        for (const QString& n : names)
            step.files << fileInFolder(dir, n);
        return step;
    };
    QList<UninstallStep> steps;
    // 1-11: the user's files, and the organizer with its settings.
    struct Personal
    {
        bool inSaves;
        QStringList names;
    };
    const Personal personal[] = { { true, { "CNFnap.ini" } }, { true, { "CNFblok.ini" } }, { true, { "CNFPrazd.ini" } },
        { true, { "CNFtel.ini" } }, { true, { "CNFzam.ini" } }, { true, { "Telefon.sav" } },
        { true, { "blocknot.sav" } }, { true, { "Napomnit.sav" } }, { true, { "prazdnik.sav" } },
        { true, { "zametki.sav", "message.msg" } }, { false, { "dorvek", "dorvek.ini" } } };
    // With keepPersonal the eleven steps stay in the list but empty, so there are seventeen steps
    // either way.
    for (const auto& [inSaves, names] : personal)
        steps << (keepPersonal ? UninstallStep() : files(inSaves ? saves : d, names));
    steps << files(d, { "Time" }); // 12
    steps << files(d, { "message.ini", "message", "Time.ini" }); // 13
    // 14: the files beside the programs and the shortcuts' icon.
    UninstallStep feeds = files(d, programFolderFiles() << QStringLiteral("dorvek.png"));
    if (!keepPersonal) // the feed tree and the update list are the user's too
        feeds.files << fileInFolder(saves, QStringLiteral("List_Update.ini"))
                    << fileInFolder(saves, QStringLiteral("rss_list.ini"));
    steps << feeds;
    UninstallStep folders; // 15
    // saves goes before the install folder, which can only be removed once saves is gone. Either
    // stays when anything is left inside it.
    folders.emptyFolders << saves << d;
    if (!record.desktopDir.isEmpty())
        folders.files << record.desktopDir + QLatin1Char('/') + kShortcutName;
    steps << folders;
    UninstallStep menu; // 16
    if (!record.startMenuDir.isEmpty())
        menu.files << record.startMenuDir + QLatin1Char('/') + kShortcutName;
    steps << menu;
    UninstallStep last; // 17
    // The record goes only in the last step.
    last.recordFile = recordFile;
    steps << last;
    return steps;
}

QString uninstallMessage(const QString& folder, bool folderRemains)
{
    if (!folderRemains)
        return QStringLiteral("Программа успешно удалена с вашего компьютера.");
    return QStringLiteral("Файлы из папки :\n\r%1\n\rне удалены!\n\rПопробуйте удалить вручную!").arg(folder);
}

} // namespace installer
