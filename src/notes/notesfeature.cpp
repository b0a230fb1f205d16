#include "notes/notesfeature.h"

#include "app/colors.h"
#include "settings/appoptions.h"
#include "settings/looks.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "notes/notestab.h"

#include <QAction>
#include <QListWidget>
#include <QVBoxLayout>

NotesFeature::~NotesFeature()
{
    m_regs.clear();
    delete m_tab.data();
}

void NotesFeature::create(FeatureHost& host)
{
    AppContext& ctx = host.context();
    QWidget* sheet = host.tabSheet(TabNotes);
    m_tab = new NotesTab(ctx, sheet);
    auto* box = new QVBoxLayout(sheet);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_tab);
    NotesTab* tab = m_tab;
    QObject::connect(tab, &NotesTab::showTabRequested, tab, [&host] { host.showTab(TabNotes); });
    QObject::connect(
        tab, &NotesTab::settingsRequested, tab, [&host] { host.options().requestFontPanel(QStringLiteral("Zam")); });
    // The display file's highlight colours the note's edit field.
    m_regs << host.options().addLookTarget(QStringLiteral("Zam"),
        { [tab] { return widgetLook(tab->ListBox4, fromQColor(tab->Edit7->palette().color(QPalette::Base))); },
            [tab](const ListLook& l) {
                setWidgetLook(tab->ListBox4, l);
                setWidgetBackground(tab->Edit7, l.highlight);
            } });
    // "Создать листочек" of the popup answers Ctrl+Alt+Z anywhere in the main
    // window.
    if (QWidget* window = host.mainWindow())
        window->addAction(tab->N66);
    m_regs << ctx.confirm.actions().add(QStringLiteral("delZam"), [tab] { tab->deleteConfirmed(); });
}

void NotesFeature::start()
{
    m_tab->loadStore();
}

NotesTab* NotesFeature::tab() const
{
    return m_tab;
}
