/*
 * Builds, reads and writes the freedesktop autostart entry that starts the program at log-in.
 * autostartDir and entryPath locate the file, execValue quotes the program path for the Exec key,
 * and entryText assembles the entry around it. entryStartsProgram rebuilds the same Exec line to
 * compare against, so writing and checking share one quoting. startsProgram reads the file for
 * that check, and setEntry writes or removes it.
 */
#include "desktop/xdgautostart.h"

#include "core/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace xdgautostart {

QString autostartDir()
{
    // An empty or relative XDG_CONFIG_HOME is treated as if unset.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart");
}

QString entryPath(const QString& dir)
{
    return dir + QLatin1Char('/') + QLatin1String(kEntryName) + QStringLiteral(".desktop");
}

// The two escape layers apply in this order, so the file's escapes also double the backslashes of
// the quoting. Example: /opt/a$b/x% becomes "/opt/a\$b/x%%" and is stored as "/opt/a\\$b/x%%".
QString execValue(const QString& program)
{
    // The argument in double quotes with ", `, $ and \ escaped by a
    // backslash; "%" doubled (field codes); then the string value's own
    // escapes of the file format (backslash, line ends).
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    QString value;
    for (const QChar c : quoted) {
        if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            value += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            value += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            value += QStringLiteral("\\t");
        else
            value += c;
    }
    return value;
}

QByteArray entryText(const QString& program)
{
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=%1\n"
                                        "Exec=%2\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(QLatin1String(kEntryName), execValue(program));
    return text.toUtf8();
}

bool entryStartsProgram(QByteArrayView entry, const QString& program)
{
    const QByteArray exec = QByteArrayLiteral("Exec=") + execValue(program).toUtf8();
    bool inMainGroup = false;
    // Lines are split at LF with a trailing CR dropped, so files with CR LF endings compare the
    // same.
    while (!entry.isEmpty()) {
        const qsizetype end = entry.indexOf('\n');
        QByteArrayView line = entry.first(end < 0 ? entry.size() : end);
        entry = end < 0 ? QByteArrayView() : entry.sliced(end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        // Each group header resets the flag, so only keys under "[Desktop Entry]" count. The first
        // Exec key there decides. A line "Exec =..." with a space also counts as that key and
        // gives false, since it can never equal the rebuilt "Exec=" line; other quoting or any
        // arguments give false as well.
        if (line.startsWith('['))
            inMainGroup = line == "[Desktop Entry]";
        else if (inMainGroup && (line.startsWith("Exec=") || line.startsWith("Exec ")))
            return line == exec;
    }
    return false;
}

bool startsProgram(const QString& dir, const QString& program)
{
    QByteArray bytes;
    const QString path = entryPath(dir);
    // An entry is a few lines; anything far larger is not ours.
    if (!isRegularFile(path) || QFileInfo(path).size() > 64 * 1024 || !readFileBytes(path, &bytes))
        return false;
    return entryStartsProgram(bytes, program);
}

bool setEntry(const QString& dir, const QString& program, bool on, QString* error)
{
    const QString path = entryPath(dir);
    if (!on) {
        // QFileInfo::exists is false for a dangling symbolic link, so the link test keeps such a
        // link from being passed over; it is still removed.
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return true;
        QFile f(path);
        if (f.remove())
            return true;
        if (error)
            *error = f.errorString();
        return false;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(dir)) {
        if (error)
            *error = QStringLiteral("не удалось создать папку %1").arg(QDir::toNativeSeparators(dir));
        return false;
    }
    return saveTextFile(path, entryText(program), error);
}

} // namespace xdgautostart
