#pragma once
// The digit clock of the main window and the desktop clock as a feature:
// the theme and the first drawing at start, `TM` and `TM2` at each new
// minute, the hour signal at each new hour, the popup `TimeMelody`, and the
// desktop clock's place when the program ends.

#include "app/feature.h"

#include <QPointer>
#include <memory>

class DigitClock;
class TFormTime;

class ClockFeature : public Feature
{
public:
    ClockFeature();
    ~ClockFeature() override;

    QString name() const override { return QStringLiteral("clock"); }
    void create(FeatureHost& host) override;
    void start() override;
    void saveOnExit() override;

    DigitClock* digits() const { return m_clock.get(); }
    TFormTime* desktopClock() const { return m_desktop.get(); }

private:
    std::unique_ptr<DigitClock> m_clock;
    std::unique_ptr<TFormTime> m_desktop;
    Registrations m_regs;
};
