#pragma once
// TFBud: the alarm window "Будильник" that shows, above all windows, the
// alarms ringing or missed, with "Отложить" (5, 10, 15, 30 minutes or a
// typed number) and "Закрыть". Laid out as the reminders window.

#include <QList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TFBud : public QWidget
{
    Q_OBJECT
public:
    TFBud();

    // Adds a line for alarm `which`: cleared first when the window is
    // hidden, appended below the earlier ones while it stays open.
    void addRing(int which, const QString& caption);
    // The alarms shown since the window was last cleared, each once.
    const QList<int>& alarms() const { return m_alarms; }

    QPlainTextEdit* MemoBud; // "Будильник1, 07:00" or its missed time
    QToolButton* Snooze; // "Отложить": 5, 10, 15, 30 minutes or a typed number
    QPushButton* CloseBud; // "Закрыть": stops the ring and hides the window

signals:
    // "Отложить" for `minutes`; 0: the user wants to type the number.
    void snoozeAsked(int minutes);
    // Closed without snoozing.
    void dismissed();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool m_placed = false;
    QList<int> m_alarms;
};
