#pragma once
// Small shared value helpers: whole numbers and colours as files store them.

#include <QString>
#include <cstdint>

// The whole decimal number the text spells (an optional sign, then digits,
// nothing else), as a 32-bit signed integer. Any other text, the empty one,
// and a number that does not fit in 32 bits give 0.
int ParseInt(QStringView text);
inline int ParseInt(const QString& text)
{
    return ParseInt(QStringView(text));
}

// A stored colour: red in the lowest byte, then green, then blue. A negative
// value names a colour of the desktop's palette (its low byte the index).
struct StoredColor
{
    int32_t value = 0;

    bool isSystem() const { return value < 0; }
    int systemIndex() const { return value & 0xFF; }
    int red() const { return value & 0xFF; }
    int green() const { return (value >> 8) & 0xFF; }
    int blue() const { return (value >> 16) & 0xFF; }
    static StoredColor fromRgb(int r, int g, int b) { return { int32_t(r | (g << 8) | (b << 16)) }; }
};

// Indexes of the desktop palette that negative colours name.
namespace SystemColor {
enum : int {
    ScrollBar = 0,
    Background = 1,
    ActiveCaption = 2,
    InactiveCaption = 3,
    Menu = 4,
    Window = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    CaptionText = 9,
    ActiveBorder = 10,
    InactiveBorder = 11,
    AppWorkspace = 12,
    Highlight = 13,
    HighlightText = 14,
    BtnFace = 15,
    BtnShadow = 16,
    GrayText = 17,
    BtnText = 18,
    InactiveCaptionText = 19,
    BtnHighlight = 20,
    DkShadow3D = 21,
    Light3D = 22,
    InfoText = 23,
    InfoBk = 24,
};
}
