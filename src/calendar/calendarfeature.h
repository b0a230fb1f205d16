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
    // A write of the day texts that runs ends before the program does; when
    // it fails (told to the user) the end is called off.
    void saveBeforeExit(std::function<void(bool)> done) override;
    void saveOnExit() override;

    // The tab, built first if it waits.
    CalendarTab* tab() const;

private:
    void buildTab();
    // The day texts for the search over everything.
    void offerSearch(FeatureHost& host);

    FeatureHost* m_host = nullptr;
    bool m_started = false; // start() has run: a page built later reads the file
    int m_theme = -1; // the colour theme applied, for a page built later
    CalendarTab* m_tab = nullptr;
    Registrations m_regs;
};
