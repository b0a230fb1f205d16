#pragma once
// The notification area's menus as a feature: TFPopup opens at a right click
// on the icon (once every window exists), next to the pointer; its entries
// act on the quick-launch list, the clipboard history, the RSS window, the
// floating calendar and the coffee timer through the host's tray entries
// (TrayEntries::run) and the command "RssShow".

#include "app/feature.h"

#include <memory>

class TFPopup;

class TrayMenuFeature : public Feature
{
public:
    TrayMenuFeature();
    ~TrayMenuFeature() override;

    QString name() const override { return QStringLiteral("tray menu"); }
    void create(FeatureHost& host) override;

    // TFPopup, built on first use (the first right click).
    TFPopup* popup();
    // The right click on the icon at `pointer`.
    void popUp(QPoint pointer);

private:
    void choose(int entry);
    void open(const QString& path);

    FeatureHost* m_host = nullptr;
    std::unique_ptr<TFPopup> m_popup;
    Registrations m_regs;
};
