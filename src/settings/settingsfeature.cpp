#include "settings/settingsfeature.h"

#include "desktop/picture.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/maintick.h"
#include "core/clock.h"
#include "core/codepagecheck.h"
#include "core/programpaths.h"
#include "core/savemessage.h"
#include "core/settingsstore.h"
#include "core/textfile.h"
#include "desktop/desktop.h"
#include "settings/displayfile.h"
#include "settings/settingsoptions.h"
#include "settings/settingswindow.h"
#include "settings/trayicons.h"
#include "shared/calendartemplate.h"
#include "shared/dateformat.h"
#include "shared/notepadoptions.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHash>
#include <QLineEdit>
#include <QTabWidget>
#include <QtGlobal>

namespace {

// The program as the desktop starts it at log-in.
QString programFile()
{
    return QCoreApplication::applicationFilePath();
}

const QString kTemplateFilter = QStringLiteral("Файл шаблона (*.shh)");

// Reads a template file; false with the reason when it is there and cannot
// be read.
bool readTemplate(const QString& path, QStringList* lines, QString* error)
{
    return readTextLines(path, lines, error);
}

} // namespace

SettingsFeature::~SettingsFeature()
{
    m_regs.clear();
    delete m_window.data();
}

void SettingsFeature::create(FeatureHost& host)
{
    m_host = &host;
    AppContext& ctx = host.context();
    m_regs << host.bindCommand(QStringLiteral("Settings"), [this] { showWindow(); });
    // A restored settings file is taken as the settings' lines at once, so
    // that the next save keeps it; the windows read it at the next start.
    RestorableFiles::Store settingsFile;
    settingsFile.reload = [&ctx] { ctx.settings.load(); };
    settingsFile.takesEffectNow = false;
    m_regs << host.capabilities().restorable.offer(QStringLiteral("dorvek.ini"), settingsFile);
    Capabilities& caps = host.capabilities();
    // The window's own pages, in the list among the other features' pages.
    for (const auto& [order, caption] : TForm2::ownPages())
        m_regs << caps.settingsPages.addPage(order, caption);
    QObject::connect(
        &caps.settingsPages, &SettingsPages::pageRequested, host.mainWindow(), [this](int page) { showWindow(page); });
    // The tabs' "Настройки" buttons: the font panel of their view.
    QObject::connect(&caps.views, &TextViews::fontPanelRequested, host.mainWindow(),
        [this](const QString& tag) { showFontPanel(tag); });
    // At midnight the day icon and its tip follow the date.
    m_regs << ctx.tick.add(MainTick::At::NewDay, 10, [this] {
        if (m_host->options().general().trayIcon != kDayIconPosition)
            return;
        if (m_window)
            m_window->updatePreview();
        updateTray();
    });
}

void SettingsFeature::start()
{
    AppContext& ctx = m_host->context();
    LiveOptions& options = m_host->options();
    TextViews& views = m_host->capabilities().views;
    GeneralState general = readGeneralState(ctx.settings);
    general.autostart = ctx.desktop.autostartEnabled(programFile());
    options.setGeneral(general);
    updateTray();
    // The display files of the text views, each over its view's own look
    // (a view on a tab page built later takes it then).
    for (const DisplayView& v : kDisplayViews) {
        const QString tag = QLatin1String(v.tag);
        const QString file = ctx.paths.file(QLatin1String(v.file));
        const bool highlight = v.hasHighlight;
        views.whenLookTarget(tag, [&views, tag, file, highlight] {
            ListLook look = views.currentLook(tag);
            if (readLookFile(file, &look, highlight))
                views.applyLook(tag, look);
        });
    }
    m_theme = kColorTheme.read(ctx.settings);
    options.applyTheme(m_theme);
    // The first day of the week: the calendars keep the system's when the
    // key is absent.
    const QString firstDay = kFirstDayOfWeek.read(ctx.settings);
    m_sundayFirst = firstDay == QLatin1String("1");
    if (!firstDay.isEmpty())
        options.setFirstDay(m_sundayFirst ? Qt::Sunday : Qt::Monday);
    // The notepad's date and time format.
    options.setTimeFormat(kTimeFormat.read(ctx.settings, kDefaultTimeFormat));
    // The calendar's template: a file named by "SHH.Load" replaces the
    // built-in one. One that is gone is passed over; one that is there and
    // cannot be read is reported.
    const QString templateFile = kTemplateFile.read(ctx.settings);
    QStringList templateLines;
    QString error;
    if (!templateFile.isEmpty() && isRegularFile(templateFile)) {
        if (readTemplate(templateFile, &templateLines, &error))
            options.setCalendarTemplate(templateLines);
        else
            ctx.confirm.showMessage(readFailedMessage(templateFile, error));
    }
    // The notepad's view options.
    m_tickerInterval = qBound(200, kTickerInterval.read(ctx.settings), 3000);
    options.setTextView(kWordWrap.read(ctx.settings), kTickerVisible.read(ctx.settings), m_tickerInterval);
    if (m_window) {
        m_window->showGeneral();
        m_window->showAppliedTheme(m_theme);
        m_window->setGeneralApplyEnabled(false);
    }
}

TForm2* SettingsFeature::window()
{
    if (m_window)
        return m_window;
    AppContext& ctx = m_host->context();
    const std::vector<SettingsPages::Page> pages = m_host->capabilities().settingsPages.pages();
    m_window = new TForm2(
        m_host->options(), pages, [&ctx] { return ctx.clock.now().date(); }, m_host->mainWindow());
    TForm2* w = m_window;
    // The pages other features fill.
    for (const SettingsPages::Page& p : pages) {
        if (p.build)
            p.build(w->page(p.order));
    }
    w->showAppliedTheme(m_theme);
    QObject::connect(w, &TForm2::generalApplyRequested, w, [this] { applyGeneral(); });
    QObject::connect(w, &TForm2::themeApplyRequested, w, [this](int index) { applyTheme(index); });
    QObject::connect(w, &TForm2::fontApplyRequested, w, [this](const QString& tag) { applyFontPanel(tag); });
    QObject::connect(w, &TForm2::notepadOptionsClicked, w, [this, w] { storeNotepadTicks(w->notepadTicks()); });
    QObject::connect(w, &TForm2::notepadApplyRequested, w, [this](int ms) { applyNotepadInterval(ms); });
    QObject::connect(w, &TForm2::fontPanelAsked, w, [this](const QString& tag) { openFontPanel(tag); });
    showNotepadOptions();
    // The page "RSS" shows and edits what the RSS reader holds.
    FeedUpdates& feeds = m_host->capabilities().feeds;
    QObject::connect(w, &TForm2::rssRemoveRequested, w, [&feeds](int row) { feeds.remove(row); });
    QObject::connect(w, &TForm2::rssIntervalApplied, w, [&feeds](int minutes) { feeds.apply(minutes); });
    auto showRss = [&feeds, w] { w->showRssUpdates(feeds.urls(), feeds.minutes()); };
    QObject::connect(&feeds, &FeedUpdates::changed, w, showRss);
    showRss();
    w->now = [&ctx] { return ctx.clock.now(); };
    w->showTimeFormat(m_host->options().timeFormat());
    QObject::connect(w, &TForm2::timeFormatEdited, w, [this](const QString& f) { m_host->options().setTimeFormat(f); });
    const QStringList& lines = m_host->options().calendarTemplate();
    w->showTemplate(lines.isEmpty() ? defaultCalendarTemplate() : lines);
    QObject::connect(w, &TForm2::templateEdited, w, [this, w] {
        const QStringList edited = w->templateLines();
        // An emptied editor exports an empty template, not the built-in one.
        m_host->options().setCalendarTemplate(edited.isEmpty() ? QStringList { QString() } : edited);
    });
    const QString folder = ctx.paths.file(QString());
    w->chooseTemplateToOpen = [w, folder](PathChosen chosen) {
        askForFile(w, w,
            FileChoice::open(
                kTemplateFilter, folder, QFileDialog::DontUseNativeDialog | QFileDialog::DontResolveSymlinks),
            std::move(chosen));
    };
    w->chooseTemplateToSave = [w, folder](PathChosen chosen) {
        askForFile(w, w,
            FileChoice::save(
                kTemplateFilter, folder, QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite),
            std::move(chosen));
    };
    QObject::connect(w, &TForm2::templateLoadRequested, w, [this] { loadTemplate(); });
    QObject::connect(w, &TForm2::templateSaveRequested, w, [this] { saveTemplate(); });
    w->showFirstDay(m_sundayFirst ? 1 : 0);
    QObject::connect(w, &TForm2::firstDayChosen, w, [this](int index) {
        m_sundayFirst = index == 1;
        // A failed save reaches the user through the settings' save observer.
        kFirstDayOfWeek.writeSoon(
            m_host->context().settings, m_sundayFirst ? QStringLiteral("1") : QStringLiteral("0"));
        m_host->options().setFirstDay(m_sundayFirst ? Qt::Sunday : Qt::Monday);
    });
    QObject::connect(w, &TForm2::pageSelected, w, [this](int page) {
        static const char* const tags[] = { "Tel", "Zam", "Nap" };
        if (page >= TForm2::PagePhoneBook && page <= TForm2::PageReminders)
            openFontPanel(QLatin1String(tags[page - TForm2::PagePhoneBook]));
    });
    QObject::connect(w, &TForm2::aboutRequested, w, [this] {
        if (QAction* about = m_host->command(QStringLiteral("About")); about && about->isEnabled())
            about->trigger();
    });
    return w;
}

void SettingsFeature::showWindow(int page)
{
    TForm2* w = window();
    // An unapplied preview is lost: the colour and the theme box show the
    // applied theme again.
    w->setWindowColor(m_host->themeColors().window);
    if (!w->isVisible())
        w->showAppliedTheme(m_theme);
    if (page >= 0)
        w->selectPage(page);
    w->show();
    w->raise();
    w->activateWindow();
}

void SettingsFeature::updateTray()
{
    AppContext& ctx = m_host->context();
    const QDate today = ctx.clock.now().date();
    const int position = m_host->options().general().trayIcon;
    const QString tip = position == kDayIconPosition ? trayDateTip(today) : QString();
    m_host->options().setTray(pictureBytes(trayIconImage(position, today)), tip);
}

void SettingsFeature::applyGeneral()
{
    AppContext& ctx = m_host->context();
    LiveOptions& options = m_host->options();
    updateTray();
    GeneralState general = options.general();
    const QString failure = applyGeneralState(ctx.settings, ctx.desktop, programFile(), &general);
    options.setGeneral(general);
    if (m_window) {
        m_window->showGeneral();
        m_window->setGeneralApplyEnabled(false);
    }
    if (!failure.isEmpty())
        ctx.confirm.showMessage(failure);
}

void SettingsFeature::applyTheme(int index)
{
    AppContext& ctx = m_host->context();
    m_theme = index;
    // A failed save reaches the user through the settings' save observer.
    kColorTheme.writeSoon(ctx.settings, index);
    m_host->options().applyTheme(index);
    if (m_window) {
        m_window->showAppliedTheme(index);
        m_window->setWindowColor(m_host->themeColors().window);
    }
}

void SettingsFeature::openFontPanel(const QString& tag)
{
    window()->openFontPanel(tag, m_host->capabilities().views.currentLook(tag));
}

void SettingsFeature::showFontPanel(const QString& tag)
{
    openFontPanel(tag);
    showWindow();
}

void SettingsFeature::applyFontPanel(const QString& tag)
{
    const DisplayView* view = displayView(tag);
    if (!view || !m_window)
        return;
    AppContext& ctx = m_host->context();
    const ListLook look = m_window->panelLook();
    m_host->capabilities().views.applyLook(tag, look);
    const QString path = ctx.paths.file(QLatin1String(view->file));
    QString error;
    if (!writeLookFile(path, look, view->hasHighlight, &error))
        ctx.confirm.showMessage(saveFailedMessage(path, error));
}

void SettingsFeature::showNotepadOptions()
{
    const SettingsStore& s = m_host->context().settings;
    window()->showNotepadOptions(
        { !kTickerVisible.read(s), kSave10.read(s), kOpenListCloses.read(s), kKeepOpenPage.read(s), kWordWrap.read(s) },
        m_tickerInterval);
}

void SettingsFeature::storeNotepadTicks(const QList<bool>& ticks)
{
    SettingsStore& s = m_host->context().settings;
    const auto flag = [&](int i, bool inverted = false) {
        return ticks.value(i) != inverted ? QStringLiteral("1") : QStringLiteral("0");
    };
    // The five keys of one click are saved once, off the window's thread; a
    // failed save reaches the user through the settings' save observer.
    kTickerVisible.write(s, flag(0, true));
    kSave10.write(s, flag(1));
    kOpenListCloses.write(s, flag(2));
    kKeepOpenPage.write(s, flag(3));
    kWordWrap.write(s, flag(4));
    s.saveSoon();
    m_host->options().setTextView(ticks.value(4), !ticks.value(0), m_tickerInterval);
}

void SettingsFeature::applyNotepadInterval(int ms)
{
    SettingsStore& s = m_host->context().settings;
    m_tickerInterval = qBound(200, ms, 3000);
    kTickerInterval.write(s, m_tickerInterval);
    kTimeFormat.write(s, window()->FTime->text());
    s.saveSoon();
    const QList<bool> ticks = window()->notepadTicks();
    m_host->options().setTextView(ticks.value(4), !ticks.value(0), m_tickerInterval);
}

void SettingsFeature::loadTemplate()
{
    window()->chooseTemplateToOpen([this](const QString& path) { loadTemplateFrom(path); });
}

void SettingsFeature::loadTemplateFrom(const QString& path)
{
    if (path.isEmpty())
        return;
    TForm2* w = window();
    AppContext& ctx = m_host->context();
    // A path stored with "?" in it would name no file.
    if (const QString refusal = unstorablePathMessage(path); !refusal.isEmpty()) {
        ctx.confirm.showMessage(refusal);
        return;
    }
    // A failed save reaches the user through the settings' save observer.
    kTemplateFile.writeSoon(ctx.settings, path);
    QStringList lines;
    QString error;
    if (!readTemplate(path, &lines, &error)) {
        ctx.confirm.showMessage(readFailedMessage(path, error));
        return;
    }
    w->showTemplate(lines);
    m_host->options().setCalendarTemplate(lines.isEmpty() ? QStringList { QString() } : lines);
}

void SettingsFeature::saveTemplate()
{
    window()->chooseTemplateToSave([this](const QString& chosen) { saveTemplateTo(chosen); });
}

void SettingsFeature::saveTemplateTo(const QString& chosen)
{
    if (chosen.isEmpty())
        return;
    TForm2* w = window();
    AppContext& ctx = m_host->context();
    // The ending is added always, as the files of the Windows program have it.
    const QString path = chosen + QStringLiteral(".shH");
    // As when loading: a path stored with "?" in it would name no file.
    if (const QString refusal = unstorablePathMessage(path); !refusal.isEmpty()) {
        ctx.confirm.showMessage(refusal);
        return;
    }
    kTemplateFile.writeSoon(ctx.settings, path);
    QString error;
    if (!writeTextLines(path, w->templateLines(), &error))
        ctx.confirm.showMessage(saveFailedMessage(path, error));
}
