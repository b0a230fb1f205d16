/*
 * A borderless, always-on-top tool window with one progress bar that serves as a ProgressSink.
 * setRange() and setPosition() store the raw 64-bit bounds and position, and each call turns them
 * into a percentage through progressPercent() and pushes it to the bar. showProgress() centres the
 * window over its owner's top-level window before showing it. The context menu's single action
 * hides it.
 */
#include "shared/progresswindow.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QProgressBar>
#include <QVBoxLayout>

TForm4::TForm4(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("ProgressBar"));
    // The window is shown without being activated, so the window being worked in keeps the
    // keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100); // the bar always shows a percentage; see percent()
    Gauge1->setValue(0);
    Gauge1->setAlignment(Qt::AlignCenter);
    QPalette gp = Gauge1->palette();
    gp.setColor(QPalette::Highlight, QColor(0xA6, 0xCA, 0xF0)); // sky blue
    Gauge1->setPalette(gp);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Gauge1);
    Gauge1->setFixedSize(233, 33);
    // The bar and the window are both fixed at 233 x 33, and the layout has zero margins, so the
    // bar fills the window exactly.
    setFixedSize(233, 33);

    M = new QMenu(this);
    M->setObjectName(QStringLiteral("M"));
    M->addAction(QStringLiteral("Убрать"), this, &QWidget::hide);
}

int TForm4::percent() const
{
    return progressPercent(m_min, m_max, m_pos);
}

void TForm4::refresh()
{
    const int p = percent();
    // setValue is skipped when the percentage is unchanged, so a position step within the same
    // percent does not touch the bar.
    if (Gauge1->value() != p)
        Gauge1->setValue(p);
}

void TForm4::setRange(qint64 minimum, qint64 maximum)
{
    m_min = minimum;
    m_max = maximum;
    refresh();
}

void TForm4::setPosition(qint64 position)
{
    m_pos = position;
    refresh();
}

void TForm4::showProgress()
{
    if (QWidget* owner = parentWidget()) {
        const QRect o = owner->window()->frameGeometry();
        // The window is centred by shifting it from the owner's frame centre by its own half size.
        // Without an owner, it keeps its last position.
        move(o.center() - rect().center());
    }
    show(); // stays on top by its window flags
}

void TForm4::hideProgress()
{
    hide();
}

void TForm4::contextMenuEvent(QContextMenuEvent* e)
{
    M->popup(e->globalPos());
}
