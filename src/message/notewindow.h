#pragma once
// The window of the note program: a borderless sheet with rounded corners
// that shows the note's text by the mouse pointer until it is closed.

#include "message/notefile.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace note {

// The close picture: a 32 × 32 picture that reports a click on it.
class ClosePicture : public QWidget
{
    Q_OBJECT
public:
    explicit ClosePicture(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

// TForm1: the note window "Вы просили напомнить..." of the note program.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(const notefile::Note& note, QWidget* parent = nullptr);

    // Moves the window next to the mouse pointer, inside the screen.
    void placeByPointer();

    QLabel* msg; // the note's text, sized to it
    ClosePicture* Fclose; // "Закрыть": closes the note
    QMenu* PColor; // popup of the window and the text
    QAction* N1; // "Фон" ▸ "Красный"
    QAction* N2; // "Фон" ▸ "Зеленый"
    QAction* N6; // "Фон" ▸ "Синий"
    QAction* N3; // "Фон" ▸ "Желтый" (the note's own cream)
    QAction* N4; // "Фон" ▸ "Серый"
    QAction* N5; // "Фон" ▸ "Фиолетовый"
    QAction* N7; // separator
    QAction* N8; // "Поверх всех окон": checked once, never unchecked

signals:
    // The note was closed; the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setBackground(quint32 rgb);
    void keepAboveAll();

    QPlainTextEdit* m_field = nullptr; // the scrolled field of a long text
    bool m_dragging = false;
    QPoint m_dragOffset;
};

} // namespace note
