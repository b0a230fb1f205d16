#include "app/mainwindow.h"

#include "app/codepageguard.h"
#include "app/confirmbox.h"
#include "app/generalstate.h"
#include "app/mainlayout.h"
#include "app/maintick.h"
#include "app/pagecontrol.h"
#include "core/buildsettings.h"
#include "core/clock.h"
#include "core/option.h"
#include "core/programpaths.h"
#include "core/savemessage.h"
#include "core/settingsstore.h"
#include "core/shownlines.h"
#include "core/themes.h"
#include "core/values.h"
#include "desktop/desktop.h"
#include "desktop/picture.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

const QString TForm1::TrayTip = QStringLiteral("Записная книжка \n\r" DORVEK_VERSION_TEXT);

namespace {

constexpr int kDesignLeft = 28;
constexpr int kDesignTop = 124;
constexpr int kDesignClientWidth = 610;
constexpr int kDesignClientHeight = 318;
constexpr int kColumnLeft = 198; // PageControl1's left edge beside the calendar
constexpr int kCollapsedLeft = 5;

// The main window's keys of "dorvek.ini".
constexpr IntOption kLeft { "F.Left", kDesignLeft };
constexpr IntOption kTop { "F.Top", kDesignTop };
constexpr IntOption kHeight { "F.Height", 0 }; // 0 or less: the design size
constexpr IntOption kWidth { "F.Width", 0 };
constexpr IntOption kPageActiv { "PageActiv", 0, 0, 5 }; // the tab shown at start
constexpr TextOption kPanelsVis { "Panels.Vis" }; // "1": the calendar column collapsed

const char* const kTrayIcon = ":/icons/dorvek.png";

} // namespace

TForm1::TForm1(AppContext& ctx, FeatureList features, QWidget* parent, PageBuilding pages)
    : QMainWindow(parent)
    , m_ctx(ctx)
    , m_features(std::move(features))
    , m_pageBuilding(pages)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("записная книжка"));
    // Data files changed by another program: named by the time, told in the
    // confirmation box, which does not wait.
    m_capabilities.files.setClock(&ctx.clock);
    m_capabilities.files.setTell(
        [&confirm = ctx.confirm](const QString& text) { confirm.showMessage(text, TForm6::Picture::Warning); });
    setWindowIcon(pictureIcon(QString::fromLatin1(kTrayIcon)));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    f.setBold(true);
    setFont(f);

    auto* central = new QWidget(this);
    setCentralWidget(central);

    Panel = new QPushButton(QStringLiteral("<"), central);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFlat(true);
    Panel->setGeometry(0, 0, 5, 321);
    Panel->setCursor(Qt::SizeHorCursor);
    Panel->setFocusPolicy(Qt::NoFocus);
    Panel->setStyleSheet(QStringLiteral("QPushButton { color: grey; font-weight: bold; padding: 0; border: none; }"));
    connect(Panel, &QPushButton::clicked, this, &TForm1::PanelClick);

    MonthCalendar1 = new QCalendarWidget(central);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setGeometry(5, 0, 190, 153);
    MonthCalendar1->setCursor(Qt::PointingHandCursor);
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthCalendar1->setGridVisible(false);
    QFont cf = MonthCalendar1->font();
    cf.setBold(false);
    cf.setPixelSize(10);
    MonthCalendar1->setFont(cf);
    MonthCalendar1->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    applyTheme(0);

    const int digitX[] = { 24, 56, 88, 112, 144 };
    QLabel** digits[] = { &Image1, &Image2, &Image3, &Image4, &Image5 };
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(central);
        l->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        l->setGeometry(digitX[i], 168, i == 2 ? 25 : 33, 49);
        l->setScaledContents(true);
        *digits[i] = l;
    }

    PageControl1 = new PageControl(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(kColumnLeft, 0, 411, 321);
    PageControl1->setTabWidth(130);
    buildTabs();
    connect(PageControl1, &PageControl::currentChanged, this, &TForm1::buildTabNow);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // On the dot: asleep, it wakes together with the reminders' timer.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] {
        m_ctx.tick.tick();
        Timer1->start(m_ctx.tick.msToNextTick());
    });

    buildMenu();

    connect(&m_ctx.desktop, &Desktop::trayLeftClicked, this, &TForm1::restoreFromTray);
    // A link, page or file that nothing could open is told, with its address.
    connect(&m_ctx.desktop, &Desktop::openFailed, this, [this](const QString& target, const QString& reason) {
        m_ctx.confirm.showMessage(QStringLiteral("Не удалось открыть \"%1\".\n\r%2").arg(target, reason));
    });
    connect(&m_ctx.desktop, &Desktop::trayRightClicked, this, [this](QPoint p) {
        if (m_formsReady) {
            emit trayMenuRequested(p);
            m_capabilities.tray.requestMenu(p);
        }
    });
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TForm1::sessionEnding);
    qApp->installEventFilter(this); // the application's quit (the session's end)
    m_regs << m_ctx.confirm.actions().add(QStringLiteral("quit"), [this] { endProgram(); });
    m_ctx.confirm.setThemeSource([this] { return m_theme; });
    connect(&m_options, &LiveOptions::themeApplied, this, &TForm1::applyTheme);
    connect(&m_options, &LiveOptions::trayChanged, this, [this] {
        if (m_trayShown)
            showTrayIcon();
    });
    // A failed save of "dorvek.ini" is told once, and again only after a
    // save has worked in between (a window that is moved saves often).
    m_ctx.settings.setSaveObserver([this](const QString& path, bool ok, const QString& reason) {
        if (ok || m_settingsFailureShown) {
            m_settingsFailureShown = !ok;
            return;
        }
        m_settingsFailureShown = true;
        m_ctx.confirm.showMessage(saveFailedMessage(path, reason));
    });

    move(kDesignLeft, kDesignTop);
    resize(kDesignClientWidth, kDesignClientHeight + menuBar()->sizeHint().height());

    for (const auto& feature : m_features)
        feature->create(*this);
    m_codePageGuard = new CodePageGuard(m_ctx.confirm, this);
    m_codePageGuard->watchAll(PageControl1);
}

TForm1::~TForm1()
{
    // The features go first: their windows and registrations refer to the
    // window's tabs, commands and the confirmation box, which it owns.
    while (!m_features.empty())
        m_features.pop_back();
    m_regs.clear();
    m_ctx.confirm.setThemeSource({});
    m_ctx.settings.setSaveObserver({});
}

QWidget* TForm1::tabSheet(int index)
{
    QWidget* sheets[] = { TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5, TabSheet6 };
    return index >= 0 && index < 6 ? sheets[index] : nullptr;
}

void TForm1::showTab(int index)
{
    if (QWidget* sheet = tabSheet(index))
        PageControl1->setCurrentWidget(sheet);
}

void TForm1::buildTabLater(int index, std::function<void()> build)
{
    if (m_pageBuilding == PageBuilding::AtOnce) {
        build();
        return;
    }
    m_waitingPages.push_back({ index, std::move(build) });
}

void TForm1::buildTabNow(int index)
{
    for (auto it = m_waitingPages.begin(); it != m_waitingPages.end(); ++it) {
        if (it->tab == index) {
            // Out of the list first: the page's build may ask for itself.
            const std::function<void()> build = std::move(it->build);
            m_waitingPages.erase(it);
            build();
            if (QWidget* sheet = tabSheet(index); sheet && m_codePageGuard)
                m_codePageGuard->watchAll(sheet);
            return;
        }
    }
}

QList<int> TForm1::pagesWaiting() const
{
    QList<int> tabs;
    for (const WaitingPage& p : m_waitingPages)
        tabs << p.tab;
    return tabs;
}

void TForm1::buildWaitingPages()
{
    if (m_waitingPages.empty()) {
        m_buildingPages = false;
        return;
    }
    m_buildingPages = true;
    buildTabNow(m_waitingPages.front().tab);
    // One page per turn of the event loop: input and paints go between.
    QTimer::singleShot(0, this, &TForm1::buildWaitingPages);
}

Registration TForm1::bindCommand(const QString& name, std::function<void()> handler)
{
    return m_commandTable.bind(name, std::move(handler));
}

Feature* TForm1::feature(const QString& name) const
{
    for (const auto& f : m_features) {
        if (f->name() == name)
            return f.get();
    }
    return nullptr;
}

QStringList TForm1::registrationErrors() const
{
    return m_commandTable.errors() + m_ctx.confirm.actions().errors();
}

void TForm1::buildTabs()
{
    struct Tab
    {
        QWidget** sheet;
        const char* name;
        const char* caption;
        const char* icon;
    };
    const Tab tabs[] = {
        { &TabSheet1, "TabSheet1", "Блокнот", ":/icons/tab-notepad.png" },
        { &TabSheet2, "TabSheet2", "Тел. Книга", ":/icons/tab-phonebook.png" },
        { &TabSheet3, "TabSheet3", "Будильник", ":/icons/tab-alarm.png" },
        { &TabSheet4, "TabSheet4", "Заметки", ":/icons/tab-notes.png" },
        { &TabSheet5, "TabSheet5", "Напоминания", ":/icons/tab-reminders.png" },
        { &TabSheet6, "TabSheet6", "Календарь", ":/icons/tab-calendar.png" },
    };
    for (const Tab& t : tabs) {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(t.name));
        PageControl1->addTab(w, pictureIcon(QString::fromLatin1(t.icon)), QString::fromUtf8(t.caption));
        *t.sheet = w;
    }
}

void TForm1::buildMenu()
{
    QHash<QString, QMenu*>& menus = m_menus;
    auto menuFor = [&](const QString& path) {
        if (QMenu* m = menus.value(path))
            return m;
        QMenu* m;
        const qsizetype bar = path.lastIndexOf(QLatin1Char('|'));
        if (bar < 0) {
            m = menuBar()->addMenu(path);
        } else {
            // The submenu item itself is named after its text.
            QMenu* parentMenu = menus.value(path.left(bar));
            if (!parentMenu) {
                parentMenu = menuBar()->addMenu(path.left(bar));
                menus.insert(path.left(bar), parentMenu);
            }
            m = parentMenu->addMenu(path.mid(bar + 1));
        }
        menus.insert(path, m);
        return m;
    };
    for (const MenuRow& row : mainMenuRows()) {
        QMenu* m = menuFor(QString::fromUtf8(row.menu));
        const QString name = QString::fromLatin1(row.name);
        if (name.isEmpty()) {
            m->addSeparator();
            continue;
        }
        QAction* a = m->addAction(QString::fromUtf8(row.text));
        a->setObjectName(name);
        if (*row.shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        a->setShortcutContext(Qt::ApplicationShortcut);
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, name] { m_commandTable.run(name); });
        m_commands.insert(name, a);
    }
    connect(&m_commandTable, &CommandTable::boundChanged, this, [this](const QString& name, bool bound) {
        if (QAction* a = m_commands.value(name))
            a->setEnabled(bound);
    });
    // The window's own commands.
    m_regs << m_commandTable.bind(QStringLiteral("FullScreen"), [this] { fullScreen(); });
    m_regs << m_commandTable.bind(QStringLiteral("Exit"), [this] { exitProgram(); });
}

QMenu* TForm1::submenu(const QString& path)
{
    return path.contains(QLatin1Char('|')) ? m_menus.value(path) : nullptr;
}

void TForm1::load()
{
    // Geometry and the tab shown at start.
    SettingsStore& ini = m_ctx.settings;
    move(kLeft.read(ini), kTop.read(ini));
    PageControl1->setCurrentIndex(kPageActiv.read(ini));
    const int h = kHeight.read(ini);
    const int w = kWidth.read(ini);
    resize(w > 0 ? w : width(), h > 0 ? h : height());

    const QString panels = kPanelsVis.read(ini);
    if (panels.isEmpty())
        kPanelsVis.writeSoon(ini, QStringLiteral("0"));
    else if (panels == QLatin1String("1"))
        collapseColumn(false);

    m_ctx.tick.start();
    registerTickSteps();
    for (const auto& f : m_features)
        f->start();
    showTrayIcon();
    m_trayShown = true;
    MonthCalendar1->setSelectedDate(m_ctx.clock.now().date());
    Timer1->start();
    relayout();
}

void TForm1::applyTheme(int index)
{
    if (!colorTheme(index))
        return;
    const ThemeColors colors = ::themeColors(index, QApplication::palette());
    // The start applies the stored theme over the first one: the same
    // colours again would only restyle the calendar for nothing.
    if (colors == m_theme && !MonthCalendar1->styleSheet().isEmpty())
        return;
    m_theme = colors;
    QPalette p = palette();
    p.setColor(QPalette::Window, m_theme.window);
    setPalette(p);
    MonthCalendar1->setStyleSheet(QStringLiteral("QWidget#qt_calendar_navigationbar { background-color: %1; }")
                                      .arg(m_theme.title.name(QColor::HexRgb)));
}

void TForm1::registerTickSteps()
{
    MainTick& t = m_ctx.tick;
    m_regs << t.add(MainTick::At::NewDay, 10, [this] { MonthCalendar1->setSelectedDate(m_ctx.clock.now().date()); });
    m_regs << t.add(MainTick::At::EveryTick, 30, [this] { showTrayIcon(); });
    // Shown, the window's steps (a search typed in the phone book ...) come
    // every second; hidden, the tick sleeps between minutes.
    m_regs << t.needSecondsWhile([this] { return isVisible() && !(windowState() & Qt::WindowMinimized); });
    // Qt hands pending events to their windows between ticks by itself, so
    // the tick does not run a nested event loop (ProcessEvents stays empty).
}

void TForm1::showTrayIcon()
{
    const QString tip = shownLines(m_options.trayTip().isEmpty() ? TrayTip : m_options.trayTip());
    if (m_options.trayPicture().isEmpty())
        m_ctx.desktop.showTrayIcon(QString::fromLatin1(kTrayIcon), tip);
    else
        m_ctx.desktop.showTrayPicture(m_options.trayPicture(), tip);
}

void TForm1::showAtStart()
{
    buildTabNow(PageControl1->currentIndex());
    if (!kShownAtStart.read(m_ctx.settings))
        minimizeToTray();
    else
        show();
}

void TForm1::started()
{
    for (const auto& f : m_features)
        f->started();
    // Shown, the pages in the background are built after the first paint
    // (see eventFilter); hidden in the notification area, from now on.
    if (!isVisible() && !m_buildingPages)
        buildWaitingPages();
}

bool TForm1::collapsed() const
{
    return PageControl1->x() == kCollapsedLeft;
}

void TForm1::collapseColumn(bool writeKey)
{
    MonthCalendar1->hide();
    if (MonthCalendar1->x() != kCollapsedLeft)
        MonthCalendar1->move(kCollapsedLeft, MonthCalendar1->y());
    for (QLabel* l : { Image1, Image2, Image3, Image4, Image5 })
        l->setEnabled(false);
    PageControl1->move(kCollapsedLeft, PageControl1->y());
    Panel->setText(QStringLiteral(">"));
    if (writeKey)
        kPanelsVis.writeNow(m_ctx.settings, QStringLiteral("1"));
    relayout();
}

void TForm1::restoreColumn()
{
    MonthCalendar1->show();
    PageControl1->move(kColumnLeft, PageControl1->y());
    Panel->setText(QStringLiteral("<"));
    for (QLabel* l : { Image1, Image2, Image3, Image4, Image5 })
        l->setEnabled(true);
    kPanelsVis.writeNow(m_ctx.settings, QStringLiteral("0"));
    relayout();
}

void TForm1::PanelClick()
{
    if (collapsed())
        restoreColumn();
    else
        collapseColumn(true);
}

void TForm1::relayout()
{
    if (!centralWidget())
        return;
    MainLayoutInput in;
    in.clientWidth = centralWidget()->width();
    in.clientHeight = centralWidget()->height();
    in.pageLeft = PageControl1->x();
    in.calendarWidth = MonthCalendar1->width();
    in.calendarClientWidth = MonthCalendar1->contentsRect().width();
    in.calendarLeft = MonthCalendar1->x();
    const MainLayout out = layoutMain(in);
    MonthCalendar1->move(out.calendarLeft, MonthCalendar1->y());
    PageControl1->setGeometry(out.page);
    Panel->resize(Panel->width(), out.page.height() - 1);
}

void TForm1::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    relayout();
}

void TForm1::fullScreen()
{
    // The normal state is the absence of these three; other flags (a window
    // brought back from the notification area is also active) do not count.
    constexpr Qt::WindowStates notNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (!(windowState() & notNormal))
        showMaximized();
    else
        showNormal();
}

void TForm1::minimizeToTray()
{
    // With no notification area there would be no way back to a hidden
    // window: then the window is only minimized, keeping its task-bar entry.
    if (!m_ctx.desktop.trayAvailable()) {
        showMinimized();
        return;
    }
    hide();
}

void TForm1::restoreFromTray()
{
    if (QApplication::activeModalWidget())
        return; // the about box or the confirmation box is open
    show();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

void TForm1::paceTick()
{
    // Sooner when a work needs seconds now (the window was just shown).
    const int next = m_ctx.tick.msToNextTick();
    if (Timer1->isActive() && Timer1->remainingTime() > next)
        Timer1->start(next);
}

void TForm1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (Timer1->isActive())
        paceTick();
}

void TForm1::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && Timer1->isActive())
        paceTick();
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)
        && m_ctx.desktop.trayAvailable()) {
        // Leave only the notification-area icon: no task-bar entry.
        QTimer::singleShot(0, this, [this] {
            if (windowState() & Qt::WindowMinimized)
                hide();
        });
    }
}

void TForm1::saveFeaturesBeforeExit(std::function<void()> then, std::size_t from)
{
    if (from >= m_features.size()) {
        then();
        return;
    }
    QPointer<TForm1> self(this);
    m_features[from]->saveBeforeExit([self, then = std::move(then), from](bool goOn) mutable {
        // A save failed: the program goes on with the text in place.
        if (goOn && self)
            self->saveFeaturesBeforeExit(std::move(then), from + 1);
    });
}

void TForm1::closeEvent(QCloseEvent* e)
{
    if (m_ending) {
        e->accept();
        return;
    }
    e->ignore();
    if (m_options.general().closeToTray) {
        minimizeToTray();
        return;
    }
    saveFeaturesBeforeExit([this] { endProgram(); });
}

void TForm1::exitProgram()
{
    saveFeaturesBeforeExit([this] {
        const GeneralState& general = m_options.general();
        const bool confirmExit = general.confirmExit && general.closeToTray;
        if (confirmExit) {
            m_ctx.confirm.askQuestion(QStringLiteral("Выйти из программы?"), QStringLiteral("quit"));
            return; // "Да" runs the "quit" action
        }
        endProgram();
    });
}

void TForm1::endProgram()
{
    m_ending = true;
    QCoreApplication::exit(0);
}

void TForm1::sessionEnding()
{
    saveOnExit();
}

void TForm1::endSession()
{
    endProgram();
}

bool TForm1::eventFilter(QObject* watched, QEvent* e)
{
    // An application quit (the session manager's after a logout, or the
    // platform's) ends the program: the windows it closes then close
    // instead of hiding to the notification area.
    if (watched == qApp && e->type() == QEvent::Quit)
        endProgram();
    // The window's first paint is done: the pages in the background follow.
    if (e->type() == QEvent::Paint && watched == PageControl1 && !m_waitingPages.empty() && !m_buildingPages) {
        m_buildingPages = true;
        QTimer::singleShot(0, this, &TForm1::buildWaitingPages);
    }
    return QMainWindow::eventFilter(watched, e);
}

void TForm1::bringForward()
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
        return;
    }
    restoreFromTray();
}

void TForm1::saveOnExit()
{
    m_ctx.desktop.removeTrayIcon();
    for (const auto& f : m_features)
        f->saveOnExit();
    SettingsStore& ini = m_ctx.settings;
    kLeft.write(ini, x());
    kTop.write(ini, y());
    kPageActiv.write(ini, PageControl1->currentIndex());
    kHeight.write(ini, height());
    kWidth.write(ini, width());
    ini.saveIfChanged();
}
