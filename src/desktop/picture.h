#pragma once
// Reading the program's pictures (its icons, the clock's digit folders).
//
// A picture is read by the type its file name gives (".png", ".bmp" ...)
// and only when that fails by its content. Qt's reader, asked to guess from
// the content, first loads every image plugin installed (SVG, JPEG, GIF
// ...) to ask each one, which costs the start several milliseconds.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

// The picture in `path`; a null image when it cannot be read.
QImage readPicture(const QString& path);
QPixmap pictureFile(const QString& path);
QIcon pictureIcon(const QString& path);

// A drawn picture as bytes, to pass through code that knows no images: the
// size and the raw pixels. Encoding it as PNG would go through Qt's image
// writer, which loads every image plugin installed to ask whether one of
// them wants to write PNG; this costs nothing of the kind.
QByteArray pictureBytes(const QImage& image);
// The picture back from pictureBytes(), or from PNG bytes; a null image when
// the bytes are neither.
QImage pictureFromBytes(const QByteArray& bytes);
