#pragma once
// The digit clock of the main window and the desktop clock as a feature:
// the theme and the first drawing at start, `TM` and `TM2` at each new
// minute, the hour signal at each new hour, the popup `TimeMelody`, the
// desktop clock's place when the program ends, and the settings page "Часы".

#include "alarms/clockpage.h"
#include "app/feature.h"

#include <QPointer>
#include <memory>

struct AppContext;
class DigitClock;
class QWidget;
class TFormTime;

class ClockFeature : public Feature
{
public:
    // The page "Часы" of the settings window, after the font panels' pages.
    static constexpr int SettingsPage = 6;

    ClockFeature();
    ~ClockFeature() override;

    QString name() const override { return QStringLiteral("clock"); }
    void create(FeatureHost& host) override;
    void start() override;
    void saveOnExit() override;

    DigitClock* digits() const { return m_clock.get(); }
    TFormTime* desktopClock() const { return m_desktop.get(); }
    // The page "Часы" once the settings window is built.
    ClockPage* page() const { return m_page; }

private:
    void buildPage(QWidget* sheet);
    void showPageState();
    // The theme group's "Применить" and "Сбросить".
    void applyTheme(const QString& folder);
    void resetTheme();

    AppContext* m_ctx = nullptr;
    QPointer<ClockPage> m_page;
    std::unique_ptr<DigitClock> m_clock;
    std::unique_ptr<TFormTime> m_desktop;
    Registrations m_regs;
};
