#pragma once
// TForm1: the main window "записная книжка": the calendar column with its
// strip, the place of the digit clock, the six feature tabs, the main menu,
// the notification-area icon and the three ways the program ends.

#include "app/appcontext.h"
#include "app/commandtable.h"
#include "app/feature.h"
#include "app/featurelist.h"

#include <QHash>
#include <QMainWindow>

#include <vector>

class QAction;
class QCalendarWidget;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class CodePageGuard;
class PageControl;

class TForm1 : public QMainWindow, public FeatureHost
{
    Q_OBJECT
public:
    // Tip of the notification-area icon at start.
    static const QString TrayTip;

    // When the pages of the tabs in the background are built.
    enum class PageBuilding {
        AtOnce, // with the window
        WhenNeeded, // after the window is on screen, or when their tab comes forward
    };

    // Builds the window and creates the features in their order.
    explicit TForm1(AppContext& ctx, FeatureList features = {}, QWidget* parent = nullptr,
        PageBuilding pages = PageBuilding::AtOnce);
    ~TForm1() override;

    // The creation steps that read the settings and the data files; the
    // owner calls it once, right after construction.
    void load();
    // Every window exists: right clicks on the icon are served from now on.
    void setFormsReady() { m_formsReady = true; }
    bool formsReady() const override { return m_formsReady; }
    // Shows the window or hides it to the notification area ("F.Start").
    void showAtStart();
    // The event loop runs: the features' work that waits for it.
    void started();

    // Writes "F.Left", "F.Top", "PageActiv", "F.Height", "F.Width" and saves
    // the settings file; the icon is removed. Run once when the program ends.
    void saveOnExit();
    // The desktop session may end (or is being saved): the window keys are
    // saved. Nothing else changes: a logout that is cancelled leaves the
    // program as it was; the session's quit that follows a real logout is
    // an application quit, which the window never refuses.
    void sessionEnding();

    // FeatureHost.
    AppContext& context() override { return m_ctx; }
    QWidget* mainWindow() override { return this; }
    Capabilities& capabilities() override { return m_capabilities; }
    QWidget* tabSheet(int index) override;
    QCalendarWidget* mainCalendar() override { return MonthCalendar1; }
    ThemeColors themeColors() override { return m_theme; }
    // Paints the window and its calendar's title in colour theme `index`
    // ("F.Color"); an index no theme has changes no colour.
    void applyTheme(int index);
    QList<QLabel*> clockDigits() override { return { Image1, Image2, Image3, Image4, Image5 }; }
    void showTab(int index) override;
    void buildTabLater(int index, std::function<void()> build) override;
    void buildTabNow(int index) override;
    // Tabs whose pages wait to be built.
    QList<int> pagesWaiting() const;
    QAction* command(const QString& name) override { return m_commands.value(name); }
    QMenu* submenu(const QString& path) override;
    Registration bindCommand(const QString& name, std::function<void()> handler) override;

    const FeatureList& features() const { return m_features; }
    Feature* feature(const QString& name) const;
    // Commands and question tags that were refused (unknown names, taken
    // tags): empty when every feature plugged in cleanly.
    QStringList registrationErrors() const;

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
    QTimer* Timer1; // the main tick: every second, or between minutes (MainTick)

public slots:
    void PanelClick(); // collapse or restore the calendar column
    void fullScreen(); // "Во весь экран"
    void exitProgram(); // "Выход": the save and quit questions, then the end
    void restoreFromTray(); // left click on the icon
    void minimizeToTray();
    // A later start of the organizer asked for the window: it comes forward
    // as on a left click on the icon; an open question comes forward instead.
    void bringForward() override;
    // Asked to end from outside (a termination signal): the program ends as
    // at the end of the desktop session, without questions; the notepad is
    // not saved, the window keys are (saveOnExit, after the event loop).
    void endSession();

signals:
    // Right click on the icon once every window exists, with the pointer's
    // position: the tray menu opens there.
    void trayMenuRequested(QPoint globalPos);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenu();
    void buildTabs();
    void relayout();
    bool collapsed() const;
    void collapseColumn(bool writeKey);
    void restoreColumn();
    // Asks each feature in turn to save before the end; `then` runs when all
    // of them agreed.
    void saveFeaturesBeforeExit(std::function<void()> then, std::size_t from = 0);
    void endProgram();
    void showTrayIcon();
    void registerTickSteps();
    // Timer1 comes sooner when a work needs the tick every second now.
    void paceTick();
    // Builds the waiting pages one by one from the event loop.
    void buildWaitingPages();

    struct WaitingPage
    {
        int tab;
        std::function<void()> build;
    };

    AppContext& m_ctx;
    Capabilities m_capabilities;
    LiveOptions& m_options = m_capabilities.options;
    ThemeColors m_theme;
    bool m_settingsFailureShown = false; // "dorvek.ini" could not be written
    bool m_formsReady = false;
    bool m_trayShown = false; // the icon is up (after load())
    bool m_ending = false; // the program ends: the window closes instead of hiding
    CommandTable m_commandTable;
    QHash<QString, QAction*> m_commands;
    QHash<QString, QMenu*> m_menus; // by their path in the menu rows
    FeatureList m_features;
    PageBuilding m_pageBuilding;
    std::vector<WaitingPage> m_waitingPages;
    bool m_buildingPages = false; // buildWaitingPages() is on its way
    CodePageGuard* m_codePageGuard = nullptr;
    Registrations m_regs; // the window's own commands, tags and tick steps
};
