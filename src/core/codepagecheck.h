#pragma once
// The check every text passes on its way into a data file: the files are
// Windows-1251, so a character the code page has no byte for would be stored
// as "?". A typed or pasted text is checked as it is typed (the editors'
// guard); a text that another feature hands over is checked here before it
// is stored, and a path the user picks is refused when it cannot be stored,
// since a path with "?" in it names no file.

#include <QString>

// The warning for a text that holds such characters, empty when the text
// fits: "Символы "😀" нельзя сохранить в кодировке Windows-1251: при
// сохранении они будут заменены знаком "?"."
QString codePageWarning(const QString& text);

// The refusal of a picked path that cannot be stored as it is, empty when
// the path fits.
QString unstorablePathMessage(const QString& path);
