/*
 * Turns stored colours and note text into HTML pieces: HTMLColor writes a colour as hex digits,
 * bare or as a quoted attribute value, and HTMLText escapes blanks and angle brackets.
 */
#include "notepad/htmlhelpers.h"

QString HTMLColor(StoredColor colour, int mode, const SystemColorResolver& resolve)
{
    if (colour.isSystem())
        colour = resolve ? resolve(colour.systemIndex()) : StoredColor { 0 };
    // Two lowercase hex digits a channel: red 255, green 0, blue 16 give ff0010, which any mode
    // but 1 wraps as "#ff0010".
    const QString digits = QString::asprintf("%.2x%.2x%.2x", colour.red(), colour.green(), colour.blue());
    if (mode == 1)
        return digits;
    return QStringLiteral("\"#") + digits + QLatin1Char('"');
}

QString HTMLText(const QString& text)
{
    if (text.size() < 2)
        return QString();
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (const QChar c : text) {
        if (c == QLatin1Char(' '))
            out += QLatin1String("&nbsp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}
