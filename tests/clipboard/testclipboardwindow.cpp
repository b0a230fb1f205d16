// The clipboard history inside the real main window: Ctrl+B's window and its
// monitor, the popup's commands, the way into the notes and the notepad,
// "Очистить буфер", and the offer to switch monitoring on.
#include "app/featurelist.h"
#include "app/mainwindow.h"
#include "clipboard/clipboardfeature.h"
#include "clipboard/clipboardwindow.h"
#include "common/appsession.h"
#include "notes/notestab.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace {

// Builds the real main window on an AppSession, so the clipboard window, its timer and the
// commands are the ones the program uses.
struct Rig
{
    explicit Rig(bool monitoring = true)
    {
        // The setting is written before the window exists, so monitoring is already on when the
        // window loads.
        if (monitoring)
            s.settings.Ini_Write("buffer", "true");
        form = std::make_unique<TForm1>(s.ctx, makeFeatures());
        // Once the form owns the confirmation box, AppSession's destructor sees a parent and
        // leaves deleting it to the form.
        s.confirm->setParent(form.get(), s.confirm->windowFlags());
        form->load();
        form->setFormsReady();
        form->started();
        // Found by object name; it can be null if the window is missing, which
        // windowShowsTheHistory checks.
        window = form->findChild<TForm9*>("TForm9");
    }
    // Answers queued with setNextAnswer belong to TForm6, not to the rig, so they are cleared here
    // to keep one test's unused answer out of the next.
    ~Rig() { TForm6::clearNextAnswers(); }

    // Another program copies, and Timer_Buf ticks.
    void copy(const QString& text)
    {
        clipboard().copy(text);
        // Runs one monitor step at once instead of waiting the timer's second.
        window->monitorStep();
    }
    FakeClipboard& clipboard() { return s.desktop.systemClipboardFake; }
    // The list's item texts, in the order shown: newest first, as previews.
    QStringList entries() const
    {
        QStringList out;
        for (int i = 0; i < window->ListBox_Buf->count(); ++i)
            out << window->ListBox_Buf->item(i)->text();
        return out;
    }
    void select(int row) { window->ListBox_Buf->setCurrentRow(row); }

    AppSession s;
    std::unique_ptr<TForm1> form;
    TForm9* window = nullptr;
};

} // namespace

class TestClipboardWindow : public QObject
{
    Q_OBJECT
private slots:
    void windowShowsTheHistory()
    {
        Rig rig;
        QVERIFY(rig.window);
        QVERIFY(rig.window->Timer_Buf->isActive());
        // One look at the clipboard per 1000 ms while the timer runs.
        QCOMPARE(rig.window->Timer_Buf->interval(), 1000);
        QVERIFY(rig.window->isHidden());
        QVERIFY(rig.window->windowFlags() & Qt::WindowStaysOnTopHint);

        // Memo1's font is changed before Ctrl+B, so the check below shows that the window takes
        // the main memo's size when it is shown.
        auto* memo1 = rig.form->findChild<QPlainTextEdit*>("Memo1");
        QFont f = memo1->font();
        f.setPointSize(17);
        memo1->setFont(f);
        // N49 is the command bound to Ctrl+B that opens the clipboard window.
        QAction* ctrlB = rig.form->command("N49");
        QVERIFY(ctrlB && ctrlB->isEnabled());
        QCOMPARE(ctrlB->shortcut(), QKeySequence("Ctrl+B"));
        ctrlB->trigger();
        QVERIFY(rig.window->isVisible());
        QCOMPARE(rig.window->windowTitle(), "Буфер обмена");
        QCOMPARE(rig.window->ListBox_Buf->font().pointSize(), 17);
        QCOMPARE(rig.window->Memo_buf->font().pointSize(), 17);

        rig.copy("первый");
        rig.copy("второй\r\nстрока");
        rig.copy(QString(60, 'x'));
        // Newest first: the 60 x's are cut to 55, and the CR LF is shown as the single "↵"
        // character.
        QCOMPARE(rig.entries(), (QStringList { QString(55, 'x'), "второй\u21b5строка", "первый" }));

        // Layout: full width; the text below the list takes the rest.
        rig.window->resize(500, 400);
        QCOMPARE(rig.window->ListBox_Buf->width(), 500);
        QCOMPARE(rig.window->Memo_buf->width(), 500);
        // The memo starts right under the list and fills the remaining 400 - list height.
        QCOMPARE(rig.window->Memo_buf->y(), rig.window->ListBox_Buf->height());
        QCOMPARE(rig.window->Memo_buf->height(), 400 - rig.window->ListBox_Buf->height());
    }

    // Timer_Buf wakes the program only while a look is due.
    void monitorSleepsWhileNothingChanges()
    {
        Rig rig;
        FakeClipboard& cb = rig.clipboard();
        QTimer* timer = rig.window->Timer_Buf;
        cb.copy("A");
        rig.window->monitorStep();
        // After a recorded step with nothing pending, the timer stops.
        QVERIFY(!timer->isActive());
        const int reads = cb.reads;

        cb.busy = true;
        cb.copy("B");
        // The copy alone starts the timer again, before any step runs.
        QVERIFY(timer->isActive());
        rig.window->monitorStep();
        QVERIFY(timer->isActive()); // busy: asked again next second
        cb.busy = false;
        // Waits for real timer ticks, up to 3 seconds, for the busy-free clipboard to be read.
        QTRY_COMPARE_WITH_TIMEOUT(rig.entries(), (QStringList { "B", "A" }), 3000);
        QVERIFY(!timer->isActive());
        // Two reads since the baseline: the busy attempt and the one that recorded "B".
        QCOMPARE(cb.reads, reads + 2);

        // Clearing the list restarts the timer so the present text can be recorded again.
        rig.window->N1->trigger(); // "Очистить список": "B" is recorded again
        QVERIFY(timer->isActive());
        rig.window->monitorStep();
        QCOMPARE(rig.entries(), QStringList { "B" });
        QVERIFY(!timer->isActive());
    }

    void popupCommands()
    {
        Rig rig;
        for (const char* t : { "A", "B\n#buffer", "C" })
            rig.copy(t);
        QCOMPARE(rig.clipboard().text(), "C");

        // N5 with the newest entry or nothing selected: nothing.
        rig.window->N5->trigger();
        // Row 0 is the newest, so N5 ignores it just as it ignores no selection.
        rig.select(0);
        rig.window->N5->trigger();
        QVERIFY(rig.clipboard().writes.endsWith("B\n #buffer"));
        // The only write so far is the escaped write-back of "B\n#buffer" from its copy.
        QCOMPARE(rig.clipboard().writes.size(), 1);
        // A double click on an older one puts it back; the monitor makes it the newest.
        rig.select(1);
        // The signal is emitted directly for item 1, the escaped "B" entry.
        emit rig.window->ListBox_Buf->itemDoubleClicked(rig.window->ListBox_Buf->item(1));
        QCOMPARE(rig.clipboard().text(), "B\n #buffer");
        rig.window->monitorStep();
        // The put-back text becomes a new newest entry, and its older copy stays in place.
        QCOMPARE(rig.entries(), (QStringList { "B\u21b5 #buffer", "C", "B\u21b5 #buffer", "A" }));

        rig.select(1);
        // N4 shows the selected record's text in Memo_buf; with no selection, the memo is emptied.
        rig.window->N4->trigger();
        QCOMPARE(rig.window->Memo_buf->toPlainText(), "C");
        rig.window->ListBox_Buf->clearSelection();
        rig.window->N4->trigger();
        QCOMPARE(rig.window->Memo_buf->toPlainText(), "");

        rig.select(0);
        // Deleting row 0 is ignored; deleting row 3 removes the oldest, "A".
        rig.window->N3->trigger(); // the newest stays
        rig.select(3);
        rig.window->N3->trigger();
        QCOMPARE(rig.entries(), (QStringList { "B\u21b5 #buffer", "C", "B\u21b5 #buffer" }));

        rig.window->N1->trigger();
        QCOMPARE(rig.entries(), QStringList {});
        rig.window->monitorStep(); // the clipboard's text comes back
        QCOMPARE(rig.entries(), QStringList { "B\u21b5 #buffer" });

        // "Очистить буфер"
        rig.form->command("N51")->trigger();
        // An empty clipboard text is never recorded, so the list keeps its one entry.
        QCOMPARE(rig.clipboard().text(), "");
        rig.window->monitorStep();
        QCOMPARE(rig.entries(), QStringList { "B\u21b5 #buffer" });
    }

    // A note from the history with characters the code page lacks: the
    // user is told before it is stored.
    void addToNotesWarnsOfTheCodePage()
    {
        Rig rig;
        // The emoji is a character the notes' code page lacks.
        rig.copy("Эмодзи 😀");
        rig.select(0);
        // The answer is queued beforehand so the warning box does not wait for a user.
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        rig.window->N6->trigger();
        QVERIFY2(rig.s.confirm->Txt->text().contains("😀"), qPrintable(rig.s.confirm->Txt->text()));
        // The stored line has "?" where the emoji was; the wait covers the worker that writes the
        // notes.
        QTRY_VERIFY_WITH_TIMEOUT(rig.s.fileLines("saves/zametki.sav").value(0).startsWith("Эмодзи ?"), 10000);
    }

    void addToNotesAndNotepad()
    {
        Rig rig;
        // A fixed clock makes the stamp known: 27 characters, as in the note tests.
        rig.s.clock.set(QDateTime(QDate(2005, 3, 5), QTime(9, 5, 7)));
        rig.copy(QString(973, 'a'));
        rig.copy(QString(974, 'b'));
        // Newest first: row 0 is the two-line text, row 1 the 974 b's, row 2 the 973 a's.
        rig.copy("две\nстроки");
        auto* notes = rig.form->findChild<NotesTab*>();
        const QString stamp = "       <05.03.2005 9:05:07>";

        rig.window->N6->trigger(); // nothing selected
        QCOMPARE(notes->store().size(), 0);
        rig.select(2);
        rig.window->N6->trigger();
        // The notes are written on a worker.
        QTRY_COMPARE_WITH_TIMEOUT(
            rig.s.fileLines("saves/zametki.sav"), QStringList { QString(973, 'a') + stamp }, 10000);
        // The notes list shows the added note as soon as it is saved.
        QCOMPARE(notes->ListBox4->count(), 1);

        TForm6::setNextAnswer(TForm6::Answer::Ok);
        rig.select(1);
        rig.window->N6->trigger();
        // 974 + 27 = 1001 characters is refused with this message, and the store keeps its one
        // note.
        QCOMPARE(rig.s.confirm->Txt->text(), "Невозможно добавить!\nРазмер буфера обмена больше 1000 символов!");
        QCOMPARE(notes->store().size(), 1);

        rig.select(0);
        rig.window->N6->trigger();
        // A multi-line note is stored as its lines, with the stamp on the last line only.
        QTRY_COMPARE_WITH_TIMEOUT(rig.s.fileLines("saves/zametki.sav"),
            (QStringList { QString(973, 'a') + stamp, "две", "строки" + stamp }), 10000);

        auto* memo1 = rig.form->findChild<QPlainTextEdit*>("Memo1");
        memo1->setPlainText("начало конец");
        QTextCursor c = memo1->textCursor();
        // "начало " is 7 characters, so positions 7 to 12 select "конец".
        c.setPosition(7);
        c.setPosition(12, QTextCursor::KeepAnchor);
        memo1->setTextCursor(c);
        // N8 replaces the memo's selection with the selected record, here row 0.
        rig.window->N8->trigger();
        QCOMPARE(memo1->toPlainText(), "начало две\nстроки");
    }

    void offerWhenTheMenuOpensWithMonitoringOff()
    {
        Rig rig(false);
        rig.clipboard().copy("A");
        // With monitoring off, a step records nothing and the timer stays stopped.
        rig.window->monitorStep();
        QCOMPARE(rig.window->ListBox_Buf->count(), 0);
        QVERIFY(!rig.window->Timer_Buf->isActive());

        QMenu* menu = rig.form->submenu("&Программа|Буфер обмена");
        QVERIFY(menu);
        // "No" leaves the setting unwritten, and Ini_Read returns "NO_VAL" for it.
        TForm6::setNextAnswer(TForm6::Answer::No);
        emit menu->aboutToShow();
        QTRY_COMPARE(rig.s.confirm->Txt->text(), "Слежение за буфером обмена отключено.\r\nВключить слежение?");
        QCOMPARE(rig.s.settings.Ini_Read("buffer"), "NO_VAL");

        TForm6::setNextAnswer(TForm6::Answer::Yes);
        emit menu->aboutToShow();
        QTRY_COMPARE(rig.s.settings.Ini_Read("buffer"), "true");
        // The answer reaches the settings file as well as the settings in memory.
        QVERIFY(rig.s.fileLines("dorvek.ini").contains("buffer=true"));
        QCOMPARE(rig.s.confirm->windowTitle(), "записная книжка");
        // Switching monitoring on starts the timer, so the "A" already on the clipboard is looked
        // at.
        QVERIFY(rig.window->Timer_Buf->isActive()); // "A" is looked at now
        rig.window->monitorStep();
        QCOMPARE(rig.window->ListBox_Buf->count(), 1);

        // With monitoring on, nothing is asked.
        rig.s.confirm->Txt->clear();
        // "No" is queued, so any question asked would leave its text in Txt, which the check below
        // expects to stay empty.
        TForm6::setNextAnswer(TForm6::Answer::No);
        emit menu->aboutToShow();
        // The question would come from a queued call (the submenu opens
        // first); a call queued after it runs once that one has.
        bool drained = false;
        // Posted to the window after the menu's own queued call, so once it has run, any question
        // would already have been asked.
        QTimer::singleShot(0, rig.window, [&drained] { drained = true; });
        QTRY_VERIFY(drained);
        QCOMPARE(rig.s.confirm->Txt->text(), QString());
    }
};

// Widgets are made here, so a full application object is needed.
QTEST_MAIN(TestClipboardWindow)
#include "testclipboardwindow.moc"
