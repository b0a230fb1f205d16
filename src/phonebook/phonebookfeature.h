#pragma once
// The phone book as a feature of the main window: the tab "Тел. Книга", the
// menu commands "ContactFind" (Ctrl+F), "ContactSearch" (F3),
// "ContactsAsHtml", "ContactsImport", "ContactsAsVCard" and
// "ContactsImportVCard", the search window TForm5 and its step of the main
// tick, and the question tags "delT" and "vcfT".

#include "app/feature.h"

#include <QPointer>

#include <memory>

class PhoneBookTab;
class TForm5;
class VCardActions;

class PhoneBookFeature : public Feature
{
public:
    PhoneBookFeature();
    ~PhoneBookFeature() override;

    QString name() const override { return QStringLiteral("phonebook"); }
    void create(FeatureHost& host) override;
    void start() override;
    // A write of the book that runs ends before the program does; when it
    // fails (told to the user) the end is called off.
    void saveBeforeExit(std::function<void(bool)> done) override;
    void saveOnExit() override;

    // The tab and the search window, built first if they wait.
    PhoneBookTab* tab() const;
    TForm5* searchWindow() const;
    // The vCard items (null before create()).
    VCardActions* vcard() const { return m_vcard.get(); }

private:
    void buildTab();

    FeatureHost* m_host = nullptr;
    bool m_started = false; // start() has run: a page built later reads the file
    QPointer<PhoneBookTab> m_tab;
    QPointer<TForm5> m_search;
    std::unique_ptr<VCardActions> m_vcard;
    Registrations m_regs;
};
