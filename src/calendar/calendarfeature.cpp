#include "calendar/calendarfeature.h"

#include "app/colors.h"
#include "settings/looks.h"

#include "calendar/calendartab.h"
#include "calendar/floatingcalendar.h"
#include "settings/appoptions.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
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
    CalendarTab* tab = m_tab;
    tab->SpeedButton2->setEnabled(true);
    QObject::connect(tab->SpeedButton2, &QToolButton::clicked, tab,
        [&host] { host.options().requestFontPanel(QStringLiteral("Prazd")); });
    // The display file's highlight is the colour of the date labels.
    m_regs << host.options().addLookTarget(QStringLiteral("Prazd"),
        { [tab] { return widgetLook(tab->Memo2, fromQColor(tab->Label1->palette().color(QPalette::WindowText))); },
            [tab](const ListLook& l) {
                setWidgetLook(tab->Memo2, l);
                setWidgetTextColor(tab->Label1, l.highlight);
                setWidgetTextColor(tab->Label2, l.highlight);
            } });
    // The settings' first day of the week, for both calendars.
    QObject::connect(&host.options(), &AppOptions::firstDayChanged, m_tab, [this, &host](Qt::DayOfWeek day) {
        m_tab->floatingCalendar()->MonthCalendar2->setFirstDayOfWeek(day);
        if (QCalendarWidget* main = host.mainCalendar())
            main->setFirstDayOfWeek(day);
    });
    // A theme applied in the settings colours the floating calendar's title.
    QObject::connect(&host.options(), &AppOptions::themeApplied, m_tab,
        [this](int theme) { m_tab->floatingCalendar()->setTheme(theme); });
}

void CalendarFeature::start()
{
    m_tab->load();
}
