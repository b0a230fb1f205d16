#pragma once
// Character tables for finding text without regard to case or keyboard.
//
// foldSearchChar(): the 30 Cyrillic capitals А..Я without Ё, Ъ and Ь, and the
// Latin capitals A..Z, become small letters; every other character stays as
// it is, whatever the locale. The phone book's search folds through it.
//
// russianKeyChar(): the character a key gives in the Russian layout (ЙЦУКЕН)
// for the character the same key gives in the Latin one (QWERTY): "ghbdtn"
// typed with the wrong layout reads "привет". Characters that are not on
// those keys stay as they are.

#include <QString>

QChar foldSearchChar(QChar c);
QString foldSearchText(const QString& text);

QChar russianKeyChar(QChar c);
QString russianKeyText(QStringView text);
