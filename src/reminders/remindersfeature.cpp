#include "reminders/remindersfeature.h"

#include "settings/appoptions.h"
#include "settings/looks.h"

#include "reminders/reminderstab.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void RemindersFeature::create(FeatureHost& host)
{
    QWidget* sheet = host.tabSheet(TabReminders);
    m_tab = new RemindersTab(host.context(), sheet);
    auto* box = new QVBoxLayout(sheet);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_tab);
    RemindersTab* tab = m_tab;
    tab->BitBtn15->setEnabled(true);
    QObject::connect(
        tab->BitBtn15, &QPushButton::clicked, tab, [&host] { host.options().requestFontPanel(QStringLiteral("Nap")); });
    m_regs << host.options().addLookTarget(QStringLiteral("Nap"),
        { [tab] { return widgetLook(tab->ListBox7); }, [tab](const ListLook& l) { setWidgetLook(tab->ListBox7, l); } });
    // The alert text takes the look of the notepad's text.
    m_tab->setLookSource([&host]() -> QWidget* {
        QWidget* notepad = host.tabSheet(TabNotepad);
        return notepad ? notepad->findChild<QWidget*>(QStringLiteral("Memo1")) : nullptr;
    });
}

void RemindersFeature::start()
{
    m_tab->load();
}

void RemindersFeature::started()
{
    m_tab->startChecks();
}
