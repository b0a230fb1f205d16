#pragma once
// Quick launch as a feature: the list "saves/quick_start.sav", its page in
// the settings window, the fifteen slots N111 ... N1115 of the main menu's
// "Быстрый запуск" and "Редактировать" there. The tray's quick menu reads
// the list through the host (TrayEntries::launchList()).

#include "app/feature.h"
#include "quicklaunch/quicklaunchlist.h"

#include <QPointer>
#include <memory>

class QuickLaunchPage;
class StoreWriter;

class QuickLaunchFeature : public Feature
{
public:
    // The page "Быстрый запуск" of the settings window, after "Часы".
    static constexpr int SettingsPage = 7;

    QString name() const override { return QStringLiteral("quick launch"); }
    void create(FeatureHost& host) override;
    void start() override;
    // A write of the list that runs ends before the program does; when it
    // fails (told to the user) the end is called off.
    void saveBeforeExit(std::function<void(bool)> done) override;
    void saveOnExit() override;

    QuickLaunchFeature();
    ~QuickLaunchFeature() override;

    const QuickLaunchList& list() const { return m_list; }
    // Writes the list to its file (on a worker; see StoreWriter).
    StoreWriter& writer() const { return *m_writer; }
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
    std::unique_ptr<StoreWriter> m_writer; // the list's file, written on a worker
    QPointer<QuickLaunchPage> m_page;
    bool m_iconsShown = false; // the slots have their pictures
    Registrations m_regs;
};
