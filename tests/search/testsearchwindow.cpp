// The window "Найти везде" inside the real main window: the command shows
// it, typing finds the lines of the notepad's pages (the open page's unsaved
// edits included), the phone book, the notes, the reminders, the clipboard
// history and the cached feeds, and Enter opens the record where it lives.
#include "app/capabilities.h"
#include "app/featurelist.h"
#include "app/mainwindow.h"
#include "app/pagecontrol.h"
#include "calendar/calendartab.h"
#include "clipboard/clipboardwindow.h"
#include "common/appsession.h"
#include "common/testhost.h"
#include "notepad/notepadtab.h"
#include "notes/notestab.h"
#include "phonebook/phonebooktab.h"
#include "reminders/reminderstab.h"
#include "rss/rssdownload.h"
#include "rss/rsswindow.h"
#include "search/searchfeature.h"
#include "search/searchwindow.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QThreadPool>
#include <QTreeWidget>

namespace {

// Fixture that writes the save files first, so the main window reads them when it loads, then
// builds the whole window; each test makes its own Rig, so no state carries over between tests.
struct Rig : AppSession
{
    // Members are destroyed before the AppSession base, so the window goes before the session it
    // was built from.
    std::unique_ptr<TForm1> form;

    Rig()
    {
        // Lines before the first $title= line form the page shown as "Блокнот: Главная"; each
        // $title= line starts a page, and results count its lines from 1. Worked: Звери holds кот,
        // пёс, жираф…, so the жираф line is "строка 3".
        writeTextLines(file(QStringLiteral("saves/blocknot.sav")),
            { "первая страница", "$title=Звери", "кот", "пёс", "жираф и <b>слон</b>", "$title=Птицы", "ворона" });
        // Петров is contact index 1 and Сидоров index 2, which the opening and editing tests rely
        // on; search rows show a name and its number, as in "Петров   222".
        writeTextLines(file(QStringLiteral("saves/telefon.sav")),
            { "Иванов%&111&%ivanov@example.org%&0", "Петров%&222&%%&3", "Сидоров%&333&%%&0" });
        // A note's whole line, its bracketed time included, is what the search shows and matches.
        writeTextLines(file(QStringLiteral("saves/zametki.sav")),
            { "Купить хлеба       <05.03.2005 9:05:07>", "Позвонить Петрову       <05.03.2005 9:06:00>" });
        // Each day is a "day month" line, its text lines, then the &END&; line; with the clock
        // below, "17 12" is shown as "Календарь: 17 декабря 2026".
        writeTextLines(file(QStringLiteral("saves/prazdnik.sav")),
            { "08 03", "Весна", "&END&;", "17 12", "день рождения Пети", "&END&;" });
        // The clock is set before the settings load and the window is built, so both see 1
        // December 2026.
        clock.set(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        settings.load();
        form = std::make_unique<TForm1>(ctx, makeFeatures());
        // Passing the current flags keeps confirm a separate window; QWidget::setParent with only
        // a parent resets the window flags.
        confirm->setParent(form.get(), confirm->windowFlags());
        form->load();
        form->setFormsReady();
    }
    // findChild returns the first match or nullptr, and some tabs finish loading later, so tests
    // poll with QTRY before using them.
    NotepadTab* notepad() const { return form->findChild<NotepadTab*>(); }
    PhoneBookTab* phoneBook() const { return form->findChild<PhoneBookTab*>(); }
    NotesTab* notes() const { return form->findChild<NotesTab*>(); }

    // Returns nullptr if the SearchAll command is missing or disabled; otherwise triggers it and
    // finds the window, which madeOnFirstUse shows is created only by this first trigger.
    SearchWindow* openSearch()
    {
        QAction* command = form->command(QStringLiteral("SearchAll"));
        if (!command || !command->isEnabled())
            return nullptr;
        command->trigger();
        return form->findChild<SearchWindow*>();
    }
    // Types `text` and waits for its results.
    static bool search(SearchWindow* w, const QString& text)
    {
        // The spy exists before the text changes, so results shown during setText are counted;
        // otherwise it waits up to five seconds for an asynchronous search.
        QSignalSpy shown(w, &SearchWindow::resultsShown);
        w->SearchText->setText(text);
        return shown.count() > 0 || shown.wait(5000);
    }
    // Flattens the tree: each heading, then each child as two spaces, column 0, "|" and column 1.
    // Example: "  жираф и <b>слон</b>|строка 3"; a source with no location in column 1 leaves a
    // trailing "|".
    static QStringList rows(SearchWindow* w)
    {
        QStringList out;
        for (int i = 0; i < w->SearchResults->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* heading = w->SearchResults->topLevelItem(i);
            out << heading->text(0);
            for (int k = 0; k < heading->childCount(); ++k)
                out << QStringLiteral("  ") + heading->child(k)->text(0) + QStringLiteral("|")
                        + heading->child(k)->text(1);
        }
        return out;
    }
};

} // namespace

class TestSearchWindow : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls cleanup after every test function, so each one starts with
    // TForm6::clearNextAnswers applied.
    void cleanup() { TForm6::clearNextAnswers(); }

    void madeOnFirstUse()
    {
        Rig rig;
        // No SearchWindow exists after load; it appears only once the command runs.
        QVERIFY(!rig.form->findChild<SearchWindow*>());
        QAction* command = rig.form->command(QStringLiteral("SearchAll"));
        QVERIFY(command);
        QCOMPARE(command->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F")));
        SearchWindow* w = rig.openSearch();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Найти везде"));
    }

    void groupsBySource()
    {
        Rig rig;
        // The phone book may finish loading after the window does; polling keeps its rows from
        // being missing in the results.
        QTRY_VERIFY(rig.phoneBook() && rig.phoneBook()->isLoaded());
        SearchWindow* w = rig.openSearch();
        QVERIFY(w);
        // Lower-case "петр" matches "Петров" and "Петрову", so matching ignores case; groups come
        // in source order, phone book before notes.
        QVERIFY(Rig::search(w, QStringLiteral("петр")));
        const QStringList expected { "Телефонная книга", "  Петров   222|", "Заметки",
            "  Позвонить Петрову       <05.03.2005 9:06:00>|" };
        QCOMPARE(Rig::rows(w), expected);
        // The count is of found lines, not groups: two groups with one line each give 2.
        QCOMPARE(w->SearchState->text(), QStringLiteral("Найдено: 2"));

        // Markup in a found line is shown as its characters.
        QVERIFY(Rig::search(w, QStringLiteral("<b>")));
        // The query "<b>" matches the tags literally and the row keeps them as text.
        QCOMPARE(Rig::rows(w), QStringList({ "Блокнот: Звери", "  жираф и <b>слон</b>|строка 3" }));

        QVERIFY(Rig::search(w, QStringLiteral("ничего такого")));
        // No match leaves no headings at all, not empty groups.
        QCOMPARE(w->SearchResults->topLevelItemCount(), 0);
        QCOMPARE(w->SearchState->text(), QStringLiteral("Ничего не найдено"));
    }

    void unsavedEditsAreSearched()
    {
        Rig rig;
        NotepadTab* notepad = rig.notepad();
        QVERIFY(notepad);
        // An empty name is the page that results head "Блокнот: Главная".
        QCOMPARE(notepad->openPageName(), QString());
        SearchWindow* w = rig.openSearch();
        QVERIFY(Rig::search(w, QStringLiteral("первая")));
        QCOMPARE(Rig::rows(w), QStringList({ "Блокнот: Главная", "  первая страница|строка 1" }));
        // Typed, not saved: found as it stands, the old text no more.
        QTextCursor edit(notepad->Memo1->document());
        edit.select(QTextCursor::Document);
        edit.insertText(QStringLiteral("вторая строка\nещё одна строка"));
        QVERIFY(Rig::search(w, QStringLiteral("строка")));
        QCOMPARE(Rig::rows(w),
            QStringList({ "Блокнот: Главная", "  вторая строка|строка 1", "  ещё одна строка|строка 2" }));
        QVERIFY(Rig::search(w, QStringLiteral("первая")));
        // The stored first line is no longer found once the editor holds other text.
        QCOMPARE(w->SearchResults->topLevelItemCount(), 0);
    }

    // On the stand-in host, with a source of the test's own: a text typed
    // while the search of the previous one still runs shows only its own
    // results, and a row of a source that went away opens nothing.
    void newestTextWinsAndGoneSourceOpensNothing()
    {
        // The held search keeps one worker; the next needs another.
        if (QThreadPool::globalInstance()->maxThreadCount() < 2)
            QThreadPool::globalInstance()->setMaxThreadCount(2);
        TestHost host;
        SearchFeature* feature = host.add(std::make_unique<SearchFeature>());
        // A semaphore starts at zero, so the first load blocks until release.
        auto gate = std::make_shared<QSemaphore>();
        // Counted by reference: the first snapshot returns a chunk whose lines load lazily and
        // block; every later snapshot returns ready lines.
        int snapshots = 0;
        QStringList opened;
        SearchSources::Source source;
        source.name = QStringLiteral("Проба");
        source.snapshot = [&snapshots, gate] {
            SearchChunk chunk;
            chunk.group = QStringLiteral("Проба");
            chunk.key = QStringLiteral("k");
            if (++snapshots == 1)
                chunk.load = [gate] {
                    gate->acquire(); // held until the next text is typed
                    return QStringList { "альфа" };
                };
            else
                chunk.lines = QStringList { "альфа", "альфа бета" };
            return QList<SearchChunk> { chunk };
        };
        // Records the key and the line index it is given; "альфа бета" is index 1 of the ready
        // lines, so opening it records "k1".
        source.open = [&opened](const QString& key, qsizetype line) { opened << key + QString::number(line); };
        // The Registration converts to true while the source is offered, and a second offer under
        // the same name is refused.
        Registration offered = host.capabilities().search.offer(source);
        QVERIFY(offered);
        QVERIFY(!host.capabilities().search.offer(source)); // one source a name

        host.actions.value(QStringLiteral("SearchAll"))->trigger();
        SearchWindow* w = feature->window();
        QVERIFY(w->isVisible());
        QSignalSpy shown(w, &SearchWindow::resultsShown);
        w->SearchText->setText(QStringLiteral("альфа"));
        // Typed at once after "альфа", while that search is still held on the gate; words match in
        // any order, so only "альфа бета" fits.
        w->SearchText->setText(QStringLiteral("бета альфа"));
        QVERIFY(shown.count() > 0 || shown.wait(5000));
        // Released only after the second text's results are shown; the checks below require that
        // the first search's late result changed nothing.
        gate->release();
        QCOMPARE(Rig::rows(w), QStringList({ "Проба", "  альфа бета|" }));
        // A single emission: the held search's results never reached the window.
        QCOMPARE(shown.count(), 1);

        QTest::keyClick(w->SearchText, Qt::Key_Return);
        QCOMPARE(opened, QStringList { "k1" });
        // Withdraws the source; openItem on its row then returns false and open is not called
        // again.
        offered.reset();
        QVERIFY(!w->openItem(w->SearchResults->currentItem()));
        QCOMPARE(opened, QStringList { "k1" });
    }

    // tab is the page control index: 0 notepad, 1 phone book, 3 notes, 5 calendar. For the
    // calendar row, page holds the expected heading, and row is unused.
    void opensTheRecord_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("row");
        // Expects the Звери page opened with the cursor on block 2, the third line, counted from 0
        // unlike the "строка" column.
        QTest::newRow("notepad: another page, scrolled to the line") << ";bhfa" << 0 << "Звери" << 2;
        QTest::newRow("notepad: a later page") << "ворона" << 0 << "Птицы" << 0;
        QTest::newRow("phone book: the contact selected") << "сидоров" << 1 << "" << 2;
        QTest::newRow("notes: the note selected") << "хлеб" << 3 << "" << 0;
        QTest::newRow("calendar: the day chosen") << "рождения" << 5 << "Календарь: 17 декабря 2026" << 0;
    }
    void opensTheRecord()
    {
        QFETCH(QString, query);
        QFETCH(int, tab);
        QFETCH(QString, page);
        QFETCH(int, row);
        Rig rig;
        QTRY_VERIFY(rig.phoneBook() && rig.phoneBook()->isLoaded());
        SearchWindow* w = rig.openSearch();
        QVERIFY(Rig::search(w, query));
        // The first result is made current without a click, so Enter has a row to open.
        QVERIFY(w->SearchResults->currentItem());
        QTest::keyClick(w->SearchText, Qt::Key_Return);
        QCOMPARE(rig.form->PageControl1->currentWidget(), rig.form->tabSheet(tab));
        switch (tab) {
        case 0:
            QCOMPARE(rig.notepad()->openPageName(), page);
            // blockNumber counts from 0, so Птицы's first line is 0.
            QCOMPARE(rig.notepad()->Memo1->textCursor().blockNumber(), row);
            break;
        case 1:
            QCOMPARE(rig.phoneBook()->ListBox2->currentRow(), row);
            QCOMPARE(rig.phoneBook()->Edit1->text(), QStringLiteral("Сидоров"));
            break;
        case 3:
            QCOMPARE(rig.notes()->ListBox4->currentRow(), row);
            break;
        case 5:
            QCOMPARE(w->SearchResults->topLevelItem(0)->text(0), page);
            // The heading's date and the selected day must match the stored "17 12" in the clock's
            // year.
            QCOMPARE(rig.form->MonthCalendar1->selectedDate(), QDate(2026, 12, 17));
            break;
        default:
            QFAIL("no such tab");
        }
    }

    // A reminder's row selects it on its tab; a row of the clipboard history
    // shows the history with the entry chosen and in full.
    void opensAReminderAndAClipboardEntry()
    {
        Rig rig;
        // Written after the window loaded, hence the explicit loadList and polling for both
        // entries.
        writeTextLines(rig.file(QStringLiteral("saves/Napomnit.sav")),
            { "18.12", "7:00", "зарядка", "&END&;", "19.12", "8:00", "полить цветы", "&END&;" });
        auto* reminders = rig.form->findChild<RemindersTab*>();
        QVERIFY(reminders);
        reminders->loadList();
        QTRY_VERIFY(reminders->isLoaded() && reminders->ListBox7->count() == 2);
        auto* history = rig.form->findChild<TForm9*>();
        QVERIFY(history);
        // Forced on so each monitorStep records the fake clipboard's text into the history.
        history->monitoringOn = [] { return true; };
        // Each copy gets its own step, making two entries; the second spans two lines with CRLF.
        for (const QString& copied : { QStringLiteral("морковь и капуста"), QStringLiteral("кот\r\nв сапогах") }) {
            rig.desktop.systemClipboardFake.copy(copied);
            history->monitorStep();
        }
        QCOMPARE(history->ListBox_Buf->count(), 2);
        SearchWindow* w = rig.openSearch();

        QVERIFY(Rig::search(w, QStringLiteral("цветы")));
        QCOMPARE(w->SearchResults->topLevelItem(0)->text(0), QStringLiteral("Напоминания"));
        QTest::keyClick(w->SearchText, Qt::Key_Return);
        // Index 4 is the reminders tab.
        QCOMPARE(rig.form->PageControl1->currentWidget(), rig.form->tabSheet(4));
        QVERIFY(reminders->ListBox7->currentItem());
        QVERIFY(reminders->ListBox7->currentItem()->text().contains(QStringLiteral("полить цветы")));

        // The older entry, second in the list; its second line found.
        QVERIFY(Rig::search(w, QStringLiteral("капуст")));
        // The older entry sits second in the history list, row 1.
        QCOMPARE(Rig::rows(w), QStringList({ "Буфер обмена", "  морковь и капуста|" }));
        QVERIFY(Rig::search(w, QStringLiteral("сапог")));
        // Only the matching line of the two-line entry is shown.
        QCOMPARE(Rig::rows(w), QStringList({ "Буфер обмена", "  в сапогах|" }));
        QVERIFY(Rig::search(w, QStringLiteral("капуст")));
        QTest::keyClick(w->SearchText, Qt::Key_Return);
        QVERIFY(history->isVisible());
        QCOMPARE(history->ListBox_Buf->currentRow(), 1);
        // Opening shows the chosen entry's whole text in Memo_buf.
        QCOMPARE(history->Memo_buf->toPlainText(), QStringLiteral("морковь и капуста"));
    }

    // A cached feed's item is found by its title (cleaned by the user's
    // pairs, as the window shows it) or by the text of its description (its
    // markup not shown), and its row opens the RSS window on that channel
    // with that item chosen. The window is not built before: the channels
    // and the pairs come from their files.
    void opensTheFeedItem()
    {
        Rig rig;
        const QString url = QStringLiteral("http://example.org/feed.xml");
        // The channel list gives a group line, then the feed URL indented with a tab.
        QVERIFY(writeTextLines(rig.file(QStringLiteral("saves/rss_list.ini")), { "Новости", "\t" + url }));
        // Read as pairs of find and replace: both CDATA markers are removed and "новость" becomes
        // "весть", which is why titles are found and shown as "Вторая весть".
        QVERIFY(writeTextLines(
            rig.file(QStringLiteral("saves/delstr.ini")), { "<![CDATA[", "", "]]>", "", "новость", "весть" }));
        // The cache file's path derives from the data folder and the URL; its folder is made
        // before writing.
        const QString cache = rssCachePath(rig.paths.dataDir(), url);
        QVERIFY(QDir().mkpath(QFileInfo(cache).path()));
        QVERIFY(saveTextFile(cache,
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<rss version=\"2.0\"><channel>\r\n"
            "<title>Пример</title><link>http://example.org/</link>\r\n"
            "<item><title>Первая новость</title><description>ничего</description></item>\r\n"
            "<item><title>Вторая новость</title><link>http://example.org/2</link>\r\n"
            "<description><![CDATA[<p>Жёлтый <b>слон</b></p>]]></description></item>\r\n"
            "</channel></rss>\r\n"));
        SearchWindow* w = rig.openSearch();
        QVERIFY(Rig::search(w, QStringLiteral("вторая")));
        // Feed groups are headed by the URL, not the channel title.
        QCOMPARE(Rig::rows(w), QStringList({ "RSS: " + url, "  Вторая весть|" }));
        // "желтый" matches "Жёлтый", so е and ё count the same, and the description's tags are
        // removed before matching.
        QVERIFY(Rig::search(w, QStringLiteral("желтый слон")));
        QCOMPARE(Rig::rows(w), QStringList({ "RSS: " + url, "  Жёлтый слон|" }));

        QTest::keyClick(w->SearchText, Qt::Key_Return);
        TFRSS* rss = nullptr;
        // The RSS window is a top-level widget, not a child of the main window, so it is looked
        // for among all top-level widgets.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* candidate = qobject_cast<TFRSS*>(top))
                rss = candidate;
        QVERIFY(rss);
        QVERIFY(rss->isVisible());
        // Items appear after opening, so the count and the title are polled.
        QTRY_COMPARE(rss->LB_Items->count(), 2);
        QCOMPARE(rss->Rss_Url, url);
        QCOMPARE(rss->Tree_Channel->currentItem()->text(0), url);
        // Row 1 is the second item, the one whose row was opened.
        QCOMPARE(rss->LB_Items->currentRow(), 1);
        QTRY_COMPARE(rss->Title_Item->text(), QStringLiteral("Вторая весть"));
        QCOMPARE(rss->Item_Link, QStringLiteral("http://example.org/2"));

        // A feed written anew is searched as it is now.
        QVERIFY(saveTextFile(cache,
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<rss version=\"2.0\"><channel>\r\n"
            "<item><title>Третья новость</title><description>Жёлтый слон ушёл</description></item>\r\n"
            "</channel></rss>\r\n"));
        // The words are in a different order from the text, and still match.
        QVERIFY(Rig::search(w, QStringLiteral("ушел слон")));
        QCOMPARE(Rig::rows(w), QStringList({ "RSS: " + url, "  Жёлтый слон ушёл|" }));
    }

    // A contact in the open editor is found as it stands, in place of the
    // stored one; its row brings the editor forward with the edit kept. A
    // new contact is found by what was typed, not by the fields' hints.
    void editedContactIsSearched()
    {
        Rig rig;
        PhoneBookTab* book = rig.phoneBook();
        QTRY_VERIFY(book && book->isLoaded());
        SearchWindow* w = rig.openSearch();
        // Contact 1 is Петров; the editor is opened on it before the fields change.
        book->selectContact(1);
        book->showContact();
        book->editPress();
        QCOMPARE(book->mode(), PhoneBookTab::Mode::Editing);
        book->Edit4->setText(QStringLiteral("Петровский"));
        book->Edit5->setText(QStringLiteral("555"));
        // The edited name and number replace the stored contact in the results; the note still
        // matches by its own text.
        QVERIFY(Rig::search(w, QStringLiteral("петров")));
        QCOMPARE(Rig::rows(w),
            QStringList({ "Телефонная книга", "  Петровский   555|", "Заметки",
                "  Позвонить Петрову       <05.03.2005 9:06:00>|" }));
        QVERIFY(Rig::search(w, QStringLiteral("222")));
        // The stored number 222 is no longer found while the edit is open.
        QCOMPARE(w->SearchResults->topLevelItemCount(), 0);

        QVERIFY(Rig::search(w, QStringLiteral("555")));
        QTest::keyClick(w->SearchText, Qt::Key_Return);
        QCOMPARE(rig.form->PageControl1->currentWidget(), rig.form->tabSheet(1));
        // Enter brings the open editor forward with focus on the name field, not reopening the
        // stored contact.
        QCOMPARE(rig.form->focusWidget(), book->Edit4);
        QCOMPARE(book->mode(), PhoneBookTab::Mode::Editing);
        QCOMPARE(book->Edit4->text(), QStringLiteral("Петровский"));

        // Cancelling the edit, then adding, leaves a new contact holding only the typed name.
        book->cancel();
        book->addPress();
        book->Edit4->setText(QStringLiteral("Ярослав"));
        QVERIFY(Rig::search(w, QStringLiteral("ярослав")));
        QCOMPARE(Rig::rows(w), QStringList({ "Телефонная книга", "  Ярослав|" }));
        // "телефон" finds nothing, so the empty fields' hints are not part of the searched text.
        QVERIFY(Rig::search(w, QStringLiteral("телефон")));
        QCOMPARE(w->SearchResults->topLevelItemCount(), 0);
    }

    // The same for a note: the edited text in place of the stored note, the
    // editor forward on Enter, and a new note being added.
    void editedNoteIsSearched()
    {
        Rig rig;
        // Polling until both stored notes are listed.
        QTRY_VERIFY(rig.notes() && rig.notes()->ListBox4->count() == 2);
        NotesTab* notes = rig.notes();
        SearchWindow* w = rig.openSearch();
        notes->ListBox4->setCurrentRow(0);
        notes->showNote();
        notes->editPress();
        QVERIFY(notes->editing());
        // The edited text replaces the stored note in the results.
        notes->Edit7->setText(QStringLiteral("Купить молока       <05.03.2005 9:05:07>"));
        QVERIFY(Rig::search(w, QStringLiteral("купить")));
        QCOMPARE(Rig::rows(w), QStringList({ "Заметки", "  Купить молока       <05.03.2005 9:05:07>|" }));
        QVERIFY(Rig::search(w, QStringLiteral("хлеба")));
        // The stored "хлеба" text is no longer found.
        QCOMPARE(w->SearchResults->topLevelItemCount(), 0);

        QVERIFY(Rig::search(w, QStringLiteral("молока")));
        QTest::keyClick(w->SearchText, Qt::Key_Return);
        QCOMPARE(rig.form->PageControl1->currentWidget(), rig.form->tabSheet(3));
        // Enter puts focus in the note editor with the edit kept.
        QCOMPARE(rig.form->focusWidget(), notes->Edit7);
        QVERIFY(notes->editing());
        QCOMPARE(notes->Edit7->text(), QStringLiteral("Купить молока       <05.03.2005 9:05:07>"));

        notes->cancel();
        // A new note is found by its typed text alone.
        notes->addPress();
        notes->Edit7->setText(QStringLiteral("Новая мысль"));
        QVERIFY(Rig::search(w, QStringLiteral("мысль")));
        QCOMPARE(Rig::rows(w), QStringList({ "Заметки", "  Новая мысль|" }));
    }

    // The search keeps a stored page folded between texts; once the page is
    // saved with new text, only the new text is found.
    void changedPageIsSearchedAsItIsNow()
    {
        Rig rig;
        NotepadTab* notepad = rig.notepad();
        SearchWindow* w = rig.openSearch();
        QVERIFY(Rig::search(w, QStringLiteral("жираф")));
        QCOMPARE(Rig::rows(w), QStringList({ "Блокнот: Звери", "  жираф и <b>слон</b>|строка 3" }));
        // A second search while the pages' texts are kept from the first.
        QVERIFY(Rig::search(w, QStringLiteral("ворона"))); // the pages' texts kept
        notepad->openPage(QStringLiteral("Звери"));
        QTextCursor edit(notepad->Memo1->document());
        edit.select(QTextCursor::Document);
        edit.insertText(QStringLiteral("зебра"));
        // Saved, then another page opened, so Звери is no longer the open page and only its stored
        // text can be searched.
        notepad->save();
        notepad->openPage(QStringLiteral("Птицы"));
        QCOMPARE(notepad->store().pageText(QStringLiteral("Звери")), QStringList { "зебра" });

        QVERIFY(Rig::search(w, QStringLiteral("жираф")));
        // The old stored text is not found once the page is saved with new text.
        QCOMPARE(w->SearchResults->topLevelItemCount(), 0);
        QVERIFY(Rig::search(w, QStringLiteral("зебра")));
        QCOMPARE(Rig::rows(w), QStringList({ "Блокнот: Звери", "  зебра|строка 1" }));
    }

    // A day's text being edited and a new reminder being written are found
    // as they stand (the day's stored text no more), and their rows bring
    // the editors forward.
    void editedDayTextAndNewReminderAreSearched()
    {
        Rig rig;
        // Showing both tabs builds them; they are then polled until found and loaded.
        rig.form->showTab(Feature::TabCalendar);
        rig.form->showTab(Feature::TabReminders);
        QTRY_VERIFY(rig.form->findChild<CalendarTab*>());
        QTRY_VERIFY(rig.form->findChild<RemindersTab*>() && rig.form->findChild<RemindersTab*>()->isLoaded());
        auto* calendar = rig.form->findChild<CalendarTab*>();
        auto* reminders = rig.form->findChild<RemindersTab*>();
        SearchWindow* w = rig.openSearch();

        calendar->chooseDate(QDate(2026, 12, 17));
        // Puts the calendar into editing the chosen day, as the next check confirms.
        calendar->SpeedButton1Click();
        QVERIFY(calendar->isEditing());
        calendar->Memo2->setPlainText(QStringLiteral("день рождения Маши"));
        QVERIFY(Rig::search(w, QStringLiteral("рождения")));
        QCOMPARE(Rig::rows(w), QStringList({ "Календарь: 17 декабря 2026", "  день рождения Маши|" }));
        // The day's stored text "Пети" is no longer found while the edit is open.
        QVERIFY(Rig::search(w, QStringLiteral("пети")));
        QCOMPARE(w->SearchResults->topLevelItemCount(), 0);
        QVERIFY(Rig::search(w, QStringLiteral("маши")));
        QTest::keyClick(w->SearchText, Qt::Key_Return);
        QCOMPARE(rig.form->PageControl1->currentWidget(), rig.form->tabSheet(Feature::TabCalendar));
        // Enter puts focus in the day editor and keeps it editing.
        QCOMPARE(rig.form->focusWidget(), calendar->Memo2);
        QVERIFY(calendar->isEditing());

        // A new, unsaved reminder; its text alone is found.
        reminders->SB_NAP_Add->click();
        reminders->Memo3->setPlainText(QStringLiteral("полить цветы"));
        QVERIFY(Rig::search(w, QStringLiteral("цветы")));
        QCOMPARE(Rig::rows(w), QStringList({ "Напоминания", "  полить цветы|" }));
        QTest::keyClick(w->SearchText, Qt::Key_Return);
        QCOMPARE(rig.form->PageControl1->currentWidget(), rig.form->tabSheet(Feature::TabReminders));
        // Enter puts focus in the reminder editor, with the typed text kept.
        QCOMPARE(rig.form->focusWidget(), reminders->Memo3);
        QCOMPARE(reminders->Memo3->toPlainText(), QStringLiteral("полить цветы"));
    }
};

// Creates the QApplication the widgets need and runs every private slot as a test.
QTEST_MAIN(TestSearchWindow)
#include "testsearchwindow.moc"
