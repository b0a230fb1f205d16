/*
 * Shows an always-on-top notice that slides up from below the lower right corner of the primary
 * screen, stays for a while, then slides down again. Fvis places it just below the screen's
 * available area and starts Timer1. Each timeout runs step, which moves the notice one pixel
 * through its phases using m_rising, m_shown, m_steps and m_wait. The event filter on both labels
 * underlines the text while the pointer is over Mes, and a left click cuts the slide short and
 * emits clicked.
 */
#include "rss/rssnotice.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

// At 16 ms a step, the 200 waiting steps keep the notice fully up for about 3.2 seconds, and each
// 120-pixel slide takes about 1.9 seconds.
constexpr int kWidth = 180;
constexpr int kHeight = 120;
constexpr int kWaitSteps = 200;
// One step of the slide. The desktop's timers of old ran at about 16 ms
// whatever was asked; shorter steps would show the notice for a blink.
constexpr int kStepMs = 16;

} // namespace

// A new QPixmap holds undefined pixels, so the gradient fill must cover every pixel before the
// border, the 24-pixel band, the sheet's four rules (y = 9, 12, 15, 18) and the caption are drawn
// over it.
QPixmap TFRSSN::background()
{
    QPixmap pic(kWidth, kHeight);
    QPainter p(&pic);
    QLinearGradient g(0, 0, 0, kHeight);
    g.setColorAt(0, QColor(0xF5, 0xE1, 0xA1));
    g.setColorAt(1, QColor(0xD9, 0xB8, 0x5C));
    p.fillRect(pic.rect(), g);
    p.setPen(QColor(0x51, 0x3A, 0x04));
    p.drawRect(0, 0, kWidth - 1, kHeight - 1);
    // A title bar with a small news sheet in it.
    p.fillRect(1, 1, kWidth - 2, 24, QColor(0x93, 0x73, 0x25));
    p.fillRect(8, 6, 14, 14, QColor(0xF9, 0xF0, 0xD2));
    p.setPen(QColor(0x93, 0x73, 0x25));
    for (int y = 9; y < 19; y += 3)
        p.drawLine(10, y, 19, y);
    p.setPen(QColor(0xF9, 0xF0, 0xD2));
    QFont f = p.font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(28, 1, kWidth - 32, 24), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("RSS"));
    return pic;
}

TFRSSN::TFRSSN(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TFRSSN"));
    // Not shown on the borderless window; names it for the desktop.
    setWindowTitle(QStringLiteral("Новые сообщения на ленте новостей"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kWidth, kHeight);
    Fon = new QLabel(this);
    Fon->setObjectName(QStringLiteral("Fon"));
    Fon->setGeometry(0, 0, kWidth, kHeight);
    Fon->setPixmap(background());
    // Mouse tracking delivers MouseMove without a pressed button, which the event filter needs to
    // move the underline between the labels.
    Fon->setMouseTracking(true);
    Mes = new QLabel(QStringLiteral("Новые сообщения на ленте новостей"), this);
    Mes->setObjectName(QStringLiteral("Mes"));
    Mes->setTextFormat(Qt::PlainText);
    Mes->setGeometry(8, 40, 161, 65);
    Mes->setAlignment(Qt::AlignCenter);
    Mes->setWordWrap(true);
    Mes->setCursor(Qt::PointingHandCursor);
    Mes->setMouseTracking(true);
    QFont f = Mes->font();
    f.setPixelSize(13);
    Mes->setFont(f);
    QPalette pal = Mes->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    Mes->setPalette(pal);
    Mes->installEventFilter(this);
    Fon->installEventFilter(this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kStepMs);
    connect(Timer1, &QTimer::timeout, this, &TFRSSN::step);
}

void TFRSSN::Fvis()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Example: an available area of 0, 0, 1920 x 1040 puts the notice at 1740, 1040, flush with
    // the right edge and just below the visible bottom. The flags are reset, so a call during a
    // slide starts over from there.
    move(area.right() + 1 - width(), area.bottom() + 1);
    m_rising = true;
    m_shown = false;
    m_steps = 0;
    m_wait = 0;
    show();
    raise();
    Timer1->start();
}

void TFRSSN::step()
{
    // Each tick moves one pixel. The notice goes up for height() ticks, waits kWaitSteps ticks,
    // then goes down for height() ticks and hides. m_steps counts the pixels of the current slide.
    if (m_rising) {
        move(x(), y() - 1);
        if (++m_steps == height()) {
            m_rising = false;
            m_steps = 0;
            m_shown = true;
        }
        return;
    }
    // A tick that finds the notice neither rising nor up stops the timer instead of moving it.
    if (!m_shown) {
        Timer1->stop();
        hide();
        return;
    }
    if (m_wait < kWaitSteps) {
        ++m_wait;
        return;
    }
    move(x(), y() + 1);
    if (++m_steps == height()) {
        m_shown = false;
        m_steps = 0;
        m_wait = 0;
        Timer1->stop();
        hide();
    }
}

bool TFRSSN::eventFilter(QObject* watched, QEvent* e)
{
    // Fon lies under the whole notice, so moving from the text onto the background clears the
    // underline.
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) {
        QFont f = Mes->font();
        f.setUnderline(watched == Mes);
        Mes->setFont(f);
    }
    // The click resets the slide state and hides the notice before emitting clicked. It is
    // consumed, so the label does not handle it as well.
    if (watched == Mes && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        Timer1->stop();
        m_rising = false;
        m_shown = false;
        m_steps = 0;
        m_wait = 0;
        hide();
        emit clicked();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}
