/*
 * Builds the floating calendar window: a fixed-size QCalendarWidget in a margin-free layout, plus
 * a context menu, with its signals passed on to the owner. Clicks and activations both emit
 * dateChosen. The menu's first entry emits toTodayRequested and its second hides the window.
 * setTheme may be called again later to change the navigation bar's colour.
 */
#include "calendar/floatingcalendar.h"

#include "calendar/calendartheme.h"

#include <QCalendarWidget>
#include <QMenu>
#include <QVBoxLayout>

TForm8::TForm8(const QDate& today, int theme, QWidget* parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TForm8"));
    setWindowTitle(QStringLiteral("Календарь"));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xF4));
    setPalette(p);
    setAutoFillBackground(true);
    MonthCalendar2 = new QCalendarWidget(this);
    MonthCalendar2->setObjectName(QStringLiteral("MonthCalendar2"));
    MonthCalendar2->setFixedSize(204, 183);
    MonthCalendar2->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthCalendar2->setGridVisible(false);
    QFont f = MonthCalendar2->font();
    f.setBold(true);
    f.setPixelSize(13);
    MonthCalendar2->setFont(f);
    MonthCalendar2->setSelectedDate(today);
    // The style sheet is set before the layout measures the calendar.
    setTheme(theme);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(MonthCalendar2);
    // Fixed to the layout's size hint, so the window is exactly as large as the calendar.
    setFixedSize(sizeHint());

    K2 = new QMenu(this);
    K2->setObjectName(QStringLiteral("K2"));
    K2->addAction(QStringLiteral("К сегодняшней дате"), this, &TForm8::toTodayRequested);
    K2->addSeparator();
    K2->addAction(QStringLiteral("Убрать календарь"), this, &QWidget::hide);
    MonthCalendar2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MonthCalendar2, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { K2->popup(MonthCalendar2->mapToGlobal(pos)); });
    connect(MonthCalendar2, &QCalendarWidget::clicked, this, &TForm8::dateChosen);
    connect(MonthCalendar2, &QCalendarWidget::activated, this, &TForm8::dateChosen);
}

void TForm8::setTheme(int theme)
{
    const QString title = floatingCalendarTitleColor(theme);
    // An empty colour leaves the current style sheet in place, so an unknown theme keeps the
    // previous colour.
    if (!title.isEmpty())
        MonthCalendar2->setStyleSheet(
            QStringLiteral("QWidget#qt_calendar_navigationbar { background-color: %1; }").arg(title));
}

void TForm8::placeBelow(const QPoint& globalPoint)
{
    // Puts the window's top left corner at the given screen point.
    move(globalPoint);
}
