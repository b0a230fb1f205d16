#pragma once
// TForm1: the main window "записная книжка": the calendar column with its
// strip, the place of the digit clock, the six feature tabs, the main menu,
// the notification-area icon and the three ways the program ends.

#include "app/appcontext.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QCalendarWidget;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class NotepadTab;
class PageControl;

class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    // Tip of the notification-area icon at start.
    static const QString TrayTip;

    explicit TForm1(AppContext& ctx, QWidget* parent = nullptr);

    // The creation steps that read the settings and the data files; the
    // owner calls it once, right after construction.
    void load();
    // Every window exists: right clicks on the icon are served from now on.
    void setFormsReady() { m_formsReady = true; }
    bool formsReady() const { return m_formsReady; }
    // Shows the window or hides it to the notification area ("F.Start").
    void showAtStart();

    // Writes "F.Left", "F.Top", "PageActiv", "F.Height", "F.Width" and saves
    // the settings file; the icon is removed. Run once when the program ends.
    void saveOnExit();
    // The desktop session is ending: the window keys are saved, and the
    // session's quit that follows is not refused.
    void sessionEnding();

    // The menu item of a named command (objectName), for the features and tests.
    QAction* command(const QString& name) const { return m_commands.value(name); }
    NotepadTab* notepad() const { return m_notepad; }

    // Named controls.
    QPushButton* Panel; // strip that collapses/restores the calendar column
    QCalendarWidget* MonthCalendar1; // the calendar
    QLabel* Image1; // digit clock: hour tens
    QLabel* Image2; // digit clock: hour units
    QLabel* Image3; // digit clock: the colon
    QLabel* Image4; // digit clock: minute tens
    QLabel* Image5; // digit clock: minute units
    PageControl* PageControl1; // the six feature tabs, in rows
    QWidget* TabSheet1; // "Блокнот"
    QWidget* TabSheet2; // "Тел. Книга"
    QWidget* TabSheet3; // "Будильник"
    QWidget* TabSheet4; // "Заметки"
    QWidget* TabSheet5; // "Напоминания"
    QWidget* TabSheet6; // "Календарь"
    QTimer* Timer1; // the once-a-second main tick

public slots:
    void PanelClick(); // collapse or restore the calendar column
    void fullScreen(); // "Во весь экран"
    void exitProgram(); // "Выход": the save and quit questions, then the end
    void restoreFromTray(); // left click on the icon
    void minimizeToTray();
    void notepadNote(); // "Создать листочек" of the notepad: the open page on the desktop

signals:
    // Right click on the icon once every window exists, with the pointer's
    // position: the tray menu opens there.
    void trayMenuRequested(QPoint globalPos);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenu();
    void buildTabs();
    void relayout();
    bool collapsed() const;
    void collapseColumn(bool writeKey);
    void restoreColumn();
    void askSaveNotepad();
    void endProgram();
    void showTrayIcon();
    void registerTickSteps();

    AppContext& m_ctx;
    NotepadTab* m_notepad = nullptr;
    bool m_formsReady = false;
    bool m_ending = false;
    QHash<QString, QAction*> m_commands;
};
