#include "reminders/remindersfeature.h"

#include "reminders/reminderstab.h"

#include <QVBoxLayout>

void RemindersFeature::create(FeatureHost& host)
{
    QWidget* sheet = host.tabSheet(TabReminders);
    m_tab = new RemindersTab(host.context(), sheet);
    auto* box = new QVBoxLayout(sheet);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_tab);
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
