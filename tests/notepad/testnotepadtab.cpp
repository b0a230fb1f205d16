// The notepad tab's wiring: change tracking, save, the start page, the
// confirmation tags, the page list, the ten-minute save, the date stamp,
// the text export, the link popup and printing.
#include "common/testhost.h"
#include "notepad/notepadfeature.h"
#include "notepad/notepadtab.h"
#include "notepad/pagelistwindow.h"
#include "notepad/pagetexttake.h"
#include "shared/progresswindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QStringList kBook = { "Alpha", "Beta", "$title=P1", "Gamma", "$title=P2", "Delta" };

// The notepad feature on a stand-in main window.
struct Env : TestHost
{
    // Owned by the host through add(); feature and tab are plain pointers into it.
    NotepadFeature* feature = nullptr;
    NotepadTab* tab = nullptr;

    // The store file is written before the feature is added and started, so start() reads it; an
    // empty list writes no file.
    explicit Env(const QStringList& store = kBook)
    {
        if (!store.isEmpty())
            writeTextLines(storePath(), store);
        feature = add(std::make_unique<NotepadFeature>());
        tab = feature->tab();
        tab->resize(407, 293);
        feature->start();
    }
    // Paths are resolved inside the host's own folder, so each test gets its own store file.
    QString storePath() const { return file("saves/blocknot.sav"); }
    QStringList fileLines() const { return AppSession::fileLines("saves/blocknot.sav"); }
    QString memoText() const { return tab->memo()->toPlainText(); }
    // keyClicks types at the memo's cursor, which is at the front of a freshly opened page. Typed
    // text lands before the old text ("aGamma") unless the cursor is moved first.
    void type(const QString& text) { QTest::keyClicks(tab->Memo1, text); }
    // Waits until the file writes that were asked for have ended (they run
    // in the background).
    bool written()
    {
        // With nothing saving, no writesDone would come, so it returns true at once instead of
        // waiting out the timeout.
        if (!tab->isSaving())
            return true;
        // The spy exists before the wait starts, so a writesDone emitted while waiting is caught;
        // the result is false after 30 seconds without one.
        QSignalSpy done(&tab->session(), &NotepadSession::writesDone);
        return done.wait(30000);
    }
};

// Another program writes the file: a new file renamed over it, as
// synchronising tools do.
void replaceFromOutside(const QString& path, const QStringList& lines)
{
    // The lines are written under another name first, so the store path ends up as a different
    // file, not one changed in place.
    QFile f(path + QStringLiteral(".sync"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text1251::joinLines(lines));
    f.close();
    // The C rename replaces an existing target, which QFile::rename refuses to do.
    QVERIFY(::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(path).constData()) == 0);
}

const QStringList kOtherBook = { "Other", "$title=P1", "From elsewhere" };

} // namespace

class TestNotepadTab : public QObject
{
    Q_OBJECT
private slots:
    // Answers queued for the confirmation box and not used by a test are dropped, so the next test
    // does not get them.
    void cleanup() { TForm6::clearNextAnswers(); }

    void typingEnablesSaveAndSaveWritesTheFile()
    {
        Env e;
        // Opening P1 shows its text, puts the page name into the caption and records it under
        // B.Str.Activ.
        e.tab->OpenBookStr("P1");
        QCOMPARE(e.memoText(), QStringLiteral("Gamma"));
        QVERIFY(!e.tab->BitBtn2->isEnabled());
        QCOMPARE(e.tab->Label10->text(), QStringLiteral("Блокнот - P1"));
        QCOMPARE(e.settings.Ini_Read("B.Str.Activ"), QStringLiteral("P1"));

        // Moved to the end, so "!" makes "Gamma!" rather than "!Gamma".
        e.tab->Memo1->moveCursor(QTextCursor::End);
        e.type("!");
        QVERIFY(e.tab->isModified());
        QVERIFY(e.tab->BitBtn2->isEnabled());
        QCOMPARE(e.tab->BitBtn2->property("picture").toString(), QStringLiteral("modified"));

        // saveDone carries whether the write succeeded; the click only starts the save.
        QSignalSpy saved(e.tab, &NotepadTab::saveDone);
        QTest::mouseClick(e.tab->BitBtn2, Qt::LeftButton);
        QVERIFY(saved.wait());
        QCOMPARE(saved.takeFirst().at(0).toBool(), true);
        QCOMPARE(e.fileLines(), (QStringList { "Alpha", "Beta", "$title=P1", "Gamma!", "$title=P2", "Delta" }));
        QVERIFY(!e.tab->BitBtn2->isEnabled());
        QVERIFY(!e.tab->isModified());
        QCOMPARE(e.tab->BitBtn2->property("picture").toString(), QStringLiteral("saved"));
        QVERIFY(e.tab->progressWindow()->isHidden());

        // Shift+Enter breaks the line like Enter.
        QTest::keyClick(e.tab->Memo1, Qt::Key_Return, Qt::ShiftModifier);
        // The break typed with Shift must reach the file as a real line end: two lines "Gamma!"
        // and "next" at 3 and 4.
        e.type("next");
        e.tab->save();
        QVERIFY(e.written());
        QCOMPARE(e.fileLines().mid(3, 2), (QStringList { "Gamma!", "next" }));
    }

    // What is typed while a save runs in the background is not in its file:
    // the text stays modified and "Сохранить" enabled until the next save.
    void typingDuringASaveKeepsTheTextModified()
    {
        Env e;
        e.tab->OpenBookStr("P1");
        e.type("a");
        QSignalSpy saved(e.tab, &NotepadTab::saveDone);
        // The save takes "aGamma"; "b" is typed after that but before the write ends.
        e.tab->save();
        e.type("b");
        QVERIFY(saved.wait());
        QCOMPARE(saved.takeFirst().at(0).toBool(), true);
        // The cursor stayed after "a", so the next save writes "abGamma".
        QCOMPARE(e.fileLines().at(3), QStringLiteral("aGamma"));
        QVERIFY(e.tab->isModified());
        QVERIFY(e.tab->BitBtn2->isEnabled());
        QCOMPARE(e.tab->BitBtn2->property("picture").toString(), QStringLiteral("modified"));
        e.tab->save();
        QVERIFY(saved.wait());
        QCOMPARE(e.fileLines().at(3), QStringLiteral("abGamma"));
        QVERIFY(!e.tab->isModified());
        QVERIFY(!e.tab->BitBtn2->isEnabled());
    }

    // A large page's text is taken a slice of blocks at a time; what is
    // typed meanwhile, anywhere on the page, is in the text saved.
    void takeFollowsEditsMadeDuringIt_data()
    {
        using Edit = std::function<void(QTextDocument*)>;
        // Each row's edit is a function run on the document while the take is in progress.
        QTest::addColumn<Edit>("edit");
        // Builds a cursor at an offset inside a block chosen by its number.
        const auto at = [](QTextDocument* d, int block, int offset) {
            QTextCursor c(d->findBlockByNumber(block));
            c.setPosition(c.block().position() + offset);
            return c;
        };
        // After the first and the third slice of 50 blocks (blocks 0-49 and
        // 0-149 taken).
        QTest::newRow("typed inside the taken part") << Edit([=](QTextDocument* d) { at(d, 10, 3).insertText("X"); });
        // Splitting block 20 shifts the number of every later block by one.
        QTest::newRow("line broken inside") << Edit([=](QTextDocument* d) { at(d, 20, 2).insertText("\n"); });
        QTest::newRow("line removed inside") << Edit([=](QTextDocument* d) {
            QTextCursor c = at(d, 5, 0);
            c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        });
        // Deleting before block 50 joins it to block 49, the last block of the first slice, across
        // the taken end.
        QTest::newRow("lines joined at the taken end")
            << Edit([=](QTextDocument* d) { at(d, 50, 0).deletePreviousChar(); });
        QTest::newRow("typed at the end of the last taken line") << Edit([=](QTextDocument* d) {
            QTextCursor c = at(d, 49, 0);
            c.movePosition(QTextCursor::EndOfBlock);
            c.insertText("Y");
        });
        // Block 250 lies beyond the 150 blocks taken after the third slice, so this edit is ahead
        // of the take both times.
        QTest::newRow("typed ahead") << Edit([=](QTextDocument* d) { at(d, 250, 1).insertText("Z\nZ"); });
        // From block 40 to block 160, the selection spans the taken end both after the first slice
        // (50 blocks) and after the third (150).
        QTest::newRow("selection across the taken end replaced") << Edit([=](QTextDocument* d) {
            QTextCursor c = at(d, 40, 2);
            c.setPosition(d->findBlockByNumber(160).position() + 3, QTextCursor::KeepAnchor);
            c.insertText("W");
        });
        // toRawText keeps a line separator and a non-breaking space as they are, where toPlainText
        // turns them into a line end and a blank, so the comparison below sees both.
        QTest::newRow("line and blank breaks kept")
            << Edit([=](QTextDocument* d) { at(d, 3, 1).insertText(QString(QChar::LineSeparator) + QChar::Nbsp); });
        // The loop runs kMaxCuts + 2 times per call (i from 0 to kMaxCuts + 1), each setPlainText
        // replacing the whole page; the take must still end with the last text.
        QTest::newRow("page replaced again and again") << Edit([](QTextDocument* d) {
            for (int i = 0; i <= PageTextTake::kMaxCuts + 1; ++i)
                d->setPlainText(QStringLiteral("new %1\ntext").arg(i));
        });
        // The insert is undone at once, so the document ends as it was but changed twice during
        // the take.
        QTest::newRow("undone") << Edit([=](QTextDocument* d) {
            at(d, 30, 0).insertText("U\nU");
            d->undo();
        });
    }
    void takeFollowsEditsMadeDuringIt()
    {
        QFETCH(std::function<void(QTextDocument*)>, edit);
        QTextDocument doc;
        QStringList lines;
        // 300 blocks make six slices of 50 when nothing changes the page.
        for (int i = 0; i < 300; ++i)
            lines << QStringLiteral("line %1").arg(i);
        doc.setPlainText(lines.join('\n'));
        PageTextTake take(&doc);
        take.sliceBlocks = 50;
        int slices = 0;
        // Runs the row's edit after the first and the third slice only; the take goes on
        // afterwards.
        connect(&take, &PageTextTake::sliceTaken, &take, [&](int) {
            if (++slices == 1 || slices == 3)
                edit(&doc);
        });
        QSignalSpy taken(&take, &PageTextTake::taken);
        take.start();
        QVERIFY(taken.isEmpty()); // never from inside start()
        QVERIFY(taken.wait());
        QVERIFY(slices >= 1);
        QCOMPARE(taken.size(), 1);
        // A single result equal to the document's raw text after every edit: the take ends with
        // the page as it is then, not as it was when started.
        QCOMPARE(taken.first().at(0).toString(), doc.toRawText());
        QVERIFY(!take.isRunning());
    }

    void typingDuringASlicedSaveIsKeptAndUnsaved()
    {
        QStringList book = kBook;
        // Inserted from index 4, after Gamma and before P2's title, so P1 holds Gamma and rows 0
        // to 999.
        for (int i = 0; i < 1000; ++i)
            book.insert(4 + i, QStringLiteral("row %1").arg(i));
        Env e(book);
        // Set to 0, as in the other sliced tests, so this save takes the page in slices.
        e.tab->takeInSlicesFrom = 0;
        e.tab->textTake().sliceBlocks = 100;
        e.tab->OpenBookStr("P1");
        e.type("a");
        int slices = 0;
        bool savingWhileTyped = true;
        // Records whether the tab reports saving at every slice, and types at the end after the
        // second slice and at the front after the fourth.
        connect(&e.tab->textTake(), &PageTextTake::sliceTaken, e.tab, [&] {
            savingWhileTyped = savingWhileTyped && e.tab->isSaving();
            ++slices;
            if (slices == 2) {
                e.tab->Memo1->moveCursor(QTextCursor::End);
                e.type(" tail");
            } else if (slices == 4) {
                e.tab->Memo1->moveCursor(QTextCursor::Start);
                e.type("b");
            }
        });
        QStringList snapshot;
        // The snapshot is the memo as the take ended; "c" typed right after must be left out of
        // this save.
        connect(&e.tab->textTake(), &PageTextTake::taken, e.tab, [&] {
            snapshot = e.memoText().split('\n');
            e.tab->Memo1->moveCursor(QTextCursor::Start);
            e.type("c"); // after the text was taken: not in this save
        });
        QStringList fileAtExit;
        e.tab->save();
        // Registered after save() started; the callback must wait until the text is taken and
        // written, so it sees the final file.
        e.tab->whenSaved([&] { fileAtExit = e.fileLines(); });
        QSignalSpy saved(e.tab, &NotepadTab::saveDone);
        QVERIFY(saved.wait());
        QCOMPARE(saved.first().at(0).toBool(), true);
        QVERIFY(slices >= 4);
        QVERIFY(savingWhileTyped);
        // "b" was typed at the front after "a", giving "baGamma", and " tail" went onto the last
        // row.
        QCOMPARE(snapshot.first(), QStringLiteral("baGamma"));
        QCOMPARE(snapshot.last(), QStringLiteral("row 999 tail"));
        const QStringList file = e.fileLines();
        // P1's lines run from index 3 up to P2's title and must equal the snapshot.
        QCOMPARE(file.mid(3, file.indexOf("$title=P2") - 3), snapshot);
        QTRY_COMPARE(fileAtExit, file); // a wait for the save waited for the take
        // "c" stays in the memo in front of "ba" and keeps the text modified, since the file lacks
        // it.
        QCOMPARE(e.memoText().left(4), QStringLiteral("cbaG"));
        QVERIFY(e.tab->isModified());
        QVERIFY(e.tab->saveEnabled());
        QCOMPARE(e.tab->BitBtn2->property("picture").toString(), QStringLiteral("modified"));
    }

    // Opening another page, renaming the open one or an "all pages" export
    // while the text is being taken: each gets the page's text as it was.
    void takeEndsBeforeThePageChanges_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("another page") << "open";
        QTest::newRow("renamed") << "rename";
        QTest::newRow("all pages exported") << "export";
    }
    void takeEndsBeforeThePageChanges()
    {
        QFETCH(QString, action);
        // 300 rows after Gamma make P1 301 lines, ending with "row 299".
        QStringList book = kBook;
        for (int i = 0; i < 300; ++i)
            book.insert(4 + i, QStringLiteral("row %1").arg(i));
        Env e(book);
        e.tab->takeInSlicesFrom = 0;
        e.tab->textTake().sliceBlocks = 100;
        e.tab->OpenBookStr("P1");
        e.type("a");
        // Chosen without an extension; the HTML export writes it with ".html" appended.
        const QString exportPath = e.file("all");
        // Stands in for the save dialog by answering at once with exportPath.
        e.tab->saveFileDialog = [&](const QString&, const QString&, const PathChosen& chosen) { chosen(exportPath); };
        QSignalSpy exported(e.tab, &NotepadTab::exportDone);
        bool acted = false;
        // std::exchange returns the old value, so the action runs at the first slice only.
        connect(&e.tab->textTake(), &PageTextTake::sliceTaken, e.tab, [&] {
            if (std::exchange(acted, true))
                return;
            // "z" goes onto the last line, in the part not yet taken, giving "row 299z".
            e.tab->Memo1->moveCursor(QTextCursor::End);
            e.type("z");
            if (action == "open")
                e.tab->openPage("P2");
            else if (action == "rename")
                QCOMPARE(e.tab->session().rename("P1", "Q1", {}), NotepadStore::RenameResult::Renamed);
            else
                e.tab->exportAllAsHtml();
        });
        e.tab->save();
        // Waits for the writes asked for so far, then for the slice handler to have run, then for
        // any write the action started.
        QVERIFY(e.written());
        QTRY_VERIFY(acted);
        QVERIFY(e.written());
        // After the rename the same text lives under Q1.
        const QString page = action == "rename" ? "Q1" : "P1";
        const QStringList text = e.tab->store().pageText(page);
        // Both edits, "a" typed before the save and "z" typed during the take, are in the store.
        QCOMPARE(text.first(), QStringLiteral("aGamma"));
        QCOMPARE(text.last(), QStringLiteral("row 299z"));
        QCOMPARE(e.fileLines().mid(3, text.size()), text);
        if (action == "export") {
            QTRY_COMPARE(exported.size(), 1);
            QByteArray html;
            QVERIFY(readFileBytes(exportPath + ".html", &html));
            // HTMLText turns each blank into &nbsp;, so the edited last line appears as
            // "row&nbsp;299z".
            QVERIFY(html.contains("row&nbsp;299z"));
        }
    }

    void openingAnotherPageSavesTheEditsFirst()
    {
        Env e;
        // A null name opens the first page, and "x" lands at its front.
        e.tab->OpenBookStr(QString());
        e.type("x");
        // Opening P2 while the first page has unsaved text writes that text first.
        e.tab->OpenBookStr("P2");
        QVERIFY(e.written());
        QCOMPARE(e.fileLines().first(), QStringLiteral("xAlpha"));
        QCOMPARE(e.memoText(), QStringLiteral("Delta"));
    }

    // A file put back from a copy: the notepad counts its pages and reads it
    // again, the open page from the new file and the unsaved edit dropped.
    void restoredFileIsReadAgain()
    {
        Env e;
        e.tab->OpenBookStr("P2");
        e.type("unsaved ");
        // A copy with three pages: the first page Main, then P2 and P3.
        const QString copy = e.file("saves/copy.sav");
        QVERIFY(writeTextLines(copy, { "Main", "$title=P2", "Restored", "$title=P3", "x" }));
        // The restore capability hands back a counter for the store's relative path; an empty
        // function fails here.
        const auto count = e.caps.restorable.counter("saves/blocknot.sav");
        QVERIFY(count);
        // The untitled first page counts, so two titles give 3.
        QCOMPARE(count(copy), 3);
        // The store file is replaced by the copy before the notepad is told to reload.
        QVERIFY(QFile::remove(e.storePath()) && QFile::copy(copy, e.storePath()));
        QVERIFY(e.caps.restorable.reload("saves/blocknot.sav"));
        QCOMPARE(e.memoText(), QStringLiteral("Restored"));
        QVERIFY(!e.tab->isModified());
        QVERIFY(!e.tab->BitBtn2->isEnabled());
        QVERIFY(e.written());
        // The dropped edit is not written back; the file holds the copy's lines.
        QCOMPARE(e.fileLines(), (QStringList { "Main", "$title=P2", "Restored", "$title=P3", "x" }));
    }

    // Every byte but the line ends, and a line of 1 MB, go through the text
    // area and back unchanged when the page is edited and saved.
    void oddPageSurvivesTheTextArea()
    {
        // 254 bytes: every byte but LF and CR, which would split the line.
        QByteArray odd;
        for (int b = 0; b < 256; ++b) {
            if (b != '\n' && b != '\r')
                odd += char(b);
        }
        // The page: the odd bytes decoded as one line, a line of 1 MiB, and a line starting with a
        // tab.
        const QStringList page = { text1251::decode(odd), QString(1 << 20, QLatin1Char('w')), "\tend" };
        Env e(QStringList { "$title=Odd" } + page + QStringList { "$title=Next", "n" });
        e.tab->OpenBookStr("Odd");
        QCOMPARE(e.tab->pageLines(), page);
        e.tab->Memo1->moveCursor(QTextCursor::End);
        e.type("!");
        e.tab->save();
        QVERIFY(e.written());
        QStringList expected = QStringList { "$title=Odd" } + page + QStringList { "$title=Next", "n" };
        // Index 3 is "\tend", the page's last line, where the cursor was when "!" was typed.
        expected[3] += "!";
        QVERIFY(e.fileLines() == expected);
    }

    void startPage_data()
    {
        QTest::addColumn<QString>("visSave");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("text");
        // With B.Str.Vis.Save at 1 the page named under B.Str.Activ opens again; at 0 the first
        // page opens whatever is stored. A remembered page that no longer exists opens under its
        // name with an empty text.
        QTest::newRow("remembered page") << "1"
                                         << "P2"
                                         << "P2"
                                         << "Delta";
        QTest::newRow("remembered first page") << "1"
                                               << ""
                                               << ""
                                               << "Alpha\nBeta";
        QTest::newRow("not remembered") << "0"
                                        << "P2"
                                        << ""
                                        << "Alpha\nBeta";
        QTest::newRow("page gone") << "1"
                                   << "Old"
                                   << "Old"
                                   << "";
    }
    void startPage()
    {
        QFETCH(QString, visSave);
        QFETCH(QString, active);
        QFETCH(QString, page);
        QFETCH(QString, text);
        Env e;
        e.settings.Ini_Write("B.Str.Vis.Save", visSave);
        e.settings.Ini_Write("B.Str.Activ", active);
        // openStartPage reads the two settings written just above.
        e.tab->openStartPage();
        QCOMPARE(e.tab->openPageName(), page);
        QCOMPARE(e.memoText(), text);
        QVERIFY(!e.tab->BitBtn2->isEnabled());
    }

    void newPageThroughTheBox()
    {
        // New and New1 are taken, so asking for New tries New, New1, then New11, the first free
        // name.
        Env e({ "$title=New", "a", "$title=New1", "b" });
        e.tab->OpenBookStr("New");
        // This unsaved text is dropped; New keeps "a" in the file below.
        e.type("dropped");
        // Queues the box's answer together with the name typed into it.
        TForm6::setNextAnswer(TForm6::Answer::Yes, "New");
        e.tab->newPage();
        QCOMPARE(e.tab->openPageName(), QStringLiteral("New11"));
        QCOMPARE(e.tab->Label10->text(), QStringLiteral("Блокнот - New11"));
        QCOMPARE(e.memoText(), QString());
        QVERIFY(!e.tab->BitBtn2->isEnabled());
        QCOMPARE(e.confirm->windowTitle(), QStringLiteral("записная книжка")); // box reset

        e.type("fresh");
        e.tab->savePage();
        QVERIFY(e.written());
        // The new page is appended after every other page, with its title and the text typed.
        QCOMPARE(e.fileLines(), (QStringList { "$title=New", "a", "$title=New1", "b", "$title=New11", "fresh" }));

        // An empty name asks for "New"; "Отмена" changes nothing.
        TForm6::setNextAnswer(TForm6::Answer::No, "ignored");
        e.tab->newPage();
        QCOMPARE(e.tab->openPageName(), QStringLiteral("New11"));
        // An empty name is taken as New; with New11 now taken too, the next free name is New111.
        TForm6::setNextAnswer(TForm6::Answer::Yes, "");
        e.tab->newPage();
        QCOMPARE(e.tab->openPageName(), QStringLiteral("New111"));
    }

    void exitQuestionTag()
    {
        Env e;
        e.tab->OpenBookStr("P1");
        e.type("a");
        TForm6::setNextAnswer(TForm6::Answer::No);
        // Asked under the "block" tag, the box's answer reaches the notepad: No clears the
        // modified state without writing the file.
        e.confirm->askQuestion("?", "block");
        QVERIFY(!e.tab->isModified());
        QCOMPARE(e.fileLines(), kBook);

        // The memo still holds "aGamma" after No, so "b" makes "abGamma", which Yes writes.
        e.type("b");
        TForm6::setNextAnswer(TForm6::Answer::Yes);
        e.confirm->askQuestion("?", "block");
        QVERIFY(e.written());
        QCOMPARE(e.fileLines().at(3), QStringLiteral("abGamma"));
    }

    void pageListOpensRenamesAndDeletes()
    {
        Env e;
        // With this setting, a click on an entry closes the list after opening the page.
        e.settings.Ini_Write("B.OpenStr.Close", "1");
        e.tab->OpenBookStr(QString());
        e.type("edit ");
        TForm7* list = e.tab->pageList();
        e.tab->openPageList();
        QVERIFY(list->isVisible());
        // Three entries: the first page, then P1 and P2 in store order.
        QCOMPARE(list->LB_Title->count(), 3);
        QCOMPARE(list->LB_Title->item(2)->text(), QStringLiteral("P2"));

        // A click saves the open page, opens the chosen one and closes the list.
        QListWidget* lb = list->LB_Title;
        QTest::mouseClick(lb->viewport(), Qt::LeftButton, {}, lb->visualItemRect(lb->item(2)).center());
        QVERIFY(e.written());
        // "edit " typed on the first page reached the file before P2 opened.
        QCOMPARE(e.fileLines().first(), QStringLiteral("edit Alpha"));
        QCOMPARE(e.memoText(), QStringLiteral("Delta"));
        QCOMPARE(e.tab->openPageName(), QStringLiteral("P2"));
        QCOMPARE(e.tab->Label10->text(), QStringLiteral("P2"));
        QCOMPARE(e.tab->pageCaption(), QStringLiteral("P2"));
        QVERIFY(!list->isVisible());

        // Renaming the open page: refusals keep the field open.
        e.tab->openPageList();
        // Row 2 is the open page P2.
        lb->setCurrentRow(2);
        list->startRename();
        QVERIFY(!lb->isEnabled());
        // Each is refused: an empty name, another page's name, the page's own name and a
        // title-like line.
        for (const char* refused : { "", "P1", "P2", "$title=X" }) {
            list->Edit1->setText(QString::fromUtf8(refused));
            QTest::mouseClick(list->BitBtn1, Qt::LeftButton);
            // The rename field stays visible after each refusal, so the name can be corrected.
            QVERIFY2(list->Edit1->isVisibleTo(list), refused);
        }
        list->Edit1->setText("Plan");
        // Return accepts the name like the button does.
        QTest::keyClick(list->Edit1, Qt::Key_Return);
        QVERIFY(!list->Edit1->isVisibleTo(list));
        QVERIFY(lb->isEnabled());
        QCOMPARE(lb->item(2)->text(), QStringLiteral("Plan"));
        QCOMPARE(e.tab->openPageName(), QStringLiteral("Plan"));
        QCOMPARE(e.tab->Label10->text(), QStringLiteral("Plan"));
        QVERIFY(e.written());
        // Only P2's title line changed; its text stays.
        QCOMPARE(e.fileLines(), (QStringList { "edit Alpha", "Beta", "$title=P1", "Gamma", "$title=Plan", "Delta" }));

        // Delete asks, then removes the page from list and file.
        lb->setCurrentRow(1);
        // No keeps the page; the question names the page in quotes.
        TForm6::setNextAnswer(TForm6::Answer::No);
        list->askDelete();
        QCOMPARE(e.confirm->Txt->text(), QStringLiteral("Удалить страницу \"P1\" ?"));
        QCOMPARE(lb->count(), 3);
        TForm6::setNextAnswer(TForm6::Answer::Yes);
        // Yes removes P1 together with its line Gamma.
        list->askDelete();
        QCOMPARE(lb->count(), 2);
        QVERIFY(e.written());
        QCOMPARE(e.fileLines(), (QStringList { "edit Alpha", "Beta", "$title=Plan", "Delta" }));
        QVERIFY(!e.tab->Memo1->isEnabled());
        // The first entry can be neither renamed nor deleted.
        lb->setCurrentRow(0);
        // Row 0 is the first page: no rename field opens, the list stays enabled, and a delete
        // leaves the count at 2.
        list->startRename();
        QVERIFY(lb->isEnabled());
        list->askDelete();
        QCOMPARE(lb->count(), 2);
        list->close();
    }

    void failedSaveKeepsTextAndButton()
    {
        Env e;
        e.tab->OpenBookStr("P1");
        // "saves" turns into a file: the store file can be written by nobody.
        QVERIFY(QDir(e.ownDir.path()).rename("saves", "saves.old"));
        QVERIFY(saveTextFile(e.ownDir.filePath("saves"), "not a folder"));
        e.type("kept ");
        // Ok for the error box the failed save shows.
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        QSignalSpy saved(e.tab, &NotepadTab::saveDone);
        e.tab->save();
        QVERIFY(saved.wait());
        // The write failed, yet the text and the enabled button stay.
        QCOMPARE(saved.takeFirst().at(0).toBool(), false);
        QVERIFY(e.tab->BitBtn2->isEnabled());
        QVERIFY(e.confirm->Txt->text().startsWith("Не удалось сохранить файл"));
        QVERIFY(e.confirm->Txt->text().contains("blocknot.sav"));
        QCOMPARE(e.memoText(), QStringLiteral("kept Gamma"));
        // The folder comes back: the next save writes the text.
        QVERIFY(QFile::remove(e.ownDir.filePath("saves")));
        // The folder is put back, so the following save can write.
        QVERIFY(QDir(e.ownDir.path()).rename("saves.old", "saves"));
        e.tab->savePage();
        QVERIFY(e.written());
        QVERIFY(!e.tab->BitBtn2->isEnabled());
        QCOMPARE(e.fileLines().at(3), QStringLiteral("kept Gamma"));
    }

    // The program's end waits for a save that runs in the background: once
    // it has written the text the program ends without a question; when it
    // failed, the user is told and asked as with any unsaved text, and a
    // save that fails again keeps the program running with the text.
    void exitWaitsForARunningSave_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("sliced");
        QTest::newRow("written") << true << false;
        QTest::newRow("failed") << false << false;
        QTest::newRow("written, text taken in slices") << true << true;
    }
    void exitWaitsForARunningSave()
    {
        QFETCH(bool, writable);
        QFETCH(bool, sliced);
        Env e;
        // Pages are taken in slices for this row whatever their size.
        if (sliced)
            e.tab->takeInSlicesFrom = 0;
        e.tab->OpenBookStr("P1");
        if (!writable) {
            // A folder where the file should be: nobody can replace it.
            QVERIFY(QFile::remove(e.storePath()));
            // A directory at the store path makes every write attempt fail.
            QVERIFY(QDir().mkpath(e.storePath()));
            TForm6::setNextAnswer(TForm6::Answer::Ok); // the save failed
            TForm6::setNextAnswer(TForm6::Answer::Yes); // "Сохранить изменения?"
            TForm6::setNextAnswer(TForm6::Answer::Ok); // failed again
        }
        e.type("late ");
        e.tab->save();
        // The save runs in the background, so it is still going when the exit asks.
        QVERIFY(e.tab->isSaving());
        std::optional<bool> end;
        // goOn tells whether the program may end.
        e.feature->saveBeforeExit([&](bool goOn) { end = goOn; });
        QVERIFY(!end); // the save's result comes from the event loop
        QTRY_VERIFY_WITH_TIMEOUT(end.has_value(), 30000);
        // The program may end only when the text reached the file; after two failed saves it keeps
        // running.
        QCOMPARE(*end, writable);
        QVERIFY(!e.tab->isSaving());
        if (writable) {
            // No tag on the box means no question was shown.
            QVERIFY(e.confirm->tag().isEmpty()); // nothing was asked
            QCOMPARE(e.fileLines().at(3), QStringLiteral("late Gamma"));
        } else {
            QVERIFY(e.confirm->Txt->text().startsWith("Не удалось сохранить файл"));
            QVERIFY(e.tab->isModified());
            QCOMPARE(e.memoText(), QStringLiteral("late Gamma"));
        }
    }

    void tenMinuteSave()
    {
        Env e;
        e.settings.Ini_Write("B.Save10", "1");
        e.tab->OpenBookStr("P1");
        // At 12:09:59, one second later the clock reads 12:10:00, a ten-minute mark.
        e.clock.set(QDateTime(QDate(2024, 5, 1), QTime(12, 9, 59)));
        e.tick.start();
        e.type("a");
        e.clock.advance(1);
        // At the mark, with B.Save10 on and the text modified, a save starts.
        e.tick.tick(); // 12:10
        QVERIFY(e.tab->isSaving());
        QVERIFY(e.written());
        QVERIFY(!e.tab->BitBtn2->isEnabled());
        QCOMPARE(e.fileLines().at(3), QStringLiteral("aGamma"));

        e.type("b");
        // 12:11 is not a ten-minute mark, so "b" stays unsaved.
        e.clock.advance(60);
        e.tick.tick(); // 12:11
        QVERIFY(e.tab->BitBtn2->isEnabled());
        e.settings.Ini_Write("B.Save10", "0");
        // Nine more minutes reach 12:20, a mark, but the option is now off.
        e.clock.advance(9 * 60);
        e.tick.tick(); // 12:20, option off
        QVERIFY(e.tab->BitBtn2->isEnabled());
    }

    void exportAndTenMinuteSaveRunSideBySide()
    {
        // A long export runs in the background while the event loop goes on.
        // A ten-minute save coming meanwhile must neither change the book
        // the export is reading nor be lost.
        QStringList book;
        // 100 pages of 500 lines each, so the export runs long enough for ticks to come while it
        // works.
        for (int p = 0; p < 100; ++p) {
            book << QStringLiteral("$title=P%1").arg(p);
            for (int i = 0; i < 500; ++i)
                book << QStringLiteral("line %1 of page %2 with some text").arg(i).arg(p);
        }
        Env e(book);
        e.settings.Ini_Write("B.Save10", "1");
        e.tab->OpenBookStr("P0");
        // Typed before the export starts; the export must not show it.
        e.type("edited ");
        // Set so that the first tick falls on 12:10:00 and starts a ten-minute save.
        e.clock.set(QDateTime(QDate(2024, 5, 1), QTime(12, 9, 59)));
        e.tick.start();
        e.clock.advance(1);
        int ticks = 0;
        // Fires every millisecond while the export runs, each time ticking the host; the count
        // shows the event loop went on.
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            ++ticks;
            e.tick.tick();
        });
        ticker.start();
        const QString target = e.ownDir.filePath("all");
        e.tab->saveFileDialog = [&](const QString&, const QString&, const PathChosen& chosen) { chosen(target); };
        QSignalSpy done(e.tab, &NotepadTab::exportDone);
        e.tab->exportAllAsHtml();
        QVERIFY(done.isEmpty()); // asked for, not waited for
        QVERIFY(done.wait(60000)); // the sanitizer tree on a loaded machine is slow
        ticker.stop();
        QVERIFY2(ticks > 0, "the export did not let the loop run: the test proves nothing");
        // The export shows the book as it was when it started.
        QStringList html;
        QVERIFY(readTextLines(target + ".html", &html));
        // The last line of the last page, its blanks as &nbsp;, shows the export wrote the whole
        // book.
        QVERIFY(html.join('\n').contains("line&nbsp;499&nbsp;of&nbsp;page&nbsp;99"));
        QVERIFY(!html.join('\n').contains("edited"));
        // The save ran beside it.
        QVERIFY(e.written());
        QVERIFY(!e.tab->BitBtn2->isEnabled());
        QCOMPARE(e.fileLines().at(1), QStringLiteral("edited line 0 of page 0 with some text"));
    }

    void dateStampReplacesTheSelection()
    {
        Env e;
        e.tab->OpenBookStr("P1");
        // In this format DD gives the weekday name and H the hour without a leading zero, both
        // from the host's clock.
        e.settings.Ini_Write("B.Time.Format", "DD H:mm");
        QTextCursor c = e.tab->Memo1->textCursor();
        c.setPosition(1);
        // Selects positions 1 to 3, "am" in "Gamma", so the stamp lands between "G" and "ma".
        c.setPosition(3, QTextCursor::KeepAnchor);
        e.tab->Memo1->setTextCursor(c);
        e.tab->insertDateTime();
        QCOMPARE(e.memoText(), QStringLiteral("Gсуббота 9:05ma"));
        QVERIFY(e.tab->BitBtn2->isEnabled());
    }

    void textFromFileIsAppended()
    {
        Env e;
        e.tab->OpenBookStr("P1");
        const QString src = e.ownDir.filePath("in.txt");
        // Two lines ended by CR LF, the first of non-ASCII bytes read as the Cyrillic word in the
        // expected text; the final line end adds no empty line.
        QVERIFY(saveTextFile(src, "\xEE\xE4\xE8\xED\r\ntwo\r\n"));
        e.tab->openFileDialog = [&](const QString& filter, const QString&, const PathChosen& chosen) {
            // Answers only when asked with the text-file filter, so a call with another filter
            // reads nothing.
            chosen(filter == "Текстовый документ (*.txt)" ? src : QString());
        };
        e.tab->addTextFromFile();
        // The file's lines follow the page's own line, each on a line of its own.
        QCOMPARE(e.memoText(), QStringLiteral("Gamma\nодин\ntwo"));
        QVERIFY(e.tab->BitBtn2->isEnabled());
    }

    void textExportAppendsTxtAndAsksBeforeReplacing()
    {
        Env e;
        e.tab->OpenBookStr("P1");
        const QString chosen = e.ownDir.filePath("a.txt");
        QString proposed;
        // Records the name offered and answers with a name already ending in .txt.
        e.tab->saveFileDialog = [&](const QString&, const QString& name, const PathChosen& answer) {
            proposed = name;
            answer(chosen);
        };
        // Written in the background; its end is told.
        QSignalSpy done(e.tab, &NotepadTab::exportDone);
        // The name offered is the page name, and ".txt" is appended even to a name ending in it,
        // so the file written is a.txt.txt.
        e.tab->exportPageAsText();
        QVERIFY(done.wait());
        QCOMPARE(proposed, QStringLiteral("P1"));
        const QString written = chosen + ".txt";
        QStringList lines;
        QVERIFY(readTextLines(written, &lines));
        QCOMPARE(lines, QStringList { "Gamma" });

        e.tab->OpenBookStr("P2");
        // a.txt.txt now exists, so the export asks first, and No leaves P1's text in it.
        TForm6::setNextAnswer(TForm6::Answer::No);
        e.tab->exportPageAsText();
        QCOMPARE(e.confirm->tag(), QStringLiteral("blocZam"));
        QVERIFY(e.confirm->Txt->text().startsWith("Файл " + written + " уже существует"));
        QVERIFY(readTextLines(written, &lines));
        QCOMPARE(lines, QStringList { "Gamma" });
        QCOMPARE(e.confirm->Da->text(), QStringLiteral("Да")); // captions restored

        // A declined export reports no end, so only the first export is counted.
        QCOMPARE(done.size(), 1);

        // Yes replaces the file with P2's text.
        TForm6::setNextAnswer(TForm6::Answer::Yes);
        e.tab->exportPageAsText();
        QVERIFY(done.wait());
        QVERIFY(readTextLines(written, &lines));
        QCOMPARE(lines, QStringList { "Delta" });
    }

    // "Настройки" asks the settings window for the notepad's font panel.
    void settingsButtonAsksForTheFontPanel()
    {
        Env e;
        QVERIFY(e.tab->BitBtn3->isEnabled());
        QVERIFY(e.tab->BitBtn3->toolTip().isEmpty());
        QSignalSpy asked(&e.caps.views, &TextViews::fontPanelRequested);
        QTest::mouseClick(e.tab->BitBtn3, Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
        // The panel is asked for under the key "Blok", once per click.
        QCOMPARE(asked.at(0).at(0).toString(), QStringLiteral("Blok"));
    }

    // Qt's save dialog, the one the exports really open, asks nothing about
    // the name chosen: the program asks about the file it really writes, the
    // name with the extension after it (see the test above).
    void saveDialogLeavesTheQuestionToTheProgram()
    {
        Env e;
        e.tab->OpenBookStr("P1");
        e.tab->exportPageAsText();
        QPointer<QFileDialog> dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        // Qt's own overwrite question is switched off.
        QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        dialog->reject();
        // QPointer turns null once the rejected dialog is deleted, which the wait lets happen in
        // the event loop.
        QTRY_VERIFY(!dialog);
    }

    // The HTML exports ask before they replace a file, as the text export does.
    void htmlExportAsksBeforeReplacing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("page") << "PageAsHtml";
        QTest::newRow("all pages") << "AllAsHtml";
        QTest::newRow("page browser") << "AllAsHtmlScript";
    }
    void htmlExportAsksBeforeReplacing()
    {
        QFETCH(QString, command);
        Env e;
        e.tab->OpenBookStr("P1");
        const QString chosen = e.ownDir.filePath("x");
        const QString written = chosen + ".html";
        // The file the export would write already exists.
        QVERIFY(saveTextFile(written, "old\r\n"));
        e.tab->saveFileDialog = [&](const QString&, const QString&, const PathChosen& answer) { answer(chosen); };
        QStringList lines;

        TForm6::setNextAnswer(TForm6::Answer::No);
        // Actions are looked up by command name and triggered as the menu would.
        e.actions.value(command)->trigger();
        QCOMPARE(e.confirm->tag(), QStringLiteral("blocZam"));
        QCOMPARE(e.confirm->Txt->text(), "Файл " + written + " уже существует\nВы хотите заменить файл?");
        QVERIFY(readTextLines(written, &lines));
        QCOMPARE(lines, QStringList { "old" });

        TForm6::setNextAnswer(TForm6::Answer::Yes);
        QSignalSpy done(e.tab, &NotepadTab::exportDone);
        e.actions.value(command)->trigger();
        QVERIFY(done.wait()); // written in the background
        QVERIFY(readTextLines(written, &lines));
        // The replaced file starts with the HTML doctype line.
        QCOMPARE(lines.value(0), QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//RU\">"));
    }

    void unreadableTextFileIsReported()
    {
        Env e;
        e.tab->OpenBookStr("P1");
        e.tab->openFileDialog = [&](const QString&, const QString&, const PathChosen& chosen) {
            chosen(e.ownDir.filePath("missing.txt"));
        };
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        e.tab->addTextFromFile();
        // The reason in Russian on the second line, the system's words after it.
        QCOMPARE(e.confirm->Txt->text(),
            "Не удалось прочитать файл \"" + e.ownDir.filePath("missing.txt") + "\".\nФайл не найден ("
                + qt_error_string(ENOENT) + ")");
        QCOMPARE(e.memoText(), QStringLiteral("Gamma"));
        // Nothing was read, so the page and the button are as before.
        QVERIFY(!e.tab->BitBtn2->isEnabled());
    }

    void linkPopup_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("caption");
        QTest::newRow("mail") << "mailto:someone"
                              << "Написать письмо";
        QTest::newRow("web") << "http://dorvek.example.org/a?b=c"
                             << "Открыть ссылку";
        QTest::newRow("ftp") << "ftp://x"
                             << "";
    }
    void linkPopup()
    {
        QFETCH(QString, word);
        QFETCH(QString, caption);
        Env e;
        e.tab->show();
        // The word starts at position 4, after "see "; position 6 is inside it, and a double click
        // there selects the whole word.
        e.tab->Memo1->setPlainText("see " + word + " here");
        QTextCursor c(e.tab->Memo1->document());
        c.setPosition(6);
        const QPoint p = e.tab->Memo1->cursorRect(c).center();
        QTest::mouseDClick(e.tab->Memo1->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(e.tab->selectedText(), word);
        auto* menu = e.tab->findChild<QMenu*>("LinkMenu");
        // The popup opens only for selections that get a caption; ftp gets none.
        QCOMPARE(menu->isVisible(), !caption.isEmpty());
        if (caption.isEmpty())
            return;
        QCOMPARE(menu->actions().first()->text(), caption);
        menu->actions().first()->trigger();
        QCOMPARE(e.desktop.calls, QStringList { "opened " + word });
        menu->hide();
    }

    // The link item opens only what the notes and contacts would open.
    void linkOpensSafeAddressOnly_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("www") << "www.x.ru" << QStringList { "opened http://www.x.ru" };
        QTest::newRow("web") << "http://x.ru/a" << QStringList { "opened http://x.ru/a" };
        // A control character inside the selection makes the item open nothing.
        QTest::newRow("control character") << "http://x.ru/\x01a" << QStringList {};
        // A line break in the selection opens nothing, so the second line cannot be opened as an
        // address of its own.
        QTest::newRow("line break") << "mailto:a@b\nfile:///etc" << QStringList {};
    }
    void linkOpensSafeAddressOnly()
    {
        QFETCH(QString, selection);
        QFETCH(QStringList, calls);
        Env e;
        e.tab->Memo1->setPlainText(selection);
        e.tab->Memo1->selectAll();
        QCOMPARE(e.tab->selectedText(), selection);
        // The item is triggered directly, without the popup being shown.
        e.tab->findChild<QMenu*>("LinkMenu")->actions().first()->trigger();
        QCOMPARE(e.desktop.calls, calls);
    }

    void noPrinterIsReported()
    {
        Env e;
        e.tab->OpenBookStr("P1");
        // Stands in for printer detection; with no printer, both setup and printing report it.
        e.tab->hasPrinter = [] { return false; };
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        e.tab->printSetup();
        QCOMPARE(e.confirm->Txt->text(), QStringLiteral("Не найдено устройство для печати!"));
        // The error icon is shown with the message.
        QVERIFY(e.confirm->Err->isVisibleTo(e.confirm));
        // Cleared so the next check sees the message from printPage, not the one left over.
        e.confirm->Txt->clear();
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        e.tab->printPage();
        QCOMPARE(e.confirm->Txt->text(), QStringLiteral("Не найдено устройство для печати!"));
    }

    void printsToPdf()
    {
        Env e;
        e.tab->hasPrinter = [] { return true; };
        const QString pdf = e.ownDir.filePath("page.pdf");
        // Each print goes to a PDF file instead of a device.
        e.tab->preparePrinter = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        };
        auto pages = [&] {
            QFile f(pdf);
            if (!f.open(QIODevice::ReadOnly))
                return -1;
            // Counts page objects in the PDF as "/Type /Page" followed by anything but s, so
            // "/Pages" is not counted; -1 when no file was written.
            return int(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
        };
        e.tab->OpenBookStr("P1");
        e.tab->printPage();
        QCOMPARE(pages(), 1);
        QStringList many;
        for (int i = 0; i < 200; ++i)
            many << QStringLiteral("строка %1").arg(i);
        // 200 lines need at least three pages.
        e.tab->Memo1->setPlainText(many.join('\n'));
        e.tab->printPage();
        QVERIFY2(pages() >= 3, qPrintable(QString::number(pages())));
        // An empty text area prints nothing.
        QFile::remove(pdf);
        e.tab->Memo1->clear();
        e.tab->printPage();
        QVERIFY(!QFile::exists(pdf));
    }

    void fileChangedBehindTheNotepad_data()
    {
        QTest::addColumn<QString>("change"); // "replace", "delete", "folder"
        QTest::addColumn<bool>("edited"); // the open page has unsaved edits
        QTest::addColumn<bool>("atSave"); // found by the check before a save
        QTest::newRow("changed, no edit") << "replace" << false << false;
        QTest::newRow("changed, unsaved edit") << "replace" << true << false;
        QTest::newRow("changed, found at save") << "replace" << true << true;
        QTest::newRow("deleted, unsaved edit") << "delete" << true << false;
        QTest::newRow("folder in its place, unsaved edit") << "folder" << true << false;
    }
    void fileChangedBehindTheNotepad()
    {
        QFETCH(QString, change);
        QFETCH(bool, edited);
        QFETCH(bool, atSave);
        Env e;
        // The conflict copy's name is built from this clock: day, month and year, then hour and
        // minute joined by a dash, with the seconds dropped.
        e.clock.set(QDateTime(QDate(2026, 1, 31), QTime(23, 59, 30)));
        QStringList told;
        // Collects every message the file watch gives instead of showing it.
        e.caps.files.setTell([&told](const QString& text) { told << text; });
        e.tab->OpenBookStr("P1");
        if (edited) {
            e.tab->Memo1->moveCursor(QTextCursor::End);
            e.type("!");
        }
        // The user's version: the book with the typed "!".
        QStringList mine = kBook;
        mine[3] = QStringLiteral("Gamma!");
        const QString path = e.storePath();
        const QString shownPath = QDir::toNativeSeparators(path);
        // replace swaps in another file by rename; delete and folder remove the file, and folder
        // then makes a directory at its path.
        if (change == QLatin1String("replace"))
            replaceFromOutside(path, kOtherBook);
        else
            QVERIFY(QFile::remove(path));
        if (change == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        // A save checks the file first, so the change is found either way.
        if (atSave)
            e.tab->save();
        else
            e.caps.files.checkNow();
        QVERIFY(e.written());
        // Exactly one message, naming the store with native separators.
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.front().contains(shownPath), qPrintable(told.front()));

        const QString copy = e.file(QStringLiteral("saves/blocknot (конфликт 31.01.2026 23-59).sav"));
        if (change == QLatin1String("replace")) {
            // The other program's text is shown and left in the file; the
            // user's version, when there were edits, lies beside it.
            QCOMPARE(e.fileLines(), kOtherBook);
            QCOMPARE(e.memoText(), QStringLiteral("From elsewhere"));
            QVERIFY(!e.tab->isModified());
            // The user's version is kept beside the file only when there were edits to lose.
            QCOMPARE(QFile::exists(copy), edited);
            if (edited) {
                QStringList saved;
                QVERIFY(readTextLines(copy, &saved));
                QCOMPARE(saved, mine);
                QVERIFY2(told.front().contains(QDir::toNativeSeparators(copy)), qPrintable(told.front()));
            }
            // Nothing more to tell for the file as it is now.
            e.caps.files.checkNow();
            QCOMPARE(told.size(), 1);
            return;
        }
        // Deleted or a folder: the text stays, and the save writes it where
        // it can; where it cannot, it says so and keeps the edits.
        QVERIFY(!QFile::exists(copy));
        QCOMPARE(e.memoText(), QStringLiteral("Gamma!"));
        QSignalSpy saved(e.tab, &NotepadTab::saveDone);
        e.tab->save();
        QVERIFY(saved.wait(30000));
        const bool folder = change == QLatin1String("folder");
        // The save succeeds when the file was only deleted and fails when a directory is in the
        // way.
        QCOMPARE(saved.front().front().toBool(), !folder);
        QCOMPARE(e.tab->isModified(), folder);
        if (folder)
            QVERIFY2(e.ctx.confirm.Txt->text().contains(QStringLiteral("blocknot.sav")),
                qPrintable(e.ctx.confirm.Txt->text()));
        else
            QCOMPARE(e.fileLines(), mine);
        // The save after a delete or a failed save adds no second message.
        QCOMPARE(told.size(), 1);
    }

    // The watch sees a file replaced from outside by itself, and does not take
    // the notepad's own saves for changes.
    void watchNoticesAReplaceByItself()
    {
        Env e;
        e.caps.files.startWatching();
        // A settle time of 0, so a change is handled as soon as it is seen.
        e.caps.files.setSettleMs(0);
        QSignalSpy handled(&e.caps.files, &WatchedFiles::handled);
        e.tab->OpenBookStr("P1");
        e.tab->Memo1->moveCursor(QTextCursor::End);
        e.type("!");
        // The notepad's own save changes the file too; the handled signal caught below must come
        // from the outside replace, carrying the user's text.
        e.tab->save();
        QVERIFY(e.written());
        e.type("?");
        replaceFromOutside(e.storePath(), kOtherBook);
        QVERIFY(handled.wait(10000));
        QCOMPARE(handled.front().at(0).toString(), e.storePath());
        // The third argument of handled is the conflict copy's path.
        const QString copy = handled.front().at(2).toString();
        QStringList saved;
        QVERIFY(readTextLines(copy, &saved));
        // The copy holds the saved "!" and the unsaved "?", so the user's version loses nothing.
        QCOMPARE(saved.mid(2, 2), QStringList({ "$title=P1", "Gamma!?" }));
        QCOMPARE(e.memoText(), QStringLiteral("From elsewhere"));
    }
};

// QTEST_MAIN gives a full application, since the tab and its dialogs are widgets.
QTEST_MAIN(TestNotepadTab)
#include "testnotepadtab.moc"
