#pragma once
// The lines of a file's bytes before they are decoded: the imports read a
// file whose charset is known only line by line.

#include <QByteArrayView>
#include <QList>

// Splits the bytes into lines (LF, CR LF, or lone CR); the line ends go.
QList<QByteArrayView> byteLines(QByteArrayView bytes);
