#pragma once
// The notepad as a feature of the main window: the tab "Блокнот", the menu
// "&Блокнот", the question tags "block", "blockNew", "delbStr" and
// "blocZam", the ten-minute save of the main tick, and the save question
// when the program ends.

#include "app/feature.h"

#include <QPointer>

class NotepadTab;

class NotepadFeature : public Feature
{
public:
    NotepadFeature() = default;
    ~NotepadFeature() override;

    QString name() const override { return QStringLiteral("notepad"); }
    void create(FeatureHost& host) override;
    void start() override;
    void started() override;
    bool hasUnsavedChanges() const override;
    void saveBeforeExit(std::function<void(bool)> done) override;

    NotepadTab* tab() const;

private:
    // The pages for the search over everything.
    void offerSearch(FeatureHost& host);

    FeatureHost* m_host = nullptr;
    QPointer<NotepadTab> m_tab;
    Registrations m_regs;
};
