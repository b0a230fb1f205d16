#include "app/mainwindow.h"

#include "app/confirmbox.h"
#include "app/mainlayout.h"
#include "app/maintick.h"
#include "app/pagecontrol.h"
#include "core/buildsettings.h"
#include "core/clock.h"
#include "core/programpaths.h"
#include "core/settingsstore.h"
#include "core/values.h"
#include "desktop/desktop.h"
#include "message/reminderlauncher.h"
#include "notepad/notepadtab.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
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

const char* const kTrayIcon = ":/icons/dorvek.png";

// One row of the main menu: where it goes, its text, its shortcut and the
// name other code finds it by. A row with an empty text is a separator.
struct MenuRow
{
    const char* menu; // top-level menu text, or "menu|submenu"
    const char* text;
    const char* shortcut;
    const char* name;
};

// The whole main menu, in order. Items whose feature is missing stay
// disabled until that feature connects them.
const MenuRow kMenu[] = {
    { "&Программа|Быстрый запуск", "Редактировать", "", "QuickEdit" },
    { "&Программа|Быстрый запуск", "", "", "" },
    { "&Программа|Быстрый запуск", "1", "", "N111" },
    { "&Программа|Быстрый запуск", "2", "", "N112" },
    { "&Программа|Быстрый запуск", "3", "", "N113" },
    { "&Программа|Быстрый запуск", "4", "", "N114" },
    { "&Программа|Быстрый запуск", "5", "", "N115" },
    { "&Программа|Быстрый запуск", "6", "", "N116" },
    { "&Программа|Быстрый запуск", "7", "", "N117" },
    { "&Программа|Быстрый запуск", "8", "", "N118" },
    { "&Программа|Быстрый запуск", "9", "", "N119" },
    { "&Программа|Быстрый запуск", "10", "", "N1110" },
    { "&Программа|Быстрый запуск", "11", "", "N1111" },
    { "&Программа|Быстрый запуск", "12", "", "N1112" },
    { "&Программа|Быстрый запуск", "13", "", "N1113" },
    { "&Программа|Быстрый запуск", "14", "", "N1114" },
    { "&Программа|Быстрый запуск", "15", "", "N1115" },
    { "&Программа|Буфер обмена", "Редактировать", "Ctrl+B", "N49" },
    { "&Программа|Буфер обмена", "", "", "" },
    { "&Программа|Буфер обмена", "Очистить буфер", "", "N51" },
    { "&Программа|RSS - новости", "Показать/Убрать", "Ctrl+F12", "RssShow" },
    { "&Программа", "", "", "" },
    { "&Программа", "Во весь экран", "F11", "FullScreen" },
    { "&Программа", "Настройки", "F12", "Settings" },
    { "&Программа", "", "", "" },
    { "&Программа", " Выход", "Ctrl+Q", "Exit" },
    { "&Блокнот", "Открыть страницу", "Ctrl+O", "OpenPage" },
    { "&Блокнот", "Создать страницу", "Ctrl+R", "NewPage" },
    { "&Блокнот", "Сохранить страницу", "Ctrl+S", "SavePage" },
    { "&Блокнот", "", "", "" },
    { "&Блокнот", "Вставить дату\\время", "Ctrl+D", "InsertDateTime" },
    { "&Блокнот", "", "", "" },
    { "&Блокнот", "Создать листочек", "Ctrl+Alt+B", "N61" },
    { "&Блокнот", "Добавить текст из файла", "", "AddTextFromFile" },
    { "&Блокнот|Сохранить открытую страницу как...", "Текстовый документ", "", "PageAsText" },
    { "&Блокнот|Сохранить открытую страницу как...", "HTML документ", "", "PageAsHtml" },
    { "&Блокнот|Сохранить всё как...", "HTML документ", "", "AllAsHtml" },
    { "&Блокнот|Сохранить всё как...", "HTML+JavaScript  документ", "", "AllAsHtmlScript" },
    { "&Тел. Книга", "Найти", "Ctrl+F", "ContactFind" },
    { "&Тел. Книга", "Искать", "F3", "ContactSearch" },
    { "&Тел. Книга", "", "", "" },
    { "&Тел. Книга|Сохранить как...", " HTML документ", "", "ContactsAsHtml" },
    { "&Тел. Книга|Дополнительно", "Импортировать контакты Opera", "", "ContactsImport" },
    { "Бу&дильник|Выключить", "Звук", "F7", "AlarmSoundOff" },
    { "Бу&дильник|Выключить", "", "", "" },
    { "Бу&дильник|Выключить", "Будильник1", "Ctrl+F1", "Alarm1Off" },
    { "Бу&дильник|Выключить", "Будильник2", "Ctrl+F2", "Alarm2Off" },
    { "&Календарь|Сохранить как", "HTML  документ", "", "CalendarAsHtml" },
    { "&Календарь|Сохранить как", "По шаблону", "", "CalendarByTemplate" },
    { "&Календарь", "", "", "" },
    { "&Календарь", "Создать листочек", "Ctrl+Alt+K", "N63" },
    { "По&мощь", "Справка в интернете", "F1", "HelpOnline" },
    { "По&мощь", "О программе...", "", "About" },
    { "По&мощь|Поддержать программу", "WebMoney", "", "PaymentPage" },
    { "По&мощь|Поддержать программу", "", "", "" },
    { "По&мощь|Поддержать программу", "", "", "Account1" },
    { "По&мощь|Поддержать программу", "", "", "Account2" },
    { "По&мощь|Поддержать программу", "", "", "Account3" },
    { "По&мощь|Поддержать программу", "", "", "Account4" },
    { "По&мощь", "", "", "" },
    { "По&мощь", "Проверить обновление", "", "CheckUpdate" },
    { "По&мощь", "Новости программы", "", "ProgramNews" },
    { "По&мощь", "", "", "" },
    { "По&мощь", "Письмо автору", "", "MailAuthor" },
};

} // namespace

TForm1::TForm1(AppContext& ctx, QWidget* parent)
    : QMainWindow(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("записная книжка"));
    setWindowIcon(QIcon(QString::fromLatin1(kTrayIcon)));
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

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { m_ctx.tick.tick(); });

    buildMenu();

    connect(&m_ctx.desktop, &Desktop::trayLeftClicked, this, &TForm1::restoreFromTray);
    connect(&m_ctx.desktop, &Desktop::trayRightClicked, this, [this](QPoint p) {
        if (m_formsReady)
            emit trayMenuRequested(p);
    });
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TForm1::sessionEnding);
    m_ctx.confirm.actions().registerYes(QStringLiteral("quit"), [this] { endProgram(); });

    move(kDesignLeft, kDesignTop);
    resize(kDesignClientWidth, kDesignClientHeight + menuBar()->sizeHint().height());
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
        PageControl1->addTab(w, QIcon(QString::fromLatin1(t.icon)), QString::fromUtf8(t.caption));
        *t.sheet = w;
    }
    m_notepad = new NotepadTab(m_ctx, TabSheet1);
    auto* box = new QVBoxLayout(TabSheet1);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_notepad);
    connect(m_notepad, &NotepadTab::showTabRequested, this, [this] { PageControl1->setCurrentWidget(TabSheet1); });
}

void TForm1::buildMenu()
{
    QHash<QString, QMenu*> menus;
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
    for (const MenuRow& row : kMenu) {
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
        m_commands.insert(name, a);
    }
    // The core's own commands.
    auto wire = [this](const char* name, auto slot) {
        QAction* a = m_commands.value(QLatin1String(name));
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, slot);
    };
    wire("FullScreen", &TForm1::fullScreen);
    wire("Exit", &TForm1::exitProgram);

    // The notepad's commands.
    auto notepad = [this](const char* name, void (NotepadTab::*slot)()) {
        QAction* a = m_commands.value(QLatin1String(name));
        a->setEnabled(true);
        connect(a, &QAction::triggered, m_notepad, slot);
    };
    notepad("OpenPage", &NotepadTab::openPageList);
    notepad("NewPage", &NotepadTab::newPage);
    notepad("SavePage", &NotepadTab::savePage);
    notepad("InsertDateTime", &NotepadTab::insertDateTime);
    notepad("AddTextFromFile", &NotepadTab::addTextFromFile);
    notepad("PageAsText", &NotepadTab::exportPageAsText);
    notepad("PageAsHtml", &NotepadTab::exportPageAsHtml);
    notepad("AllAsHtml", &NotepadTab::exportAllAsHtml);
    notepad("AllAsHtmlScript", &NotepadTab::exportAllAsHtmlScript);
    wire("N61", &TForm1::notepadNote);
}

void TForm1::notepadNote()
{
    startReminderNote(m_ctx.paths, m_ctx.desktop, m_notepad->pageLines());
}

void TForm1::load()
{
    // Geometry and the tab shown at start.
    SettingsStore& ini = m_ctx.settings;
    QPoint pos = this->pos();
    if (ini.Ini_Read(QStringLiteral("F.Left")) != SettingsStore::NoValue)
        pos.setX(ini.readInt(QStringLiteral("F.Left"), pos.x()));
    if (ini.Ini_Read(QStringLiteral("F.Top")) != SettingsStore::NoValue)
        pos.setY(ini.readInt(QStringLiteral("F.Top"), pos.y()));
    move(pos);
    const int page = ini.readInt(QStringLiteral("PageActiv"), 0);
    PageControl1->setCurrentIndex(page >= 0 && page < PageControl1->count() ? page : 0);
    const int h = ini.readInt(QStringLiteral("F.Height"), 0);
    const int w = ini.readInt(QStringLiteral("F.Width"), 0);
    resize(w > 0 ? w : width(), h > 0 ? h : height());

    const QString panels = ini.Ini_Read(QStringLiteral("Panels.Vis"));
    if (panels == SettingsStore::NoValue)
        ini.Ini_WriteLn(QStringLiteral("Panels.Vis"), QStringLiteral("0"));
    else if (panels == QLatin1String("1"))
        collapseColumn(false);

    m_ctx.tick.start();
    registerTickSteps();
    m_notepad->loadStore();
    showTrayIcon();
    MonthCalendar1->setSelectedDate(m_ctx.clock.now().date());
    Timer1->start();
    relayout();
}

void TForm1::registerTickSteps()
{
    MainTick& t = m_ctx.tick;
    t.on(MainTick::DayChange, [this] { MonthCalendar1->setSelectedDate(m_ctx.clock.now().date()); });
    t.on(MainTick::TrayIcon, [this] { showTrayIcon(); });
    // Qt hands pending events to their windows between ticks by itself, so
    // the tick does not run a nested event loop (ProcessEvents stays empty).
}

void TForm1::showTrayIcon()
{
    m_ctx.desktop.showTrayIcon(QString::fromLatin1(kTrayIcon), TrayTip);
}

void TForm1::showAtStart()
{
    if (m_ctx.settings.Ini_Read(QStringLiteral("F.Start")) == QLatin1String("0"))
        minimizeToTray();
    else
        show();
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
        m_ctx.settings.Ini_WriteLn(QStringLiteral("Panels.Vis"), QStringLiteral("1"));
    relayout();
}

void TForm1::restoreColumn()
{
    MonthCalendar1->show();
    PageControl1->move(kColumnLeft, PageControl1->y());
    Panel->setText(QStringLiteral("<"));
    for (QLabel* l : { Image1, Image2, Image3, Image4, Image5 })
        l->setEnabled(true);
    m_ctx.settings.Ini_WriteLn(QStringLiteral("Panels.Vis"), QStringLiteral("0"));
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
    if (windowState() == Qt::WindowNoState)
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

void TForm1::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)
        && m_ctx.desktop.trayAvailable()) {
        // Leave only the notification-area icon: no task-bar entry.
        QTimer::singleShot(0, this, [this] {
            if (windowState() & Qt::WindowMinimized)
                hide();
        });
    }
}

void TForm1::askSaveNotepad()
{
    PageControl1->setCurrentWidget(TabSheet1);
    m_ctx.confirm.askQuestion(
        QStringLiteral("Текст в блокноте был изменен.\n\rСохранить изменения?"), QStringLiteral("block"));
}

void TForm1::closeEvent(QCloseEvent* e)
{
    if (m_ending) {
        e->accept();
        return;
    }
    e->ignore();
    if (m_ctx.settings.Ini_Read(QStringLiteral("F.Close[X]")) != QLatin1String("0")) {
        minimizeToTray();
        return;
    }
    if (m_notepad->isModified())
        askSaveNotepad();
    endProgram();
}

void TForm1::exitProgram()
{
    SettingsStore& ini = m_ctx.settings;
    if (m_notepad->isModified())
        askSaveNotepad(); // "Нет" marks the text as not modified
    const bool confirmExit = ini.Ini_Read(QStringLiteral("F.Exit")) == QLatin1String("1")
        && ini.Ini_Read(QStringLiteral("F.Close[X]")) != QLatin1String("0");
    if (confirmExit) {
        m_notepad->setSaveEnabled(false);
        m_ctx.confirm.askQuestion(QStringLiteral("Выйти из программы?"), QStringLiteral("quit"));
        return; // "Да" runs the "quit" action
    }
    endProgram();
}

void TForm1::endProgram()
{
    m_ending = true;
    QCoreApplication::exit(0);
}

void TForm1::sessionEnding()
{
    saveOnExit();
    // The session goes on to quit the program: the window must then close
    // instead of hiding to the notification area.
    m_ending = true;
}

void TForm1::saveOnExit()
{
    m_ctx.desktop.removeTrayIcon();
    SettingsStore& ini = m_ctx.settings;
    ini.Ini_Write(QStringLiteral("F.Left"), QString::number(x()));
    ini.Ini_Write(QStringLiteral("F.Top"), QString::number(y()));
    ini.Ini_Write(QStringLiteral("PageActiv"), QString::number(PageControl1->currentIndex()));
    ini.Ini_Write(QStringLiteral("F.Height"), QString::number(height()));
    ini.Ini_Write(QStringLiteral("F.Width"), QString::number(width()));
    ini.save();
}
