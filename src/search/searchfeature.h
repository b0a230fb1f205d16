#pragma once
// The search over everything as a feature of the main window: the command
// "Найти везде" (Ctrl+Shift+F) of the main menu and the tray menu's entry of
// the same name show its window, made on first use.

#include "app/feature.h"

#include <QPointer>

class SearchWindow;

class SearchFeature : public Feature
{
public:
    SearchFeature() = default;
    ~SearchFeature() override;

    QString name() const override { return QStringLiteral("search"); }
    void create(FeatureHost& host) override;

    // The window, made now when it is not there yet.
    SearchWindow* window();

private:
    FeatureHost* m_host = nullptr;
    QPointer<SearchWindow> m_window;
    Registrations m_regs;
};
