/*
 * Converts stored colours into QColors and back, and resolves a colour theme into the two colours
 * the windows paint with. A system colour is mapped to a palette role at call time, so a palette
 * change between two calls gives a different colour. The overloads without a palette use the
 * application's palette. applyThemeColors changes only the Window role of the two widgets, and
 * their other roles stay as they were.
 */
#include "app/colors.h"

#include "core/themes.h"

#include <QApplication>
#include <QWidget>

QColor toQColor(StoredColor c, const QPalette& p)
{
    // Plain RGB values bypass the palette.
    if (!c.isSystem())
        return QColor(c.red(), c.green(), c.blue());
    // Desktop system colours map to the nearest palette role. Captions name their Active or
    // Inactive group explicitly, and the other roles use the palette's current group.
    switch (c.systemIndex()) {
    case SystemColor::ScrollBar:
        return p.color(QPalette::Button);
    case SystemColor::Background:
        return p.color(QPalette::Window);
    case SystemColor::ActiveCaption:
        return p.color(QPalette::Active, QPalette::Highlight);
    case SystemColor::InactiveCaption:
        return p.color(QPalette::Inactive, QPalette::Highlight);
    case SystemColor::Menu:
        return p.color(QPalette::Window);
    case SystemColor::Window:
        return p.color(QPalette::Base);
    case SystemColor::WindowFrame:
        return p.color(QPalette::Shadow);
    case SystemColor::MenuText:
        return p.color(QPalette::WindowText);
    case SystemColor::WindowText:
        return p.color(QPalette::Text);
    case SystemColor::CaptionText:
        return p.color(QPalette::Active, QPalette::HighlightedText);
    case SystemColor::ActiveBorder:
        return p.color(QPalette::Active, QPalette::Window);
    case SystemColor::InactiveBorder:
        return p.color(QPalette::Inactive, QPalette::Window);
    case SystemColor::AppWorkspace:
        return p.color(QPalette::Dark);
    case SystemColor::Highlight:
        return p.color(QPalette::Highlight);
    case SystemColor::HighlightText:
        return p.color(QPalette::HighlightedText);
    case SystemColor::BtnFace:
        return p.color(QPalette::Button);
    case SystemColor::BtnShadow:
        return p.color(QPalette::Mid);
    case SystemColor::GrayText:
        return p.color(QPalette::Disabled, QPalette::Text);
    case SystemColor::BtnText:
        return p.color(QPalette::ButtonText);
    case SystemColor::InactiveCaptionText:
        return p.color(QPalette::Inactive, QPalette::HighlightedText);
    case SystemColor::BtnHighlight:
        return p.color(QPalette::Light);
    case SystemColor::DkShadow3D:
        return p.color(QPalette::Shadow);
    case SystemColor::Light3D:
        return p.color(QPalette::Midlight);
    case SystemColor::InfoText:
        return p.color(QPalette::ToolTipText);
    case SystemColor::InfoBk:
        return p.color(QPalette::ToolTipBase);
    // Any index not listed falls back to the window colour.
    default:
        return p.color(QPalette::Window);
    }
}

QColor toQColor(StoredColor c)
{
    return toQColor(c, QApplication::palette());
}

StoredColor fromQColor(const QColor& c)
{
    // Only red, green and blue are passed, so any alpha is dropped.
    return StoredColor::fromRgb(c.red(), c.green(), c.blue());
}

void applyThemeColors(QWidget* window, QWidget* panel, const QColor& background, const QColor& panelColor)
{
    // The widget's palette is copied and only Window is changed, so the other roles keep their
    // values.
    QPalette p = window->palette();
    p.setColor(QPalette::Window, background);
    window->setPalette(p);
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, panelColor);
    panel->setPalette(pp);
}

ThemeColors themeColors(int index, const QPalette& palette)
{
    const ColorTheme* t = colorTheme(index);
    // An index with no theme falls back to theme 0.
    if (!t)
        t = colorTheme(0);
    // The theme strings carry no '#', so it is added before parsing.
    const auto rgb = [](const char* hex) { return QColor(QLatin1Char('#') + QLatin1String(hex)); };
    // An empty window string means the palette's button colour. The title is always parsed from
    // the theme.
    return ThemeColors { *t->window ? rgb(t->window) : palette.color(QPalette::Button), rgb(t->title) };
}

ThemeColors themeColors(int index)
{
    return themeColors(index, QApplication::palette());
}
