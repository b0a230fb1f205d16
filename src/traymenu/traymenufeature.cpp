#include "traymenu/traymenufeature.h"

#include "app/appcontext.h"
#include "app/mainwindow.h"
#include "desktop/desktop.h"
#include "desktop/desktopentry.h"
#include "desktop/programicon.h"
#include "settings/appoptions.h"
#include "traymenu/traypopup.h"

#include <QAction>

TrayMenuFeature::TrayMenuFeature() = default;

TrayMenuFeature::~TrayMenuFeature()
{
    m_regs.clear();
}

void TrayMenuFeature::create(FeatureHost& host)
{
    m_host = &host;
    // The main window serves right clicks once every window exists.
    if (auto* form = qobject_cast<TForm1*>(host.mainWindow()))
        QObject::connect(form, &TForm1::trayMenuRequested, form, [this](QPoint pointer) { popUp(pointer); });
}

TFPopup* TrayMenuFeature::popup()
{
    if (m_popup)
        return m_popup.get();
    m_popup = std::make_unique<TFPopup>();
    TFPopup* p = m_popup.get();
    p->quickMenu()->iconOf = [](const QString& path) { return programIcon(path); };
    AppOptions& options = m_host->options();
    p->setCoffeeCaption(options.coffeeCaption());
    p->setQuickLaunch(options.quickLaunch());
    QObject::connect(&options, &AppOptions::coffeeCaptionChanged, p,
        [p, &options] { p->setCoffeeCaption(options.coffeeCaption()); });
    QObject::connect(
        &options, &AppOptions::quickLaunchChanged, p, [p, &options] { p->setQuickLaunch(options.quickLaunch()); });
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
    AppOptions& options = m_host->options();
    const QRect frame = m_popup->frameGeometry();
    switch (entry) {
    case 2:
        options.runTrayAction(AppOptions::TrayEntry::Clipboard, frame);
        break;
    case 3:
        if (!options.runTrayAction(AppOptions::TrayEntry::Rss, frame)) {
            if (QAction* rss = m_host->command(QStringLiteral("RssShow")); rss && rss->isEnabled())
                rss->trigger();
        }
        break;
    case 4:
        options.runTrayAction(AppOptions::TrayEntry::Calendar, frame);
        break;
    case 5:
        options.runTrayAction(AppOptions::TrayEntry::Coffee, frame);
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
