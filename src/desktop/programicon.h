#pragma once
// The picture of a program file for the quick-launch menus: the icon a
// ".desktop" entry names (a file, or a name of the icon theme), or the
// desktop's icon for the file's type. A missing file gives no picture.

#include <QIcon>
#include <QString>

QIcon programIcon(const QString& path);
