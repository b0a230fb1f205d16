#include "alarms/clockfeature.h"

#include "alarms/clockface.h"
#include "alarms/clockpage.h"
#include "alarms/desktopclock.h"
#include "alarms/digitclock.h"
#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/maintick.h"
#include "core/clock.h"
#include "core/programpaths.h"
#include "core/settingsstore.h"
#include "shared/sharedoptions.h"

#include <QLabel>

namespace {
} // namespace

ClockFeature::ClockFeature() = default;

ClockFeature::~ClockFeature()
{
    m_regs.clear();
}

void ClockFeature::create(FeatureHost& host)
{
    AppContext& ctx = host.context();
    m_ctx = &ctx;
    m_clock = std::make_unique<DigitClock>(ctx, host.clockDigits(), host.mainWindow());
    m_desktop = std::make_unique<TFormTime>(ctx.settings);
    DigitClock* clock = m_clock.get();
    TFormTime* desk = m_desktop.get();

    QObject::connect(clock, &DigitClock::redrawn, desk, [clock, desk] { desk->TM2(clock->slotLabels()); });
    QObject::connect(clock, &DigitClock::desktopClockRequested, desk, [desk] {
        desk->show();
        desk->raise();
    });
    // `TM` then `TM2` (through `redrawn`) at each new minute; the hour signal.
    m_regs << ctx.tick.add(MainTick::At::NewMinute, 10, [clock] { clock->TM(); });
    m_regs << ctx.tick.add(MainTick::At::NewHour, 10, [clock] { clock->hourSound(); });
    m_regs << ctx.tick.add(MainTick::At::NewHour, 20, [clock] { clock->hourSpeak(); });
    m_regs << host.capabilities().settingsPages.addPage(
        SettingsPage, QStringLiteral("Часы"), [this](QWidget* sheet) { buildPage(sheet); });
}

void ClockFeature::start()
{
    m_clock->loadThemeFromSettings();
    m_clock->TM();
    m_clock->applyStartupChoice();
    m_desktop->placeFromSettings();
    m_desktop->TM2(m_clock->slotLabels());
    m_desktop->applyStartOptions();
    showPageState();
}

void ClockFeature::saveOnExit()
{
    m_desktop->saveOnExit();
}

void ClockFeature::buildPage(QWidget* sheet)
{
    m_page = new ClockPage(sheet);
    ClockPage* p = m_page;
    AppContext& ctx = *m_ctx;
    TFormTime* desk = m_desktop.get();
    p->now = [&ctx] { return ctx.clock.now(); };
    // The folder list opens where the user keeps the program's files.
    p->showDirectory(ctx.paths.dataDir());
    showPageState();
    // A failed save reaches the user through the settings' save observer.
    QObject::connect(p, &ClockPage::startToggled, p,
        [&ctx](bool on) { kClockStart.writeSoon(ctx.settings, on ? QStringLiteral("1") : QStringLiteral("0")); });
    QObject::connect(p, &ClockPage::translucencyToggled, desk, &TFormTime::setTranslucent);
    QObject::connect(p, &ClockPage::levelChanged, desk, &TFormTime::setLevel);
    QObject::connect(p, &ClockPage::showAsked, desk, [desk] {
        if (desk->isVisible())
            return;
        desk->show();
        desk->raise();
    });
    QObject::connect(p, &ClockPage::hideAsked, desk, &QWidget::hide);
    QObject::connect(p, &ClockPage::themeApplyAsked, p, [this](const QString& folder) { applyTheme(folder); });
    QObject::connect(p, &ClockPage::themeResetAsked, p, [this] { resetTheme(); });
}

void ClockFeature::showPageState()
{
    if (!m_page)
        return;
    // The box stands for the key: each change stores it at once, and the
    // start stores "0" for anything but "1".
    const bool start = kClockStart.read(m_ctx->settings) == QLatin1String("1");
    m_page->showState(start, m_desktop->translucent(), m_desktop->level());
}

void ClockFeature::applyTheme(const QString& folder)
{
    // The folder is kept even when it is not a complete theme; the clocks
    // then keep their pictures.
    kClockImage.writeSoon(m_ctx->settings, folder);
    if (!ClockFace::themeFiles(folder).isEmpty())
        m_clock->loadTheme(folder);
    m_clock->TM(); // `TM2` follows through `redrawn`
}

void ClockFeature::resetTheme()
{
    kClockImage.writeSoon(m_ctx->settings, QString());
    m_ctx->confirm.showMessage(QStringLiteral("Изменение вступит в силу после перезагрузки программы!"));
}
