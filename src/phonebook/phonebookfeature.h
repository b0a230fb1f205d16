#pragma once
// The phone book as a feature of the main window: the tab "Тел. Книга", the
// menu commands "ContactFind" (Ctrl+F), "ContactSearch" (F3),
// "ContactsAsHtml" and "ContactsImport", the search window TForm5 and its
// step of the main tick, and the question tag "delT".

#include "app/feature.h"

#include <QPointer>

class PhoneBookTab;
class TForm5;

class PhoneBookFeature : public Feature
{
public:
    PhoneBookFeature() = default;
    ~PhoneBookFeature() override;

    QString name() const override { return QStringLiteral("phonebook"); }
    void create(FeatureHost& host) override;
    void start() override;

    PhoneBookTab* tab() const;
    TForm5* searchWindow() const;

private:
    QPointer<PhoneBookTab> m_tab;
    QPointer<TForm5> m_search;
    Registrations m_regs;
};
