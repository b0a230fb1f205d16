#pragma once
// Buttons that show only a picture carry their command's name twice: as the
// hover hint and as the name a screen reader says.

#include <QString>

class QAbstractButton;
class QIcon;

void nameCommandButton(QAbstractButton* button, const QString& command);

// The picture of "add to the list": a green plus.
QIcon addToListIcon();
