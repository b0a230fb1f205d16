#pragma once
// Smails: the 17 pictures of 16 x 16 pixels of the phone book, painted at run
// time. 0..6 faces, 7 a house, 8 a question mark, 9 an exclamation mark,
// 10 a heart, 11..13 a standing figure in green, blue and red, 14 a thumb up,
// 15 a thumb down; 16 (the last) marks an attached file.

#include <QPixmap>

constexpr int kContactPictureCount = 17;

// The picture of an index; a null pixmap outside 0..16.
QPixmap contactPicture(int index);
