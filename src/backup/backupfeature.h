#pragma once
// The restore from the daily copies: "Восстановить из резервной копии…" in
// the main menu opens the restore window (the copies themselves are made
// by every save, core/dailybackup.h).

#include "app/feature.h"

class RestoreWindow;

class BackupFeature : public Feature
{
public:
    QString name() const override { return QStringLiteral("backup"); }
    void create(FeatureHost& host) override;

    // The window, made on first use.
    RestoreWindow* window();

private:
    FeatureHost* m_host = nullptr;
    RestoreWindow* m_window = nullptr; // owned by the main window
    Registrations m_regs;
};
