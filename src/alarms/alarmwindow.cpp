/*
 * Builds the always-on-top alarm window and drives it. The constructor lays out a read-only text
 * area above the "Отложить" menu button and "Закрыть". addRing appends one line per ringing alarm
 * and brings the window forward. Closing only hides the window. Menu picks become snoozeAsked, and
 * every close, by the button or the title bar, becomes dismissed.
 */
#include "alarms/alarmwindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

// With CustomizeWindowHint only the listed hints apply: title, system menu, minimize and close,
// and no maximize button.
TFBud::TFBud()
    : QWidget(nullptr,
        Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TFBud"));
    setWindowTitle(QStringLiteral("Будильник"));
    resize(228, 160);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xF0));
    setPalette(p);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    MemoBud = new QPlainTextEdit(this);
    MemoBud->setObjectName(QStringLiteral("MemoBud"));
    MemoBud->setReadOnly(true);
    box->addWidget(MemoBud);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Snooze = new QToolButton(this);
    Snooze->setObjectName(QStringLiteral("Snooze"));
    Snooze->setText(QStringLiteral("Отложить"));
    // A click opens the menu at once; the button itself has no action of its own.
    Snooze->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(Snooze);
    for (int minutes : { 5, 10, 15, 30 })
        menu->addAction(QStringLiteral("%1 мин").arg(minutes), this, [this, minutes] { emit snoozeAsked(minutes); });
    // Emits 0 so the receiver asks the user for the number of minutes.
    menu->addAction(QStringLiteral("Другое..."), this, [this] { emit snoozeAsked(0); });
    Snooze->setMenu(menu);
    buttons->addWidget(Snooze);
    CloseBud = new QPushButton(QStringLiteral("Закрыть"), this);
    CloseBud->setObjectName(QStringLiteral("CloseBud"));
    connect(CloseBud, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(CloseBud);
    box->addLayout(buttons);
}

void TFBud::addRing(int which, const QString& caption)
{
    // A hidden window means the last batch was closed, so its lines and list start over; while it
    // stays open, new rings accumulate.
    if (isHidden()) {
        MemoBud->clear();
        m_alarms.clear();
    }
    MemoBud->appendPlainText(QStringLiteral("Будильник%1, %2").arg(which).arg(caption));
    // Keeps each alarm once even when it rings twice while the window is open.
    if (!m_alarms.contains(which))
        m_alarms << which;
    // Centred on the primary screen only the first time it is shown; later rings keep the place
    // the user moved it to. It is marked placed even when there is no screen.
    if (!m_placed) {
        if (QScreen* s = QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - rect().center());
        m_placed = true;
    }
    // Clears only the minimized bit, so a minimized window comes back without losing other states.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
}

void TFBud::closeEvent(QCloseEvent* e)
{
    // The widget is kept and hidden, so the next addRing sees it hidden and clears it.
    e->ignore();
    hide();
    emit dismissed();
}
