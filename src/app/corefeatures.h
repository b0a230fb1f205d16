#pragma once
// The features of the application core: the error report, and the help menu
// with the about box.

#include "app/feature.h"

#include <memory>

class TForm3;

// Escaped errors are logged and offered as a mail to the author; the
// question tag "error".
class ErrorReportFeature : public Feature
{
public:
    QString name() const override { return QStringLiteral("error report"); }
    void create(FeatureHost& host) override;

private:
    Registrations m_regs;
};

// The menu "По&мощь" and the about box TForm3, made when first asked for.
class HelpFeature : public Feature
{
public:
    HelpFeature();
    ~HelpFeature() override;
    QString name() const override { return QStringLiteral("help"); }
    void create(FeatureHost& host) override;

    TForm3* aboutBox() const { return m_about.get(); }

private:
    std::unique_ptr<TForm3> m_about;
    Registrations m_regs;
};
