/*
 * Turns a quick-launch path into a LaunchPlan and carries it out through a Desktop. launchPlan()
 * looks at the file: a ".desktop" entry is read with a size cap, parsed by parseDesktopEntry()
 * and, for an Application, split by execArguments(). An executable whose first bytes mark an ELF
 * binary or a "#!" script is started as it is, and anything else goes to the registered opener.
 * openPath() turns Start into exeStart() and Open into openWithShell(); desktopEntryIcon() uses
 * the same reader.
 */
#include "desktop/desktopentry.h"

#include "core/textfile.h"
#include "desktop/desktop.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A file the system runs itself: a compiled program or a script naming its
// interpreter. Files on FAT and NTFS mounts carry the execute bit whatever
// they hold, so the bit alone does not make a document a program. A file
// that cannot be read is left to the system to run.
bool isProgramFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    // At most four bytes are read; a file shorter than two bytes matches neither mark and is
    // opened as a document.
    const QByteArray head = file.read(4);
    return head
        == QByteArrayView("\x7F"
                          "ELF")
        || head.startsWith("#!");
}

// An entry is a few lines; anything far larger is not read.
constexpr qint64 kLargestEntry = 1024 * 1024;

bool isEntryFile(const QString& path)
{
    // Case-insensitive, so "App.DESKTOP" is read as an entry too.
    return path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive);
}

// The string escapes of the entry format: \s \n \t \r \\.
QString unescapeValue(QStringView v)
{
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        // A backslash that ends the value is kept as it is: "a\" stays "a\".
        if (c != QLatin1Char('\\') || i + 1 == v.size()) {
            out += c;
            continue;
        }
        const QChar n = v[++i];
        switch (n.unicode()) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case '\\':
            out += QLatin1Char('\\');
            break;
        // Unknown escapes keep both characters, so the Exec quoting escapes (\" \$ ...) pass
        // through unchanged for execArguments() to handle.
        default:
            out += c;
            out += n;
        }
    }
    return out;
}

bool readEntry(const QString& path, DesktopEntry* entry)
{
    QByteArray bytes;
    // Non-regular files and anything over kLargestEntry are refused before any byte is read.
    if (!isRegularFile(path) || QFileInfo(path).size() > kLargestEntry || !readFileBytes(path, &bytes))
        return false;
    *entry = parseDesktopEntry(bytes);
    return true;
}

} // namespace

DesktopEntry parseDesktopEntry(QByteArrayView bytes)
{
    DesktopEntry e;
    // One flag per key, so the first occurrence wins and later duplicates in the group are
    // ignored.
    bool type = false, name = false, exec = false, icon = false, url = false;
    bool inMain = false;
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        QByteArrayView line = bytes.first(end < 0 ? bytes.size() : end);
        // The last line is handled even without a final newline; CRLF files lose their '\r' next.
        bytes = end < 0 ? QByteArrayView() : bytes.sliced(end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith('[')) {
            // Any group header switches groups: keys under "[Desktop Action ...]" are skipped, and
            // a later "[Desktop Entry]" turns reading back on.
            inMain = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Skips lines without '=' and lines starting with '=' (an empty key).
        if (!inMain || eq <= 0)
            continue;
        // Localised keys such as "Name[de]" never equal "Name", so only the unlocalised value is
        // taken.
        const QByteArrayView key = line.first(eq).trimmed();
        const QString value = unescapeValue(QString::fromUtf8(line.sliced(eq + 1).trimmed()));
        const auto take = [&](const char* k, bool& seen, QString& field) {
            if (!seen && key == k) {
                seen = true;
                field = value;
            }
        };
        take("Type", type, e.type);
        take("Name", name, e.name);
        take("Exec", exec, e.exec);
        take("Icon", icon, e.icon);
        take("URL", url, e.url);
    }
    return e;
}

bool execArguments(const QString& exec, QStringList* argv, const DesktopEntry& entry, const QString& location)
{
    QStringList out;
    QString arg;
    bool inArg = false;
    bool quoted = false;
    const auto endArg = [&] {
        if (inArg)
            out << arg;
        arg.clear();
        inArg = false;
    };
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                // Inside quotes a backslash takes the next character literally: "\"a \\\"b\\\"\"
                // c" gives the arguments a "b" and c.
                arg += exec[++i];
            } else if (c == QLatin1Char('%') && i + 1 < exec.size() && exec[i + 1] == QLatin1Char('%')) {
                arg += QLatin1Char('%');
                ++i;
            } else {
                arg += c;
            }
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            endArg();
            continue;
        }
        // An opening quote starts an argument even if nothing follows, so "" yields an empty
        // argument.
        if (c == QLatin1Char('"')) {
            quoted = true;
            inArg = true;
            continue;
        }
        // A '%' that ends the line falls through and is kept as a plain character.
        if (c == QLatin1Char('%') && i + 1 < exec.size()) {
            const QChar code = exec[++i];
            switch (code.unicode()) {
            case '%':
                arg += QLatin1Char('%');
                inArg = true;
                break;
            case 'c':
                arg += entry.name;
                inArg = true;
                break;
            case 'k':
                arg += location;
                inArg = true;
                break;
            case 'i':
                // "--icon" and the icon are added as two arguments only when the code stands
                // alone; inside a word it yields nothing.
                if (!entry.icon.isEmpty() && !inArg) {
                    out << QStringLiteral("--icon") << entry.icon;
                }
                break;
            // The word is dropped entirely when the code is all it holds: "app %U" gives just
            // ["app"].
            default: // %f %F %u %U %d %D %n %N %v %m: nothing to hand over
                break;
            }
            continue;
        }
        arg += c;
        inArg = true;
    }
    if (quoted)
        return false;
    endArg();
    // An empty first word (the Exec line was only "" or field codes) means there is no program to
    // run.
    if (out.isEmpty() || out.first().isEmpty())
        return false;
    *argv = out;
    return true;
}

LaunchPlan launchPlan(const QString& path)
{
    LaunchPlan plan;
    if (path.isEmpty())
        return plan;
    const QFileInfo info(path);
    if (!info.exists())
        return plan;
    // Entries are recognised before the execute bit is looked at, so an executable ".desktop" file
    // is read as an entry, not run.
    if (info.isFile() && isEntryFile(path)) {
        DesktopEntry e;
        if (!readEntry(path, &e))
            return plan;
        // A Link without URL falls to the Type test below and plans Nothing.
        if (e.type == QLatin1String("Link") && !e.url.isEmpty()) {
            plan.kind = LaunchPlan::Open;
            plan.target = e.url;
            return plan;
        }
        QStringList argv;
        // The entry's absolute path is what "%k" expands to.
        if (e.type != QLatin1String("Application") || !execArguments(e.exec, &argv, e, info.absoluteFilePath()))
            return plan;
        plan.kind = LaunchPlan::Start;
        plan.program = argv.takeFirst();
        plan.arguments = argv;
        return plan;
    }
    if (info.isFile() && info.isExecutable() && isProgramFile(path)) {
        plan.kind = LaunchPlan::Start;
        plan.program = info.absoluteFilePath();
        return plan;
    }
    // Directories, documents and executables that are not programs all end here, as their absolute
    // path.
    plan.kind = LaunchPlan::Open;
    plan.target = info.absoluteFilePath();
    return plan;
}

QString desktopEntryIcon(const QString& path)
{
    DesktopEntry e;
    // Only ".desktop" names are read; other files give an empty icon without being opened.
    if (!isEntryFile(path) || !readEntry(path, &e))
        return QString();
    return e.icon;
}

bool openPath(Desktop& desktop, const QString& path)
{
    const LaunchPlan plan = launchPlan(path);
    if (plan.kind == LaunchPlan::Start)
        return desktop.exeStart(plan.program, plan.arguments);
    if (plan.kind == LaunchPlan::Open)
        return desktop.openWithShell(plan.target);
    // Nothing: missing path, unreadable entry or an entry that names no program.
    return false;
}
