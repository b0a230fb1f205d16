#include "notes/notesfeature.h"
#include "notes/notestore.h"

#include "app/capabilities.h"
#include "app/colors.h"
#include "shared/looks.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "core/storewriter.h"
#include "notes/notestab.h"

#include <QAction>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// The chunk of the note in the open editor.
const QString kEditorKey = QStringLiteral("editor");

} // namespace

NotesFeature::~NotesFeature()
{
    m_regs.clear();
    delete m_tab.data();
}

void NotesFeature::create(FeatureHost& host)
{
    m_host = &host;
    host.buildTabLater(TabNotes, [this] { buildTab(); });
    m_regs << host.context().confirm.actions().add(QStringLiteral("delZam"), [this] { tab()->deleteConfirmed(); });
    m_regs << host.capabilities().restorable.offer(QStringLiteral("saves/zametki.sav"),
        { [](const QString& path) {
             NoteStore copy;
             return copy.load(path) == NoteStore::LoadResult::Failed ? qsizetype(-1) : copy.size();
         },
            [this] {
                if (m_tab)
                    m_tab->loadStore();
            } });
    m_regs << host.capabilities().notes.offer([this](const QStringList& lines, const QString& refusal) {
        NotesTab* notes = tab();
        if (!notes)
            return;
        m_host->showTab(TabNotes);
        if (refusal.isEmpty()) {
            notes->appendNotes(lines);
            return;
        }
        m_host->context().confirm.showMessage(refusal);
        notes->ZSave();
    });
    // The notes for the search over everything, once the page is there; the
    // note in the open editor as it stands there, ahead of the others (the
    // stored one it changes is not searched).
    SearchSources::Source source;
    source.name = QStringLiteral("Заметки");
    source.snapshot = [this, stamper = std::make_shared<ContentStamper<QStringList>>()] {
        QList<SearchChunk> chunks;
        if (!m_tab)
            return chunks;
        const QString group = QStringLiteral("Заметки");
        const std::optional<NotesTab::EditedNote> edited = m_tab->editedNote();
        if (edited && !edited->text.isEmpty()) {
            SearchChunk chunk;
            chunk.group = group;
            chunk.key = kEditorKey;
            chunk.lines = QStringList { edited->text };
            chunks << chunk;
        }
        SearchChunk chunk;
        chunk.group = group;
        chunk.lines = m_tab->store().lines();
        chunk.stamp = stamper->stamp(chunk.lines);
        if (edited)
            chunk.skipped = edited->index;
        chunks << chunk;
        return chunks;
    };
    source.open = [this, &host](const QString& key, qsizetype line) {
        host.bringForward();
        host.showTab(TabNotes);
        NotesTab* notes = tab();
        if (!notes)
            return;
        // An open editor keeps its note: it comes forward, whichever row
        // was opened.
        if (notes->editing()) {
            notes->Edit7->setFocus();
            return;
        }
        if (key == kEditorKey || line >= notes->ListBox4->count())
            return;
        notes->ListBox4->setCurrentRow(int(line));
        notes->ListBox4->scrollToItem(notes->ListBox4->currentItem());
        notes->showNote();
        notes->ListBox4->setFocus();
    };
    m_regs << host.capabilities().search.offer(std::move(source));
}

void NotesFeature::buildTab()
{
    QWidget* sheet = m_host->tabSheet(TabNotes);
    m_tab = new NotesTab(m_host->context(), sheet);
    auto* box = new QVBoxLayout(sheet);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_tab);
    NotesTab* tab = m_tab;
    FeatureHost* host = m_host;
    QObject::connect(tab, &NotesTab::showTabRequested, tab, [host] { host->showTab(TabNotes); });
    QObject::connect(tab, &NotesTab::settingsRequested, tab,
        [host] { host->capabilities().views.requestFontPanel(QStringLiteral("Zam")); });
    // The display file's highlight colours the note's edit field.
    m_regs << host->capabilities().views.addLookTarget(QStringLiteral("Zam"),
        { [tab] { return widgetLook(tab->ListBox4, fromQColor(tab->Edit7->palette().color(QPalette::Base))); },
            [tab](const ListLook& l) {
                setWidgetLook(tab->ListBox4, l);
                setWidgetBackground(tab->Edit7, l.highlight);
            } });
    // "Создать листочек" of the popup answers Ctrl+Alt+Z anywhere in the main
    // window.
    if (QWidget* window = host->mainWindow())
        window->addAction(tab->N66);
    // The list's file as other programs change it.
    WatchedFiles& files = host->capabilities().files;
    const QString path = tab->storePath();
    m_regs << files.watch({ path, [tab] { return tab->editing(); },
        [tab](const QString& copy, QString* error) { return tab->store().save(copy, error); },
        [tab] { tab->reloadStore(); }, true });
    tab->beforeSave = [&files, path] { return files.checkBeforeSave(path); };
    if (m_started)
        m_tab->loadStore();
}

void NotesFeature::start()
{
    m_started = true;
    if (m_tab)
        m_tab->loadStore();
}

void NotesFeature::saveBeforeExit(std::function<void(bool)> done)
{
    if (!m_tab) {
        done(true);
        return;
    }
    m_tab->writer().whenWritten(std::move(done));
}

void NotesFeature::saveOnExit()
{
    // The event loop has stopped: a write that runs or waits ends here.
    if (m_tab)
        m_tab->writer().finishNow();
}

NotesTab* NotesFeature::tab() const
{
    if (!m_tab && m_host)
        m_host->buildTabNow(TabNotes);
    return m_tab;
}
