#pragma once
// The page of the tab "Будильник": the groups "Будильник1" and "Будильник2"
// with their editors, weekday boxes, task lists and sound buttons, and the
// button "Обновить...". It shows the state of AlarmClocks and forwards the
// user's clicks to it; the alarms' rules live there.

#include "alarms/alarmclocks.h"
#include "shared/filechoice.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <utility>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

// An up-down button pair beside an editor; each click moves its position by
// one (the owner wraps it).
class UpDown : public QWidget
{
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);
    // A click on the upper (+1) or lower (-1) button.
    void click(int delta) { emit stepped(delta); }

signals:
    void stepped(int delta);
};

class AlarmTab : public QWidget
{
    Q_OBJECT
public:
    AlarmTab(AlarmClocks& alarms, QWidget* parent = nullptr);

    // Asks for a file with the filter and returns; the continuation gets it,
    // empty when cancelled. Tests replace it.
    FileAsk pickFile;
    // Tells the user something (the confirmation box's message).
    std::function<void(const QString& text)> showMessage;

    // Group "Будильник1".
    QGroupBox* GroupBox1; // "Будильник1"
    QCheckBox* CheckBox1; // switches alarm 1 on ("Выключить") and off ("Включить")
    // The editors take typed digits, the arrow and page keys and the wheel.
    QLineEdit* Edit8; // alarm 1 day
    QLineEdit* Edit9; // alarm 1 month
    QLineEdit* Edit10; // alarm 1 hour
    QLineEdit* Edit11; // alarm 1 minute
    UpDown* UpDown1; // day 1-31, wrapping
    UpDown* UpDown2; // month 1-12
    UpDown* UpDown3; // hour 0-23
    UpDown* UpDown4; // minute 0-59
    QComboBox* ComboBox1; // alarm 1's task list
    QLineEdit* Edit12; // covers ComboBox1's text: "Задание:" or the task's caption
    QToolButton* Play; // plays alarm 1's media file once
    QToolButton* Stop; // stops every sound

    // Group "Будильник2".
    QGroupBox* GroupBox2; // "Будильник2"
    QCheckBox* CheckBox2; // switches alarm 2 on and off
    QFrame* Panel1; // the weekday labels and boxes
    QCheckBox* CheckBox3; // Monday
    QCheckBox* CheckBox4; // Tuesday
    QCheckBox* CheckBox5; // Wednesday
    QCheckBox* CheckBox6; // Thursday
    QCheckBox* CheckBox7; // Friday
    QCheckBox* CheckBox8; // Saturday
    QCheckBox* CheckBox9; // Sunday
    QLineEdit* Edit18; // alarm 2 hour
    QLineEdit* Edit17; // alarm 2 minute
    UpDown* UpDown9; // hour 0-23
    UpDown* UpDown10; // minute 0-59
    QComboBox* ComboBox2; // alarm 2's task list
    QLineEdit* Edit19; // covers ComboBox2's text
    QToolButton* Play1; // plays alarm 2's media file once
    QToolButton* Stop1; // stops every sound

    QToolButton* Refresh; // "Обновить...": today's date and time into the editors
    // Under each alarm: when it rings next or why it will not, each minute.
    QLabel* NextRing1;
    QLabel* NextRing2;
    // "Отложено: N": the snoozed alarms, each in its menu cancels it.
    QToolButton* Snoozed;

public slots:
    void BD1(); // tests alarm 1 against the clock, fires it when due
    void BD2(); // the same for alarm 2
    void Bud1_Add(); // loads alarm 1 from the settings, switches it on if stored as on
    void Bud2_Add(); // the same for alarm 2
    void BD_zv(); // rings the default ring sound

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void showAlarm(int which);
    void showNextRings();
    void showSnoozes();
    void taskPicked(int which, int index);
    void showField(QLineEdit* edit, const Alarms::Spin& spin);

    AlarmClocks& m_alarms;
    QHash<QObject*, std::pair<int, AlarmClocks::Field>> m_typed; // editor -> alarm, field
    QList<QWidget*> m_locked[2]; // disabled while the alarm is on
    QList<QCheckBox*> m_weekdays;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_timeLabel1 = nullptr;
    QLabel* m_timeLabel2 = nullptr;
};
