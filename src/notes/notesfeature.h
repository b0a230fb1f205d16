#pragma once
// The notes as a feature of the main window: the tab "Заметки", its popup
// menu with "Создать листочек" (Ctrl+Alt+Z), and the question tag "delZam".

#include "app/feature.h"

#include <QPointer>

class NotesTab;

class NotesFeature : public Feature
{
public:
    NotesFeature() = default;
    ~NotesFeature() override;

    QString name() const override { return QStringLiteral("notes"); }
    void create(FeatureHost& host) override;
    void start() override;
    // A write of the list that runs ends before the program does; when it
    // fails (told to the user) the end is called off.
    void saveBeforeExit(std::function<void(bool)> done) override;
    void saveOnExit() override;

    // The tab, built first if it waits.
    NotesTab* tab() const;

private:
    void buildTab();

    FeatureHost* m_host = nullptr;
    bool m_started = false; // start() has run: a page built later reads the file
    QPointer<NotesTab> m_tab;
    Registrations m_regs;
};
