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

    NotesTab* tab() const;

private:
    QPointer<NotesTab> m_tab;
    Registrations m_regs;
};
