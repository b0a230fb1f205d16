#pragma once
// The look of a text view (the notepad's text, the phone book's list ...):
// font, colours and the highlight, as its display file stores it and the
// settings window's font panel edits it.

#include "core/values.h"

#include <QString>

// Font styles by number, as the panel's style list orders them.
enum class LookStyle : int { Normal = 0, Italic, Bold, BoldItalic, Underline, StrikeOut };
inline constexpr int kLookStyleCount = 6;

struct ListLook
{
    QString fontName;
    StoredColor text;
    int style = 0; // 0..5 (LookStyle); -1 written when no style was chosen
    StoredColor background;
    int pointSize = 8;
    StoredColor highlight; // "Tel", "Zam", "Prazd" only

    bool operator==(const ListLook& o) const
    {
        return fontName == o.fontName && text.value == o.text.value && style == o.style
            && background.value == o.background.value && pointSize == o.pointSize
            && highlight.value == o.highlight.value;
    }
};
