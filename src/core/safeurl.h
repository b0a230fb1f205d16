#pragma once
// Which addresses taken from the user's data (a contact's e-mail field, a
// word of a note, a link list) may be handed to the desktop to open.
//
// Only web and mail addresses pass: "http://", "https://", "mailto:" as they
// are, and "www." as "http://www.". The prefixes are matched without regard to
// case. Anything else (a "file:" or "javascript:" address, a program path, a
// text with control characters, a bare prefix) opens nothing.

#include <QString>

// The address to open, or the empty text when the text may not be opened.
QString safeOpenAddress(const QString& text);
