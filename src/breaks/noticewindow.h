#pragma once
// TForm10: the notice of the break reminder and the coffee timer
// "записная книжка": a bold text beside a warning sign or a coffee cup, and
// "хорошо", which hides it. A window of its own (no owner), always on top,
// so it shows while the main window is hidden.

#include <QWidget>

class QLabel;
class QPushButton;

class TForm10 : public QWidget
{
    Q_OBJECT
public:
    enum class Picture { Warning, Coffee };

    TForm10();

    // Shows the text with its picture, centred over `over` (the main
    // window), without taking the focus from the user's work.
    void showNotice(const QString& text, Picture picture, const QRect& over);

    QLabel* Label1; // the text
    QLabel* Image1; // the warning sign, 48 x 48
    QLabel* Image2; // the coffee cup, 33 x 33, at the same place
    QPushButton* SpeedButton1; // "хорошо"
};
