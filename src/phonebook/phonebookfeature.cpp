#include "phonebook/phonebookfeature.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/maintick.h"
#include "phonebook/contactsearchwindow.h"
#include "phonebook/phonebooktab.h"

#include <QVBoxLayout>

PhoneBookFeature::~PhoneBookFeature()
{
    m_regs.clear();
    delete m_search.data();
    delete m_tab.data();
}

void PhoneBookFeature::create(FeatureHost& host)
{
    AppContext& ctx = host.context();
    QWidget* sheet = host.tabSheet(TabPhoneBook);
    m_tab = new PhoneBookTab(ctx, sheet);
    auto* box = new QVBoxLayout(sheet);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_tab);
    m_search = new TForm5(*m_tab, host.mainWindow());

    PhoneBookTab* tab = m_tab;
    TForm5* search = m_search;
    QObject::connect(tab, &PhoneBookTab::showTabRequested, tab, [&host] { host.showTab(TabPhoneBook); });

    m_regs << host.bindCommand(QStringLiteral("ContactFind"), [&host, search] {
        host.showTab(TabPhoneBook);
        search->find();
    });
    m_regs << host.bindCommand(QStringLiteral("ContactSearch"), [&host, search] {
        host.showTab(TabPhoneBook);
        search->searchAgain();
    });
    m_regs << host.bindCommand(QStringLiteral("ContactsAsHtml"), [tab] { tab->exportHtml(); });
    m_regs << host.bindCommand(QStringLiteral("ContactsImport"), [tab] { tab->importContacts(); });
    m_regs << ctx.confirm.actions().add(QStringLiteral("delT"), [tab] { tab->DelT(); });
    m_regs << ctx.tick.add(MainTick::ContactSearch, [search] { search->tick(); });
}

void PhoneBookFeature::start()
{
    m_tab->loadStore();
}

PhoneBookTab* PhoneBookFeature::tab() const
{
    return m_tab;
}

TForm5* PhoneBookFeature::searchWindow() const
{
    return m_search;
}
