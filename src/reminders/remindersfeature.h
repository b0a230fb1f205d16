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

    RemindersTab* tab() const { return m_tab; }

private:
    RemindersTab* m_tab = nullptr;
    Registrations m_regs;
};
