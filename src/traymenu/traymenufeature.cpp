/*
 * Connects the tray icon's right click to a TFPopup that is built on first use. create() only
 * stores the host and connects TrayEntries::menuRequested. The first popUp() builds the popup,
 * fills in the coffee caption and the quick-launch list, and keeps both current through
 * TrayEntries signals. Entry numbers arrive in choose(), which maps them to tray entries.
 * Quick-menu rows arrive in open(), which opens their path through the desktop.
 */
#include "traymenu/traymenufeature.h"

#include "app/appcontext.h"
#include "desktop/desktop.h"
#include "desktop/desktopentry.h"
#include "desktop/programicon.h"
#include "traymenu/traypopup.h"

#include <QAction>

namespace {

const QString kCoffee = QStringLiteral("Кофе");

} // namespace

TrayMenuFeature::TrayMenuFeature() = default;

TrayMenuFeature::~TrayMenuFeature()
{
    m_regs.clear();
}

void TrayMenuFeature::create(FeatureHost& host)
{
    m_host = &host;
    // The host serves right clicks once every window exists.
    QObject::connect(&host.capabilities().tray, &TrayEntries::menuRequested, host.mainWindow(),
        [this](QPoint pointer) { popUp(pointer); });
}

TFPopup* TrayMenuFeature::popup()
{
    if (m_popup)
        return m_popup.get();
    m_popup = std::make_unique<TFPopup>();
    TFPopup* p = m_popup.get();
    p->quickMenu()->iconOf = [](const QString& path) { return programIcon(path); };
    TrayEntries& tray = m_host->capabilities().tray;
    auto showCoffee = [p, &tray] {
        const QString caption = tray.caption(kCoffee);
        // An empty caption from the tray entry falls back to the entry's own name.
        p->setCoffeeCaption(caption.isEmpty() ? kCoffee : caption);
    };
    showCoffee();
    p->setQuickLaunch(tray.launchList());
    // Only caption changes of the coffee entry refresh the label. All these connections use p as
    // context, so they end when the popup is destroyed.
    QObject::connect(&tray, &TrayEntries::captionChanged, p, [showCoffee](const QString& entry) {
        if (entry == kCoffee)
            showCoffee();
    });
    QObject::connect(&tray, &TrayEntries::launchListChanged, p, [p, &tray] { p->setQuickLaunch(tray.launchList()); });
    QObject::connect(p, &TFPopup::entryChosen, p, [this](int n) { choose(n); });
    QObject::connect(p->quickMenu(), &TFQM::rowChosen, p, [this](int, const QString& path) { open(path); });
    return p;
}

void TrayMenuFeature::popUp(QPoint pointer)
{
    TFPopup* p = popup();
    p->popUpAt(pointer, p->screenAt(pointer));
}

void TrayMenuFeature::choose(int entry)
{
    const TrayEntries& tray = m_host->capabilities().tray;
    // choose() is only reached from the popup's signal, so m_popup exists here.
    const QRect frame = m_popup->frameGeometry();
    switch (entry) {
    case 2:
        tray.run(QStringLiteral("Буфер обмена"), frame);
        break;
    case 3:
        // When the tray entry "RSS" does not run, the command "RssShow" is triggered instead, but
        // only if it exists and is enabled.
        if (!tray.run(QStringLiteral("RSS"), frame)) {
            if (QAction* rss = m_host->command(QStringLiteral("RssShow")); rss && rss->isEnabled())
                rss->trigger();
        }
        break;
    case 4:
        tray.run(QStringLiteral("Календарь"), frame);
        break;
    case 5:
        tray.run(kCoffee, frame);
        break;
    case 6:
        tray.run(QStringLiteral("Найти везде"), frame);
        break;
    default:
        break;
    }
}

void TrayMenuFeature::open(const QString& path)
{
    // A path that cannot be opened does nothing visible.
    openPath(m_host->context().desktop, path);
}
