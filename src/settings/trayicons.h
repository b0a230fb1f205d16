#pragma once
// The pictures of the notification-area icon: the eight 32 x 32 icons of the
// slider "Выбор значка" (the main window's tab pictures and the program's
// own icon) and the day-of-month icon drawn for a date.

#include <QByteArray>
#include <QDate>
#include <QImage>

// The icon of slider position 0..7; position 6 is the day icon of `today`.
QImage trayIconImage(int position, const QDate& today);
// The day icon: the day's number on a small calendar sheet.
QImage dayIconImage(int day);
