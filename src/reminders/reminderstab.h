#pragma once
// The "Напоминания" tab: the list of reminders, the editor of a new one, the
// alert sound, and the once-a-minute due check that fills the alert window.

#include "core/registration.h"
#include "reminders/remindercatchup.h"
#include "reminders/reminderstore.h"
#include "reminders/snoozestore.h"
#include "shared/filechoice.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

struct AppContext;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class StoreWriter;
class TFNap;
class UpDownField;

class RemindersTab : public QWidget
{
    Q_OBJECT
public:
    RemindersTab(AppContext& ctx, QWidget* parent = nullptr);
    ~RemindersTab() override;

    // Reads "saves/Napomnit.sav" and the alert sound; a large file on a
    // worker: loaded() tells it is in, a failed read is reported.
    void load();
    // Reads the reminders' file (again), the list refilled.
    void loadList();
    QString storePath() const;
    // Asked before each write of the list: false when it must not go ahead
    // (another program changed the file; that has been dealt with).
    std::function<bool()> beforeSave;
    bool isLoaded() const { return m_loaded; }
    // The new reminder's text in the open editor, not yet stored; nothing
    // while the list is shown.
    std::optional<QStringList> newReminderLines() const;
    // A file of this many bytes or more is read on a worker.
    qint64 largeFile = 256 * 1024;
    // A list of this many lines or more is checked on a worker (about 25 ms
    // of a minute's check here); a smaller one at once.
    qsizetype largeCheck = 100000;
    // Starts TimerNap; its first tick checks at once (the program-start
    // reminders are due then).
    void startChecks();

    ReminderStore& store() { return m_store; }
    // Writes the list to its file (on a worker; see StoreWriter).
    StoreWriter& writer() { return *m_writer; }
    // Writes the snoozes to "saves/Otlozh.sav" (on a worker).
    StoreWriter& snoozeWriter() { return *m_snoozeWriter; }
    // The latest minute the check has seen and shown what was due in (see
    // reminders/remindercatchup.h), kept as "Nap.Seen" in "dorvek.ini":
    // written at once when something was shown, otherwise at most every ten
    // minutes, and by saveMark() (before the computer sleeps, at the end).
    const QDateTime& mark() const { return m_mark; }
    // soon: written in the background; otherwise in memory only (the end
    // saves the settings).
    void saveMark(bool soon);
    TFNap* alertWindow() { return m_alert.get(); }
    // The notepad's text area, whose colours and font the alert text takes.
    void setLookSource(std::function<QWidget*()> source) { m_lookSource = std::move(source); }
    // The open-file dialog of the sound choice; tests replace it.
    std::function<void(PathChosen chosen)> chooseSoundDialog;

    // The named controls.
    QListWidget* ListBox7; // one line per reminder
    QPlainTextEdit* Memo3; // text of a new reminder, at most 1000 characters
    QLabel* Label6; // "Дата:"
    QLabel* Label7; // "Время:"
    QLineEdit* Edit13; // day
    QLineEdit* Edit14; // month
    QLineEdit* Edit15; // hour
    QLineEdit* Edit16; // minute
    UpDownField* UpDown5; // day 1..31
    UpDownField* UpDown6; // month 1..12
    UpDownField* UpDown7; // hour 0..23
    UpDownField* UpDown8; // minute 0..59
    QLabel* Label5; // "Напоминать:"
    QComboBox* NapDop; // repeat mode
    QPushButton* SB_NAP_Add; // starts adding
    QPushButton* BitBtn16; // stores the new reminder
    QPushButton* BitBtn14; // cancels adding
    QPushButton* BitBtn15; // "Настройки" (the settings window's page)
    QToolButton* SpeedButton5; // "звук": chooses the alert sound
    QToolButton* SpeedButton7; // plays the alert sound
    QCheckBox* ShowMissed; // "Показывать пропущенные напоминания"
    QCheckBox* Notices; // "Уведомления рабочего стола"
    // "Отложено: N": the snoozed reminders, each in its menu cancels it.
    QToolButton* Snoozed;
    QMenu* PM_Napomn; // popup of ListBox7
    QMenu* PDayWeek; // day of the week of the weekly mode

public slots:
    void startAdding(); // SB_NAP_Add
    void BitBtn16Click(); // store
    void BitBtn14Click(); // cancel
    void deleteSelected(); // "Удалить"
    void NapDopChange();
    void SpeedButton5Click();
    void SpeedButton7Click();
    // The due check of the current minute; minuteChecked() when it is done.
    void ZvonNap();
    // "Отложить" in the alert window: what it shows comes back in `minutes`
    // (1 to 1440); 0 asks for the number first.
    void snooze(int minutes);
    // Cancels snoozed reminder `index` (in time order).
    void cancelSnooze(int index);
    const SnoozeStore& snoozes() const { return m_snoozes; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

signals:
    // A minute's check has ended and shown what was due.
    void minuteChecked();
    void loaded();

private:
    void fillList(qsizetype from);
    QStringList editorLines() const;
    void showList();
    void showDue(const Reminders::CheckResult& r, const QDateTime& now);
    // Shows what a check found; `checked` are the snoozes it saw.
    void showCheck(const Reminders::CheckResult& r, const QList<Reminders::Snoozed>& checked, const QDateTime& now);
    void SaveNap();
    void refreshList();
    // Shows the store's list lines from `row` to the end again.
    void relistEnd(int row);
    void saveSnoozes();
    void showSnoozes();
    void takeSound(const QString& chosen);

    AppContext& m_ctx;
    ReminderStore m_store;
    bool m_loaded = false;
    bool m_checkWaiting = false; // a due check came while the file was read or a check ran
    bool m_checking = false; // a check runs on a worker
    QString m_soundPath; // "Nap.Zv"; empty: no sound
    bool m_programStart = true;
    QDateTime m_mark;
    QDateTime m_markWritten; // the mark as last written
    SnoozeStore m_snoozes;
    Registration m_snoozeTag;
    QStackedWidget* m_area;
    QWidget* m_editor;
    std::unique_ptr<TFNap> m_alert;
    std::function<QWidget*()> m_lookSource;
    StoreWriter* m_writer;
    StoreWriter* m_snoozeWriter;
};
