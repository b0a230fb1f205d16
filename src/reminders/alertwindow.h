#pragma once
// TFNap: the reminders window "Напоминания" that shows the texts of the
// reminders due, above all windows; it also runs TimerNap, which starts the
// due check at every new minute.

#include <QDateTime>
#include <QWidget>

class Clock;
class QPlainTextEdit;
class QTimer;
class QToolButton;

class TFNap : public QWidget
{
    Q_OBJECT
public:
    explicit TFNap(const Clock& clock);

    // Adds the lines of one check: cleared first when the window is hidden,
    // appended below the earlier alert while it stays open. `items` are the
    // texts shown, which "Отложить" brings back later.
    void addAlert(
        const QStringList& lines, const QList<QStringList>& items, const QColor& background, const QFont& font);
    // The texts shown since the window was last cleared.
    const QList<QStringList>& items() const { return m_items; }
    void startTimer();
    // One tick of TimerNap: emits newMinute() when the minute changed since
    // the last tick (always at the first one).
    void tick();

    QPlainTextEdit* MemoNap; // the texts of the reminders due
    QTimer* TimerNap; // just after each full ten seconds of the clock
    QToolButton* Snooze; // "Отложить": 5, 10, 15, 30 minutes or a typed number

signals:
    void newMinute();
    // "Отложить" for `minutes`; 0: the user wants to type the number.
    void snoozeAsked(int minutes);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    const Clock& m_clock;
    QDateTime m_lastMinute;
    bool m_placed = false;
    QList<QStringList> m_items;
};
