#pragma once
// Helpers shared by every HTML export.

#include "core/values.h"

#include <QString>
#include <QStringList>
#include <functional>

// Gives the current red-green-blue value (as a StoredColor) of a desktop
// palette colour; negative stored colours are resolved through it.
using SystemColorResolver = std::function<StoredColor(int systemIndex)>;

// A colour as an HTML colour value: six lower-case hexadecimal digits of red,
// green and blue. Mode 1: the digits alone ("ff0000"); mode 0: as an
// attribute value with the quotes ("\"#ff0000\""). A system colour is first
// resolved (without a resolver it counts as black).
QString HTMLColor(StoredColor colour, int mode, const SystemColorResolver& resolve = {});

// A line of plain text made fit for an HTML page: a text of fewer than two
// characters gives the empty text; otherwise every blank becomes "&nbsp;",
// "<" "&lt;" and ">" "&gt;". "&" is left as it is.
QString HTMLText(const QString& text);

// The head shared by the list exports (phone book, notes, calendar): the
// document type, "<html><head><title>Записная книжка - Dorvek v2.0.1</title>",
// the Windows-1251 content type and the four-line banner indented by nine
// blanks. The caller adds its style, if any, and "</head>".
QStringList listExportHead(const QString& siteUrl);

// A text of the user's or of an outside file as the content of an element or
// a double-quoted attribute: "&", "<", ">" and '"' become entities, so it is
// shown as it is and can never open markup of its own.
QString htmlEscaped(const QString& text);

// A font name made safe inside the double quotes of a style rule.
QString cssFontName(const QString& fontName);

// A text made safe inside a double-quoted script string: double quotes are
// dropped; backslashes, "<" and carriage returns are escaped, so the text can
// end neither the string nor the script element.
QString scriptStringText(const QString& text);
