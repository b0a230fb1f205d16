#include "alarms/clockfeature.h"

#include "alarms/desktopclock.h"
#include "alarms/digitclock.h"
#include "app/appcontext.h"
#include "app/maintick.h"

#include <QLabel>

ClockFeature::ClockFeature() = default;

ClockFeature::~ClockFeature()
{
    m_regs.clear();
}

void ClockFeature::create(FeatureHost& host)
{
    AppContext& ctx = host.context();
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
    m_regs << ctx.tick.add(MainTick::ClockFaces, [clock] { clock->TM(); });
    m_regs << ctx.tick.add(MainTick::HourChime, [clock] { clock->hourSound(); });
    m_regs << ctx.tick.add(MainTick::HourSpeak, [clock] { clock->hourSpeak(); });
}

void ClockFeature::start()
{
    m_clock->loadThemeFromSettings();
    m_clock->TM();
    m_clock->applyStartupChoice();
    m_desktop->placeFromSettings();
    m_desktop->TM2(m_clock->slotLabels());
    m_desktop->applyStartOptions();
}

void ClockFeature::saveOnExit()
{
    m_desktop->saveOnExit();
}
