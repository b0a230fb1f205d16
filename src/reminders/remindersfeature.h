#pragma once
// The reminders as a feature of the main window: the "Напоминания" tab, the
// alert window and its minute timer.

#include "app/feature.h"

class RemindersTab;

class RemindersFeature : public Feature
{
public:
    QString name() const override { return QStringLiteral("reminders"); }
    void create(FeatureHost& host) override;
    void start() override;
    void started() override;
    void saveOnExit() override;

    // The tab, built first if it waits.
    RemindersTab* tab() const;

private:
    void buildTab();

    FeatureHost* m_host = nullptr;
    bool m_started = false; // start() has run: a page built later reads the file
    bool m_checking = false; // started() has run: a page built later checks
    RemindersTab* m_tab = nullptr;
    Registrations m_regs;
};
