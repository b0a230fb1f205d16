/*
 * Registers the "SearchAll" command and the tray entry "Найти везде", both showing the search
 * window. window() makes that window on first use, parented to the main window. The destructor
 * clears the registrations before it deletes the window.
 */
#include "search/searchfeature.h"

#include "app/capabilities.h"
#include "search/searchwindow.h"

SearchFeature::~SearchFeature()
{
    m_regs.clear();
    delete m_window;
}

void SearchFeature::create(FeatureHost& host)
{
    m_host = &host;
    m_regs << host.bindCommand(QStringLiteral("SearchAll"), [this] { window()->showReady(); });
    m_regs << host.capabilities().tray.addAction(
        QStringLiteral("Найти везде"), [this](const QRect&) { window()->showReady(); });
}

SearchWindow* SearchFeature::window()
{
    if (!m_window) {
        // The window is parented to the main window; the QPointer turns null if the window is
        // destroyed, so it is made anew on the next call.
        m_window = new SearchWindow(m_host->capabilities().search, m_host->mainWindow());
        // Centred on the main window the first time.
        if (QWidget* main = m_host->mainWindow())
            m_window->move(main->geometry().center() - m_window->rect().center());
    }
    return m_window;
}
