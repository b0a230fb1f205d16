#pragma once
// TFRSSN: the notice "Новые сообщения на ленте новостей" that slides up in
// the lower right corner of the screen, waits, and slides down again. A
// click on its text opens the announced channel.

#include <QWidget>

class QLabel;
class QTimer;

class TFRSSN : public QWidget
{
    Q_OBJECT
public:
    explicit TFRSSN(QWidget* parent = nullptr);

    QLabel* Fon; // the background picture, 180 x 120
    QLabel* Mes; // "Новые сообщения на ленте новостей"
    QTimer* Timer1; // slides the window

    // `Fvis`: shows the notice below the screen's edge and starts it rising.
    void Fvis();
    // One step of Timer1.
    void step();
    bool rising() const { return m_rising; }
    bool shownUp() const { return m_shown; }

    // The picture of the background.
    static QPixmap background();

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool m_rising = false;
    bool m_shown = false;
    int m_steps = 0;
    int m_wait = 0;
};
