/*
 * Moves a list's look between a font and palette and a ListLook: the style number maps to and from
 * the font flags, and the colours go to and from the palette roles.
 */
#include "shared/looks.h"

#include "app/colors.h"

#include <QFontInfo>
#include <QWidget>

int lookStyle(const QFont& font)
{
    const bool bold = font.bold();
    const bool italic = font.italic();
    const bool underline = font.underline();
    const bool strike = font.strikeOut();
    // Underline and strike-out each map to a style only when they are alone. Any mix, such as bold
    // with underline, gives -1.
    if (underline || strike)
        return (underline && !strike && !bold && !italic) ? int(LookStyle::Underline)
            : (strike && !underline && !bold && !italic)  ? int(LookStyle::StrikeOut)
                                                          : -1;
    if (bold && italic)
        return int(LookStyle::BoldItalic);
    if (bold)
        return int(LookStyle::Bold);
    return italic ? int(LookStyle::Italic) : int(LookStyle::Normal);
}

QFont lookFont(const ListLook& look, const QFont& base)
{
    QFont f(base);
    // An empty name or a size of zero or less keeps the base font's family or size.
    if (!look.fontName.isEmpty())
        f.setFamily(look.fontName);
    if (look.pointSize > 0)
        f.setPointSize(look.pointSize);
    // An unknown style, including -1, leaves the base font's bold, italic, underline and
    // strike-out as they were.
    if (look.style >= 0 && look.style < kLookStyleCount) {
        const auto s = LookStyle(look.style);
        f.setBold(s == LookStyle::Bold || s == LookStyle::BoldItalic);
        f.setItalic(s == LookStyle::Italic || s == LookStyle::BoldItalic);
        f.setUnderline(s == LookStyle::Underline);
        f.setStrikeOut(s == LookStyle::StrikeOut);
    }
    return f;
}

ListLook widgetLook(const QWidget* view, StoredColor highlight)
{
    ListLook l;
    const QFont f = view->font();
    l.fontName = f.family();
    // A font set in pixels has no point size of its own: the one it shows.
    l.pointSize = f.pointSize() > 0 ? f.pointSize() : QFontInfo(f).pointSize();
    l.style = lookStyle(f);
    // Text and Base are the palette roles that setWidgetLook writes back, so reading the look and
    // applying it again keeps the colours.
    l.text = fromQColor(view->palette().color(QPalette::Text));
    l.background = fromQColor(view->palette().color(QPalette::Base));
    l.highlight = highlight;
    return l;
}

void setWidgetLook(QWidget* view, const ListLook& look)
{
    view->setFont(lookFont(look, view->font()));
    QPalette p = view->palette();
    p.setColor(QPalette::Text, toQColor(look.text));
    p.setColor(QPalette::Base, toQColor(look.background));
    view->setPalette(p);
}

void setWidgetBackground(QWidget* w, StoredColor color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, toQColor(color));
    w->setPalette(p);
}

void setWidgetTextColor(QWidget* w, StoredColor color)
{
    QPalette p = w->palette();
    // Sets WindowText, not Text, which setWidgetLook uses.
    p.setColor(QPalette::WindowText, toQColor(color));
    w->setPalette(p);
}
