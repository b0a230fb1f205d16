#include "calendar/calendarfeature.h"

#include "calendar/calendartab.h"

#include <QVBoxLayout>

void CalendarFeature::create(FeatureHost& host)
{
    QWidget* sheet = host.tabSheet(TabCalendar);
    m_tab = new CalendarTab(host.context(), host.mainCalendar(), sheet);
    auto* box = new QVBoxLayout(sheet);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_tab);
    m_regs << host.bindCommand(QStringLiteral("CalendarAsHtml"), [this, &host] {
        host.showTab(TabCalendar);
        m_tab->exportAsHtml();
    });
    m_regs << host.bindCommand(QStringLiteral("CalendarByTemplate"), [this, &host] {
        host.showTab(TabCalendar);
        m_tab->exportByTemplate();
    });
    m_regs << host.bindCommand(QStringLiteral("N63"), [this] { m_tab->createNote(); });
}

void CalendarFeature::start()
{
    m_tab->load();
}
