#pragma once
// TForm8: the floating calendar "Календарь", a second month calendar in a
// small window of its own that stays in step with the main calendar.

#include <QWidget>

class QCalendarWidget;
class QMenu;

class TForm8 : public QWidget
{
    Q_OBJECT
public:
    // theme: "F.Color", which picks the title colour; sundayFirst: "firstdayweek".
    TForm8(const QDate& today, int theme, QWidget* parent = nullptr);

    // The title colour of theme `theme`; an index no theme has changes nothing.
    void setTheme(int theme);

    // Places the window below the point (the date field's lower left corner).
    void placeBelow(const QPoint& globalPoint);

    QCalendarWidget* MonthCalendar2; // the calendar, popup K2
    QMenu* K2; // "К сегодняшней дате", "Убрать календарь"

signals:
    void dateChosen(const QDate& date); // a click in MonthCalendar2
    void toTodayRequested(); // K2 "К сегодняшней дате"
};
