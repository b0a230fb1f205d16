#include "reminders/remindersfeature.h"
#include "reminders/reminderstore.h"

#include "app/appcontext.h"
#include "app/capabilities.h"
#include "core/storewriter.h"
#include "desktop/desktop.h"
#include "shared/looks.h"

#include "reminders/alertwindow.h"
#include "reminders/reminderexchange.h"
#include "reminders/reminderstab.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The chunk of the new reminder in the open editor.
const QString kEditorKey = QStringLiteral("editor");

} // namespace

RemindersFeature::RemindersFeature() = default;

RemindersFeature::~RemindersFeature()
{
    m_regs.clear();
}

void RemindersFeature::create(FeatureHost& host)
{
    m_host = &host;
    host.buildTabLater(TabReminders, [this] { buildTab(); });
    m_exchange = std::make_unique<ReminderExchange>(host.context(), [this] { return tab(); });
    m_regs << m_exchange->registerTag();
    m_regs << host.bindCommand(QStringLiteral("RemindersAsICal"), [this] { m_exchange->exportFile(); });
    m_regs << host.bindCommand(QStringLiteral("RemindersImportICal"), [this] { m_exchange->importFile(); });
    // The reminders and their snoozes are read together.
    const auto reload = [this] {
        if (m_tab)
            m_tab->load();
    };
    m_regs << host.capabilities().restorable.offer(QStringLiteral("saves/Napomnit.sav"),
        { [](const QString& path) {
             ReminderStore copy;
             return copy.load(path) ? qsizetype(copy.recordCount()) : qsizetype(-1);
         },
            reload });
    m_regs << host.capabilities().restorable.offer(QStringLiteral("saves/Otlozh.sav"), { {}, reload });
    // The reminders for the search over everything, as their list shows
    // them, once the list is in; a new one in the open editor as it stands
    // there, ahead of the others.
    SearchSources::Source source;
    source.name = QStringLiteral("Напоминания");
    source.snapshot = [this, stamper = std::make_shared<ContentStamper<QStringList>>()] {
        QList<SearchChunk> chunks;
        if (!m_tab || !m_tab->isLoaded())
            return chunks;
        const QString group = QStringLiteral("Напоминания");
        if (const std::optional<QStringList> added = m_tab->newReminderLines()) {
            SearchChunk chunk;
            chunk.group = group;
            chunk.key = kEditorKey;
            chunk.lines = *added;
            chunks << chunk;
        }
        SearchChunk chunk;
        chunk.group = group;
        chunk.lines = m_tab->store().listLines(); // row for row with the list
        chunk.stamp = stamper->stamp(chunk.lines);
        chunks << chunk;
        return chunks;
    };
    source.open = [this, &host](const QString& key, qsizetype line) {
        host.bringForward();
        host.showTab(TabReminders);
        RemindersTab* t = tab();
        if (!t)
            return;
        if (key == kEditorKey) {
            if (t->newReminderLines())
                t->Memo3->setFocus();
            return;
        }
        if (line >= t->ListBox7->count())
            return;
        t->ListBox7->setCurrentRow(int(line));
        t->ListBox7->scrollToItem(t->ListBox7->currentItem());
        t->ListBox7->setFocus();
    };
    m_regs << host.capabilities().search.offer(std::move(source));
}

void RemindersFeature::buildTab()
{
    QWidget* sheet = m_host->tabSheet(TabReminders);
    m_tab = new RemindersTab(m_host->context(), sheet);
    auto* box = new QVBoxLayout(sheet);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_tab);
    RemindersTab* tab = m_tab;
    FeatureHost* host = m_host;
    tab->BitBtn15->setEnabled(true);
    QObject::connect(tab->BitBtn15, &QPushButton::clicked, tab,
        [host] { host->capabilities().views.requestFontPanel(QStringLiteral("Nap")); });
    m_regs << host->capabilities().views.addLookTarget(QStringLiteral("Nap"),
        { [tab] { return widgetLook(tab->ListBox7); }, [tab](const ListLook& l) { setWidgetLook(tab->ListBox7, l); } });
    // The alert text takes the look of the notepad's text.
    m_tab->setLookSource([host]() -> QWidget* { return host->capabilities().editor.view(); });
    // Before the computer sleeps the mark is written; when it wakes, the
    // minutes it slept through are looked at at once.
    QObject::connect(&m_host->context().desktop, &Desktop::sleepChanged, tab, [this, tab](bool sleeping) {
        if (!m_checking)
            return;
        if (sleeping)
            tab->saveMark(true);
        else
            tab->alertWindow()->tick();
    });
    // The reminders' file as other programs change it. A reminder is saved
    // as it is added: the list holds no edit of its own.
    WatchedFiles& files = host->capabilities().files;
    const QString path = tab->storePath();
    m_regs << files.watch({ path, [] { return false; },
        [tab](const QString& copy, QString* error) { return tab->store().write(copy, error); },
        [tab] { tab->loadList(); } });
    tab->beforeSave = [&files, path] { return files.checkBeforeSave(path); };
    if (m_started)
        m_tab->load();
    if (m_checking)
        m_tab->startChecks();
}

void RemindersFeature::start()
{
    m_started = true;
    if (m_tab)
        m_tab->load();
}

void RemindersFeature::started()
{
    // Checks start with the page (soon after the window is on screen).
    m_checking = true;
    if (m_tab)
        m_tab->startChecks();
    m_host->context().desktop.watchSleep();
}

void RemindersFeature::saveBeforeExit(std::function<void(bool)> done)
{
    if (!m_tab) {
        done(true);
        return;
    }
    // Both files: the list and the snoozes.
    StoreWriter& snoozes = m_tab->snoozeWriter();
    m_tab->writer().whenWritten([&snoozes, done = std::move(done)](bool listWritten) mutable {
        snoozes.whenWritten([listWritten, done = std::move(done)](bool written) { done(listWritten && written); });
    });
}

void RemindersFeature::saveOnExit()
{
    if (!m_tab)
        return;
    m_tab->saveMark(false);
    // The event loop has stopped: a write that runs or waits ends here.
    m_tab->writer().finishNow();
    m_tab->snoozeWriter().finishNow();
}

RemindersTab* RemindersFeature::tab() const
{
    if (!m_tab && m_host)
        m_host->buildTabNow(TabReminders);
    return m_tab;
}
