/*
 * Turns colours and texts into HTML values and escapes text for element content, attribute values,
 * style font names and script strings. It also builds the head shared by the list exports.
 */
#include "shared/htmlhelpers.h"

QString HTMLColor(StoredColor colour, int mode, const SystemColorResolver& resolve)
{
    // Without a resolver, a system colour becomes StoredColor 0, which prints as black.
    if (colour.isSystem())
        colour = resolve ? resolve(colour.systemIndex()) : StoredColor { 0 };
    // Each channel becomes two lower-case hexadecimal digits: red 255, green 0, blue 0 gives
    // "ff0000".
    const QString digits = QString::asprintf("%.2x%.2x%.2x", colour.red(), colour.green(), colour.blue());
    if (mode == 1)
        return digits;
    return QStringLiteral("\"#") + digits + QLatin1Char('"');
}

QString HTMLText(const QString& text)
{
    // A text of one character, or none, gives an empty result.
    if (text.size() < 2)
        return QString();
    QString out;
    // Reserves a quarter more than the input size to leave room for the entity expansions.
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

QStringList listExportHead(const QString& siteUrl)
{
    // The four banner lines share this indent of nine blanks.
    const QString indent(9, QLatin1Char(' '));
    const QString rule = indent + QStringLiteral("<!-- ========================== -->");
    return {
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//RU\">"),
        QStringLiteral("<html><head><title>Записная книжка - Dorvek v2.0.1</title>"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"),
        rule,
        indent + QStringLiteral("<!--  Dorvek - записная книжка  -->"),
        indent + QStringLiteral("<!--  ") + htmlEscaped(siteUrl) + QStringLiteral("  -->"),
        rule,
    };
}

QString htmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString cssFontName(const QString& fontName)
{
    QString out;
    for (const QChar c : fontName) {
        // Characters that could end the quoted font name or start markup are dropped, not escaped.
        if (c != QLatin1Char('"') && c != QLatin1Char('<') && c != QLatin1Char('>') && c != QLatin1Char('\\'))
            out += c;
    }
    return out;
}

QString scriptStringText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        // Double quotes are dropped, so `a"b` becomes "ab".
        case '"':
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '<':
            // Writing "<" as \x3C means the text can never contain "</script" and close the
            // element.
            out += QLatin1String("\\x3C");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}
