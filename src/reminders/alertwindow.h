#pragma once
// TFNap: the reminders window "Напоминания" that shows the texts of the
// reminders due, above all windows; it also runs TimerNap, which starts the
// due check at every new minute.

#include <QDateTime>
#include <QWidget>

class Clock;
class QPlainTextEdit;
class QTimer;

class TFNap : public QWidget
{
    Q_OBJECT
public:
    explicit TFNap(const Clock& clock);

    // Adds the lines of one check: cleared first when the window is hidden,
    // appended below the earlier alert while it stays open.
    void addAlert(const QStringList& lines, const QColor& background, const QFont& font);
    void startTimer();
    // One tick of TimerNap: emits newMinute() when the minute changed since
    // the last tick (always at the first one).
    void tick();

    QPlainTextEdit* MemoNap; // the texts of the reminders due
    QTimer* TimerNap; // just after each full ten seconds of the clock

signals:
    void newMinute();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    const Clock& m_clock;
    QDateTime m_lastMinute;
    bool m_placed = false;
};
