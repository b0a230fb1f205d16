#pragma once
// The digit clock's built-in pictures, of our own drawing: seven-segment
// digits of 16 x 21 pixels and a colon of 9 x 21, light green on black,
// 24-bit like the theme bitmaps that may replace them.

#include <QImage>

namespace ClockPictures {

constexpr int DigitWidth = 16;
constexpr int SeparatorWidth = 9;
constexpr int Height = 21;

QImage digit(int d); // 0 .. 9
QImage separator();

} // namespace ClockPictures
