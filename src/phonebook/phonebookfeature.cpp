#include "phonebook/phonebookfeature.h"

#include "app/colors.h"
#include "settings/appoptions.h"
#include "settings/looks.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/maintick.h"
#include "phonebook/contactsearchwindow.h"
#include "phonebook/phonebooktab.h"

#include <QLineEdit>
#include <QListWidget>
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
    QObject::connect(tab, &PhoneBookTab::settingsRequested, tab,
        [&host] { host.options().requestFontPanel(QStringLiteral("Tel")); });
    // The display file's highlight colours the contact's fields.
    m_regs << host.options().addLookTarget(QStringLiteral("Tel"),
        { [tab] { return widgetLook(tab->ListBox2, fromQColor(tab->ListBox3->palette().color(QPalette::Base))); },
            [tab](const ListLook& l) {
                setWidgetLook(tab->ListBox2, l);
                for (QWidget* w : std::initializer_list<QWidget*> { tab->Edit1, tab->Edit2, tab->Edit3, tab->ListBox3 })
                    setWidgetBackground(w, l.highlight);
            } });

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
