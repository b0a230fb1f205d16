#include "reminders/alertwindow.h"

#include "core/clock.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TFNap::TFNap(const Clock& clock)
    : QWidget(nullptr,
        Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_clock(clock)
{
    setObjectName(QStringLiteral("TFNap"));
    setWindowTitle(QStringLiteral("Напоминания"));
    resize(228, 246);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xF0));
    setPalette(p);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    MemoNap = new QPlainTextEdit(this);
    MemoNap->setObjectName(QStringLiteral("MemoNap"));
    MemoNap->setReadOnly(true);
    MemoNap->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->addWidget(MemoNap);
    Snooze = new QToolButton(this);
    Snooze->setObjectName(QStringLiteral("Snooze"));
    Snooze->setText(QStringLiteral("Отложить"));
    Snooze->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(Snooze);
    for (int minutes : { 5, 10, 15, 30 })
        menu->addAction(QStringLiteral("%1 мин").arg(minutes), this, [this, minutes] { emit snoozeAsked(minutes); });
    menu->addAction(QStringLiteral("Другое..."), this, [this] { emit snoozeAsked(0); });
    Snooze->setMenu(menu);
    box->addWidget(Snooze, 0, Qt::AlignRight);
    TimerNap = new QTimer(this);
    TimerNap->setObjectName(QStringLiteral("TimerNap"));
    TimerNap->setInterval(1000);
    TimerNap->setTimerType(Qt::PreciseTimer); // wakes together with the main tick
    connect(TimerNap, &QTimer::timeout, this, &TFNap::tick);
}

void TFNap::startTimer()
{
    TimerNap->start();
    tick();
}

void TFNap::tick()
{
    const QDateTime now = m_clock.now();
    // Only the minute's change matters: the next tick comes just after the
    // next full ten seconds of the clock, as the main tick's does when it
    // sleeps, so both wake together (and a clock set is seen soon).
    if (TimerNap->isActive())
        TimerNap->start(10000 - ((now.time().second() % 10) * 1000 + now.time().msec()) + 20);
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    if (minute == m_lastMinute)
        return;
    m_lastMinute = minute; // before the check: a tick during it starts no second one
    emit newMinute();
}

void TFNap::addAlert(
    const QStringList& lines, const QList<QStringList>& items, const QColor& background, const QFont& font)
{
    if (isHidden()) {
        MemoNap->clear();
        m_items.clear();
        QPalette p = MemoNap->palette();
        p.setColor(QPalette::Base, background);
        MemoNap->setPalette(p);
        MemoNap->setFont(font);
    }
    for (const QString& line : lines)
        MemoNap->appendPlainText(line);
    m_items << items;
    if (!m_placed) {
        if (QScreen* s = QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - rect().center());
        m_placed = true;
    }
    // A minimized window comes back too: a new reminder is never appended unseen.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
}

void TFNap::closeEvent(QCloseEvent* e)
{
    e->ignore();
    hide();
}
