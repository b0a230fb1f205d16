#pragma once
// The coffee cup, drawn: the coffee notice's picture and the tray menu's
// coffee entry.

#include <QPixmap>

QPixmap coffeeCupPicture(int size);
