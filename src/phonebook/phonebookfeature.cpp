/*
 * Connects the phone book to the main window. create() registers the commands, menu hooks, vCard
 * actions, the "delT" answer, restore of saves/telefon.sav, the search window's tick step and a
 * source for the global search, keeping every registration in m_regs. buildTab() creates the page
 * and TForm5 when the host builds the tab, or when tab() forces it. start() marks the feature
 * started so the book is read now, or as soon as the page exists. On exit, saveBeforeExit waits
 * for the store writer and saveOnExit ends any write at once.
 */
#include "phonebook/phonebookfeature.h"
#include "phonebook/contactstore.h"

#include "app/capabilities.h"
#include "app/colors.h"
#include "shared/looks.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/maintick.h"
#include "core/storewriter.h"
#include "phonebook/contactsearchwindow.h"
#include "phonebook/contactstore.h"
#include "phonebook/phonebooktab.h"
#include "phonebook/vcardactions.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// The chunk of the contact in the open editor.
const QString kEditorKey = QStringLiteral("editor");

// A contact as a found line shows it: its fields that are there.
QString shownContact(const Contact& c)
{
    // Each non-empty field after the name is preceded by three spaces. For example, name "Анна",
    // phone "" and e-mail "a@b" give "Анна   a@b".
    QString text = c.name;
    for (const QString* field : { &c.phone, &c.email }) {
        if (!field->isEmpty())
            text += QStringLiteral("   ") + *field;
    }
    return text;
}

} // namespace

PhoneBookFeature::PhoneBookFeature() = default;

PhoneBookFeature::~PhoneBookFeature()
{
    // Registrations go first, so no command, tick or search callback can reach the page or the
    // window while they are deleted.
    m_regs.clear();
    // The QPointer is null once Qt has destroyed the widget through its parent, and deleting null
    // does nothing.
    delete m_search.data();
    delete m_tab.data();
}

void PhoneBookFeature::create(FeatureHost& host)
{
    m_host = &host;
    AppContext& ctx = host.context();
    // Nothing is built here; the host runs buildTab() when it needs the page.
    host.buildTabLater(TabPhoneBook, [this] { buildTab(); });

    m_regs << host.bindCommand(QStringLiteral("ContactFind"), [this, &host] {
        host.showTab(TabPhoneBook);
        // searchWindow() builds the page first if needed, because TForm5 is created together with
        // it.
        searchWindow()->find();
    });
    m_regs << host.bindCommand(QStringLiteral("ContactSearch"), [this, &host] {
        host.showTab(TabPhoneBook);
        searchWindow()->searchAgain();
    });
    // The submenus bring the phone book forward as they open; their items
    // do the work.
    for (const char* path : { "&Тел. Книга|Сохранить как...", "&Тел. Книга|Дополнительно" }) {
        // A submenu the host does not find is skipped.
        if (QMenu* menu = host.submenu(QString::fromUtf8(path)))
            QObject::connect(menu, &QMenu::aboutToShow, menu, [&host] { host.showTab(TabPhoneBook); });
    }
    m_regs << host.bindCommand(QStringLiteral("ContactsAsHtml"), [this] { tab()->exportHtml(); });
    m_regs << host.bindCommand(QStringLiteral("ContactsImport"), [this] { tab()->importContacts(); });
    // VCardActions gets tab() as a callback, so its first use builds the page if it is not there
    // yet.
    m_vcard = std::make_unique<VCardActions>(ctx, [this] { return tab(); });
    m_regs << m_vcard->registerTag();
    m_regs << host.bindCommand(QStringLiteral("ContactsAsVCard"), [this] { m_vcard->exportFile(); });
    m_regs << host.bindCommand(QStringLiteral("ContactsImportVCard"), [this] { m_vcard->importFile(); });
    m_regs << ctx.confirm.actions().add(QStringLiteral("delT"), [this] { tab()->DelT(); });
    m_regs << host.capabilities().restorable.offer(QStringLiteral("saves/telefon.sav"),
        { [](const QString& path) {
             // The candidate file is counted by loading it into a throwaway store. An unreadable
             // file gives -1, and a missing one gives 0 because the copy stays empty. The second
             // callback re-reads the live book, but only if the page is built.
             ContactStore copy;
             return copy.load(path) == ContactStore::LoadResult::Failed ? qsizetype(-1) : copy.size();
         },
            [this] {
                if (m_tab)
                    m_tab->loadStore();
            } });
    m_regs << ctx.tick.add(MainTick::At::EveryTick, 40, [this] {
        // Until buildTab() runs, m_search is null and this tick step does nothing.
        if (m_search)
            m_search->tick();
    });
    // The contacts for the search over everything, once the list is in; a
    // contact in the open editor as it stands there, ahead of the others
    // (the stored one it changes is not searched).
    SearchSources::Source source;
    source.name = QStringLiteral("Телефонная книга");
    // The stamper is held by a shared pointer, so every copy of this callback uses the same one
    // from call to call.
    source.snapshot = [this, stamper = std::make_shared<ContentStamper<QStringList>>()] {
        QList<SearchChunk> chunks;
        if (!m_tab || !m_tab->isLoaded())
            return chunks;
        const QString group = QStringLiteral("Телефонная книга");
        const std::optional<Contact> edited = m_tab->editedContact();
        // An editor whose three fields are empty adds no chunk. In Adding mode, fields still
        // showing their hints count as empty, as editedContact() clears them.
        if (edited && !(edited->name.isEmpty() && edited->phone.isEmpty() && edited->email.isEmpty())) {
            SearchChunk chunk;
            chunk.group = group;
            chunk.key = kEditorKey;
            chunk.lines = QStringList { shownContact(*edited) };
            chunks << chunk;
        }
        SearchChunk chunk;
        chunk.group = group;
        const QStringList& lines = m_tab->store().lines();
        chunk.stamp = stamper->stamp(lines);
        // While a contact is edited, its stored line is left out, so only the editor's version is
        // searched.
        if (m_tab->mode() == PhoneBookTab::Mode::Editing)
            chunk.skipped = m_tab->selectedIndex();
        // The lines are captured by value. Splitting them waits until load() is called, and later
        // changes to the store do not affect this chunk.
        chunk.load = [lines] {
            QStringList shown;
            shown.reserve(lines.size());
            for (const QString& line : lines)
                shown << shownContact(SplitContact(line));
            return shown;
        };
        chunks << chunk;
        return chunks;
    };
    source.open = [this, &host](const QString& key, qsizetype line) {
        host.bringForward();
        host.showTab(TabPhoneBook);
        PhoneBookTab* t = tab();
        if (!t)
            return;
        // While a contact is edited the names list is locked: the editor
        // comes forward, whichever row was opened.
        if (t->editedContact()) {
            t->Edit4->setFocus();
            return;
        }
        // The editor chunk has no row to select. A line past the end, left over from a store that
        // has since shrunk, is ignored.
        if (key == kEditorKey || line >= t->store().size())
            return;
        t->selectContact(line);
        // showContact() reads the selected row, so the selection must be set first.
        t->showContact();
        t->ListBox2->setFocus();
    };
    m_regs << host.capabilities().search.offer(std::move(source));
}

void PhoneBookFeature::buildTab()
{
    QWidget* sheet = m_host->tabSheet(TabPhoneBook);
    m_tab = new PhoneBookTab(m_host->context(), sheet);
    auto* box = new QVBoxLayout(sheet);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_tab);
    // TForm5 is parented to the main window rather than the page. It is a top-level window that
    // find() centres on the main window.
    m_search = new TForm5(*m_tab, m_host->mainWindow());
    PhoneBookTab* tab = m_tab;
    FeatureHost* host = m_host;
    TForm5* search = m_search;
    // themeSource is read on each showing, through showEvent().
    search->themeSource = [host] { return host->themeColors(); };
    QObject::connect(&host->options(), &LiveOptions::themeApplied, search, [search] {
        // A hidden window is not repainted now; it takes the current theme the next time it is
        // shown.
        if (search->isVisible())
            search->applyTheme();
    });
    QObject::connect(tab, &PhoneBookTab::showTabRequested, tab, [host] { host->showTab(TabPhoneBook); });
    QObject::connect(tab, &PhoneBookTab::settingsRequested, tab,
        [host] { host->capabilities().views.requestFontPanel(QStringLiteral("Tel")); });
    // The display file's highlight colours the contact's fields.
    m_regs << host->capabilities().views.addLookTarget(QStringLiteral("Tel"),
        { [tab] { return widgetLook(tab->ListBox2, fromQColor(tab->ListBox3->palette().color(QPalette::Base))); },
            [tab](const ListLook& l) {
                setWidgetLook(tab->ListBox2, l);
                // The look's highlight also colours the four detail fields, not just the names
                // list.
                for (QWidget* w : std::initializer_list<QWidget*> { tab->Edit1, tab->Edit2, tab->Edit3, tab->ListBox3 })
                    setWidgetBackground(w, l.highlight);
            } });
    // The book's file as other programs change it.
    WatchedFiles& files = host->capabilities().files;
    const QString path = tab->storePath();
    // The watcher is told the page is busy while adding or editing. It is also given a way to
    // write the store to a copy and a way to re-read the book from the file.
    m_regs << files.watch({ path,
        [tab] { return tab->mode() == PhoneBookTab::Mode::Adding || tab->mode() == PhoneBookTab::Mode::Editing; },
        [tab](const QString& copy, QString* error) { return tab->store().save(copy, error); },
        [tab] { tab->reloadStore(); }, true });
    // saveStore() asks the watcher first and skips the write when this returns false.
    tab->beforeSave = [&files, path] { return files.checkBeforeSave(path); };
    // If start() ran before the page was built, the book is read now; otherwise start() reads it
    // later.
    if (m_started)
        m_tab->loadStore();
}

void PhoneBookFeature::start()
{
    m_started = true;
    if (m_tab)
        m_tab->loadStore();
}

void PhoneBookFeature::saveBeforeExit(std::function<void(bool)> done)
{
    if (!m_tab) {
        done(true);
        return;
    }
    // done is passed on to the writer, which gets it once any pending write has ended.
    m_tab->writer().whenWritten(std::move(done));
}

void PhoneBookFeature::saveOnExit()
{
    // The event loop has stopped: a write that runs or waits ends here.
    if (m_tab)
        m_tab->writer().finishNow();
}

PhoneBookTab* PhoneBookFeature::tab() const
{
    // Before create(), m_host is null and the result is null. Otherwise the host is asked to build
    // the tab now, and m_tab may still be null if that does not happen.
    if (!m_tab && m_host)
        m_host->buildTabNow(TabPhoneBook);
    return m_tab;
}

TForm5* PhoneBookFeature::searchWindow() const
{
    // Called for its side effect: building the page also creates m_search.
    tab();
    return m_search;
}
