#include "notepad/notepadfeature.h"
#include "notepad/notepadstore.h"

#include "shared/looks.h"

#include "app/appcontext.h"
#include "app/capabilities.h"
#include "app/confirmbox.h"
#include "app/maintick.h"
#include "core/option.h"
#include "notepad/notepadtab.h"
#include "shared/notepadoptions.h"
#include "shared/reminderlauncher.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <memory>
#include <optional>

NotepadFeature::~NotepadFeature()
{
    m_regs.clear();
    delete m_tab.data();
}

void NotepadFeature::create(FeatureHost& host)
{
    m_host = &host;
    AppContext& ctx = host.context();
    QWidget* sheet = host.tabSheet(TabNotepad);
    m_tab = new NotepadTab(ctx, sheet);
    auto* box = new QVBoxLayout(sheet);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_tab);
    NotepadTab* tab = m_tab;
    QObject::connect(tab, &NotepadTab::showTabRequested, tab, [&host] { host.showTab(Feature::TabNotepad); });
    QObject::connect(tab, &NotepadTab::settingsRequested, tab,
        [&host] { host.capabilities().views.requestFontPanel(QStringLiteral("Blok")); });
    // The settings window's page "Блокнот".
    tab->timeFormat = [&host] { return host.options().timeFormat(); };
    QObject::connect(&host.options(), &LiveOptions::textViewChanged, tab, [tab](bool wrap, bool ticker, int ms) {
        tab->setWordWrap(wrap);
        tab->setTickerVisible(ticker);
        tab->setTickerInterval(ms);
    });
    m_regs << host.capabilities().views.addLookTarget(QStringLiteral("Blok"),
        { [tab] { return widgetLook(tab->Memo1); }, [tab](const ListLook& l) { setWidgetLook(tab->Memo1, l); } });
    // The current editor: others insert into the page and take its look.
    m_regs << host.capabilities().editor.offer({ [tab, &host](const QString& text) {
                                                    host.showTab(Feature::TabNotepad);
                                                    QTextCursor c = tab->Memo1->textCursor();
                                                    c.insertText(text);
                                                    tab->Memo1->setTextCursor(c);
                                                },
        [tab]() -> QWidget* { return tab->Memo1; } });
    offerSearch(host);
    // The notepad file as other programs change it (a synchronised folder).
    WatchedFiles& files = host.capabilities().files;
    const QString book = tab->session().path();
    m_regs << files.watch({ book, [tab] { return tab->isModified(); },
        [tab](const QString& copy, QString* error) { return tab->writeUserVersion(copy, error); },
        [tab] { tab->reloadStore(); } });
    tab->beforeSave = [&files, book] { return files.checkBeforeSave(book); };
    // The export submenus only bring the notepad forward as they open; their
    // items do the work.
    for (const char* path : { "&Блокнот|Сохранить открытую страницу как...", "&Блокнот|Сохранить всё как..." }) {
        if (QMenu* menu = host.submenu(QString::fromUtf8(path)))
            QObject::connect(menu, &QMenu::aboutToShow, tab, [&host] { host.showTab(Feature::TabNotepad); });
    }

    const std::pair<const char*, void (NotepadTab::*)()> commands[] = {
        { "OpenPage", &NotepadTab::openPageList },
        { "NewPage", &NotepadTab::newPage },
        { "SavePage", &NotepadTab::savePage },
        { "InsertDateTime", &NotepadTab::insertDateTime },
        { "AddTextFromFile", &NotepadTab::addTextFromFile },
        { "PageAsText", &NotepadTab::exportPageAsText },
        { "PageAsHtml", &NotepadTab::exportPageAsHtml },
        { "AllAsHtml", &NotepadTab::exportAllAsHtml },
        { "AllAsHtmlScript", &NotepadTab::exportAllAsHtmlScript },
    };
    for (const auto& [name, slot] : commands)
        m_regs << host.bindCommand(QLatin1String(name), [tab, slot = slot] { (tab->*slot)(); });
    // "Создать листочек": the open page on the desktop.
    m_regs << host.bindCommand(
        QStringLiteral("N61"), [tab, &ctx] { startReminderNote(ctx.paths, ctx.desktop, tab->pageLines()); });

    ConfirmActions& actions = ctx.confirm.actions();
    m_regs << actions.add(
        QStringLiteral("block"), [tab] { tab->save(); }, [tab] { tab->markNotModified(); });
    m_regs << actions.add(QStringLiteral("blockNew"), [tab] { tab->createPage(); });
    m_regs << host.capabilities().restorable.offer(QStringLiteral("saves/blocknot.sav"),
        { [](const QString& path) {
             NotepadStore copy;
             return copy.load(path) ? copy.pageCount() : qsizetype(-1);
         },
            [tab] {
                // The open page again, or the first one when the file has
                // no such page.
                const QString page = tab->openPageName();
                tab->loadStore();
                tab->OpenBookStr(page);
            } });
    m_regs << actions.add(QStringLiteral("delbStr"), [tab] { tab->deletePageConfirmed(); });
    m_regs << actions.add(QStringLiteral("blocZam"), [tab] { tab->replaceExport(); });
    // The ten-minute save: at minutes ending in 0, after the clock faces.
    m_regs << ctx.tick.add(MainTick::At::NewMinute, 20, [tab, &ctx] {
        if (ctx.tick.lastMinute().endsWith(QLatin1Char('0')) && kSave10.read(ctx.settings))
            tab->save();
    });
}

void NotepadFeature::offerSearch(FeatureHost& host)
{
    NotepadTab* tab = m_tab;
    // The open page's text as it stands in the editor while it holds unsaved
    // edits (else the store has it), taken again only after an edit: a long
    // page is not copied out at every keystroke. Its stamp lets the search
    // keep it folded until the next edit, as it keeps the stored pages.
    struct OpenText
    {
        QString text;
        quint64 stamp = 0;
    };
    auto openText = std::make_shared<std::optional<OpenText>>();
    QObject::connect(tab->Memo1->document(), &QTextDocument::contentsChanged, tab, [openText] { openText->reset(); });
    SearchSources::Source source;
    source.name = QStringLiteral("Блокнот");
    source.snapshot = [tab, openText] {
        QList<SearchChunk> chunks;
        const auto store = std::make_shared<const NotepadStore>(tab->store());
        // A file another program rewrote in place reads as empty pages,
        // whatever was kept of them.
        const bool stamped = !store->changedOnDisk();
        const QString open = tab->openPageName();
        bool openSeen = false;
        for (qsizetype p = 0; p < store->pageCount(); ++p) {
            SearchChunk chunk;
            chunk.key = store->pageName(p);
            chunk.group = QStringLiteral("Блокнот: ") + (chunk.key.isEmpty() ? QStringLiteral("Главная") : chunk.key);
            chunk.numbered = true;
            if (!openSeen && chunk.key == open && (tab->isModified() || tab->saveEnabled())) {
                // Unsaved edits are searched as they stand.
                openSeen = true;
                if (!openText->has_value())
                    *openText = OpenText { tab->Memo1->toPlainText(), newContentStamp() };
                chunk.load = [text = (*openText)->text] {
                    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
                };
                chunk.stamp = (*openText)->stamp;
            } else {
                chunk.load = [store, p] { return store->pageLines(p); };
                chunk.stamp = stamped ? store->pageStamp(p) : 0;
            }
            chunks << chunk;
        }
        return chunks;
    };
    source.open = [tab, &host](const QString& page, qsizetype line) {
        host.bringForward();
        host.showTab(Feature::TabNotepad);
        if (page != tab->openPageName())
            tab->openPage(page);
        const QTextBlock block = tab->Memo1->document()->findBlockByNumber(int(line));
        if (block.isValid()) {
            QTextCursor c(block);
            tab->Memo1->setTextCursor(c);
            tab->Memo1->centerCursor();
        }
        tab->Memo1->setFocus();
    };
    m_regs << host.capabilities().search.offer(std::move(source));
}

void NotepadFeature::start()
{
    m_tab->loadStore();
}

void NotepadFeature::started()
{
    m_tab->openStartPage();
}

bool NotepadFeature::hasUnsavedChanges() const
{
    return m_tab && m_tab->isModified();
}

void NotepadFeature::saveBeforeExit(std::function<void(bool)> done)
{
    if (!m_tab) {
        done(true);
        return;
    }
    // A save that runs (Ctrl+S, the ten-minute save) ends first: its result
    // decides whether anything is left to ask about.
    m_tab->whenSaved([this, tab = m_tab, done = std::move(done)]() mutable {
        if (!tab) {
            done(true);
            return;
        }
        if (!hasUnsavedChanges()) {
            done(true);
            return;
        }
        m_host->showTab(TabNotepad);
        m_host->context().confirm.askQuestion(QStringLiteral("Текст в блокноте был изменен.\n\rСохранить изменения?"),
            QStringLiteral("block"), TForm6::Picture::Question, QString(), [tab, done = std::move(done)] {
                if (!tab) {
                    done(false);
                    return;
                }
                // "Да" started the save, "Нет" marked the text as not
                // modified. Once the save has ended, text that is still
                // modified could not be saved, and the program must not end.
                tab->whenSaved([tab, done] {
                    if (!tab || tab->isModified()) {
                        done(false);
                        return;
                    }
                    // The exit question that may follow leaves "Сохранить" disabled.
                    tab->setSaveEnabled(false);
                    done(true);
                });
            });
    });
}

NotepadTab* NotepadFeature::tab() const
{
    return m_tab;
}
