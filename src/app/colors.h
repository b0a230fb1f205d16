#pragma once
// Stored colours (red in the low byte; negative = a colour of the desktop's
// palette) turned into colours to paint with, and back.

#include "core/values.h"

#include <QColor>
#include <QPalette>

// A negative value is looked up in the palette (the application's when none
// is given) at the moment of use.
QColor toQColor(StoredColor c, const QPalette& palette);
QColor toQColor(StoredColor c);
StoredColor fromQColor(const QColor& c);

class QWidget;
// The colour theme's two colours of a dialog: its background and the panel's.
void applyThemeColors(QWidget* window, QWidget* panel, const QColor& background, const QColor& panelColor);

// The colours of the applied theme as the windows paint with them.
struct ThemeColors
{
    QColor window; // main window; the panels of the boxes
    QColor title; // calendar titles; the boxes' backgrounds
    bool operator==(const ThemeColors&) const = default;
};
// The colours of theme `index` ("F.Color"); the standard theme (the desktop's
// button colour and grey) for an index no theme has.
ThemeColors themeColors(int index, const QPalette& palette);
ThemeColors themeColors(int index);
