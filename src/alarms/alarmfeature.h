#pragma once
// The alarm clocks as a feature of the main window: the tab "Будильник", the
// menu "Бу&дильник" ("Звук" F7, "Будильник1" Ctrl+F1, "Будильник2" Ctrl+F2),
// the question tag "comp_off" with its countdown, the alarm window with
// "Отложить" and its snoozes ("saves/OtlozhBud.sav"), and the alarms' steps
// of the main tick.

#include "app/feature.h"

#include <QPointer>
#include <memory>

class AlarmClocks;
class AlarmTab;
class TFBud;

class AlarmFeature : public Feature
{
public:
    AlarmFeature();
    ~AlarmFeature() override;

    QString name() const override { return QStringLiteral("alarms"); }
    void create(FeatureHost& host) override;
    // The tab's refresh when it is the page shown, then `Bud1_Add` and
    // `Bud2_Add`.
    void start() override;
    // A write of the snoozes that runs ends first.
    void saveBeforeExit(std::function<void(bool)> done) override;
    // The alarms' mark goes to the settings; a write of the snoozes that
    // runs or waits ends here.
    void saveOnExit() override;

    AlarmClocks* alarms() const { return m_alarms.get(); }
    // The tab, built first if it waits.
    AlarmTab* tab() const;
    // The alarm window, made when an alarm first rings.
    TFBud* alarmWindow();

private:
    void buildTab();
    void snoozeShown(int minutes);
    // Reads the snoozes' file; a failure is told.
    void loadSnoozes();

    FeatureHost* m_host = nullptr;
    std::unique_ptr<AlarmClocks> m_alarms;
    QPointer<AlarmTab> m_tab;
    std::unique_ptr<TFBud> m_window;
    Registrations m_regs;
};
