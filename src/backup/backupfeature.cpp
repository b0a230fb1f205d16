/*
 * Connects the restore window to the host. A bound command opens the window, which is made on
 * first use, and the confirmation box's "restoreBackup" answer goes to that window. create() must
 * run before window(), because window() reads the stored host.
 */
#include "backup/backupfeature.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "backup/restorewindow.h"

void BackupFeature::create(FeatureHost& host)
{
    m_host = &host;
    m_regs << host.bindCommand(QStringLiteral("RestoreBackup"), [this] {
        RestoreWindow* w = window();
        w->refresh();
        w->show();
        w->raise();
        w->activateWindow();
    });
    m_regs << host.context().confirm.actions().add(QStringLiteral("restoreBackup"), [this] {
        // An answer when no window exists is dropped; no window is made for it.
        if (m_window)
            m_window->restoreConfirmed();
    });
}

RestoreWindow* BackupFeature::window()
{
    if (!m_window)
        m_window = new RestoreWindow(m_host->context(), m_host->capabilities().restorable, m_host->mainWindow());
    return m_window;
}
