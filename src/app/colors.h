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
