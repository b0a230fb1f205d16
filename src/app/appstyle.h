#pragma once
// The program's widget style: the platform's own, with the pictures the main
// window needs at start (the calendars' month arrows, the menu bar's
// overflow mark) drawn here. The platform style looks those up in the icon
// theme's folders and reads them through every installed image plugin,
// which the start of the main window would wait for.

#include <QProxyStyle>

class AppStyle : public QProxyStyle
{
public:
    AppStyle();

    QIcon standardIcon(
        StandardPixmap icon, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
    // A left (or right) pointing arrow of `size` pixels.
    static QPixmap arrow(bool left, int size);
    // The mark of a menu bar too narrow for its menus: two chevrons pointing
    // right (`across`) or down.
    static QPixmap chevrons(bool across, int size);
};
