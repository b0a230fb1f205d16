#pragma once
// Quick launch as a feature: the list "saves/quick_start.sav", its page in
// the settings window, the fifteen slots N111 ... N1115 of the main menu's
// "Быстрый запуск" and "Редактировать" there. The tray's quick menu reads
// the list through the host (TrayEntries::launchList()).

#include "app/feature.h"
#include "quicklaunch/quicklaunchlist.h"

#include <QPointer>

class QuickLaunchPage;

class QuickLaunchFeature : public Feature
{
public:
    // The page "Быстрый запуск" of the settings window, after "Часы".
    static constexpr int SettingsPage = 7;

    QString name() const override { return QStringLiteral("quick launch"); }
    void create(FeatureHost& host) override;
    void start() override;

    const QuickLaunchList& list() const { return m_list; }
    QuickLaunchPage* page() const;
    // Menu slot k (1 ... 15): opens entry k.
    void openSlot(int k);

private:
    void buildPage(QWidget* sheet);
    // List_save, Quik_Add_Menu and the page, after every change; the
    // selection stays at `row`.
    void changed(int row);
    void List_save();
    void Quik_Add_Menu();
    void showIcons();
    void add(const QString& name, const QString& path);
    void takeOut(int row);

    FeatureHost* m_host = nullptr;
    QuickLaunchList m_list;
    QPointer<QuickLaunchPage> m_page;
    bool m_iconsShown = false; // the slots have their pictures
    Registrations m_regs;
};
