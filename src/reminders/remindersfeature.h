#pragma once
// The reminders as a feature of the main window: the "Напоминания" tab, the
// alert window and its minute timer, the iCalendar items of the menu
// "&Календарь|Напоминания" (commands "RemindersAsICal", "RemindersImportICal",
// question tag "icsT").

#include "app/feature.h"

#include <memory>

class RemindersTab;
class ReminderExchange;

class RemindersFeature : public Feature
{
public:
    RemindersFeature();
    ~RemindersFeature() override;

    QString name() const override { return QStringLiteral("reminders"); }
    void create(FeatureHost& host) override;
    void start() override;
    void started() override;
    // A write of the list that runs ends before the program does; when it
    // fails (told to the user) the end is called off.
    void saveBeforeExit(std::function<void(bool)> done) override;
    void saveOnExit() override;

    // The tab, built first if it waits.
    RemindersTab* tab() const;
    ReminderExchange& exchange() { return *m_exchange; }

private:
    void buildTab();

    FeatureHost* m_host = nullptr;
    bool m_started = false; // start() has run: a page built later reads the file
    bool m_checking = false; // started() has run: a page built later checks
    RemindersTab* m_tab = nullptr;
    std::unique_ptr<ReminderExchange> m_exchange; // the iCalendar menu items
    Registrations m_regs;
};
