#pragma once
// The event calendar as a feature of the main window: the "Календарь" tab
// beside the main window's calendar, the floating calendar, the exports and
// the reminder sheet of the day in the menu "Календарь".

#include "app/feature.h"

class CalendarTab;

class CalendarFeature : public Feature
{
public:
    QString name() const override { return QStringLiteral("calendar"); }
    void create(FeatureHost& host) override;
    void start() override;

    CalendarTab* tab() const { return m_tab; }

private:
    CalendarTab* m_tab = nullptr;
    Registrations m_regs;
};
