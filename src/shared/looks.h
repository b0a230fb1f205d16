#pragma once
// A display file's look on a text view: its font (family, size, one of the
// six styles) and its text and background colours.

#include "core/listlook.h"

#include <QFont>

class QWidget;

// The style number of a font, or -1 for a combination the table lacks.
int lookStyle(const QFont& font);
// `base` with the look's family, size and style.
QFont lookFont(const ListLook& look, const QFont& base);
// The view's look now (the highlight is left as given).
ListLook widgetLook(const QWidget* view, StoredColor highlight = {});
// The view takes the look's font and its text and background colours.
void setWidgetLook(QWidget* view, const ListLook& look);
// A background colour (a highlight target).
void setWidgetBackground(QWidget* w, StoredColor color);
// A text colour (a highlight target).
void setWidgetTextColor(QWidget* w, StoredColor color);
