// The notes tab inside the real main window (built by the feature list): add,
// view, edit, move and delete written to "saves/zametki.sav", the reminder
// sheet, addresses in a note, the hint of a long note and the export.
#include "app/featurelist.h"
#include "app/mainwindow.h"
#include "app/pagecontrol.h"
#include "common/appsession.h"
#include "common/storewrites.h"
#include "notes/notestab.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

namespace {

const QString kNotes = QStringLiteral("saves/zametki.sav");

struct Rig : AppSession
{
    std::unique_ptr<TForm1> form;

    explicit Rig(const QStringList& notes)
    {
        clock.set(QDateTime(QDate(2005, 3, 5), QTime(9, 5, 7)));
        writeTextLines(file(kNotes), notes);
        settings.load();
        form = std::make_unique<TForm1>(ctx, makeFeatures());
        confirm->setParent(form.get(), confirm->windowFlags());
        form->load();
        form->setFormsReady();
    }
    NotesTab* tab() const { return form->findChild<NotesTab*>(); }
    // The file once the writes asked for have ended (they run on a worker).
    QStringList fileLines(const QString& name) const
    {
        if (NotesTab* t = tab())
            allWritten(t->writer());
        return AppSession::fileLines(name);
    }
};

const QStringList kThree { "a       <01.01.2005 1:00:00>", "b", "c" };

} // namespace

class TestNotesTab : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TForm6::clearNextAnswers(); }

    void addEditMoveDelete()
    {
        Rig rig(kThree);
        NotesTab* tab = rig.tab();
        QVERIFY(tab);
        QVERIFY(rig.form->tabSheet(3)->isAncestorOf(tab));
        QCOMPARE(tab->ListBox4->count(), 3);

        tab->BitBtn11->click();
        QVERIFY(tab->adding());
        QVERIFY(!tab->Edit7->isReadOnly());
        QTest::keyClicks(tab->Edit7, "Buy bread");
        tab->BitBtn11->click();
        QVERIFY(!tab->adding());
        QVERIFY(tab->Edit7->isReadOnly());
        QCOMPARE(rig.fileLines(kNotes).last(), "Buy bread       <05.03.2005 9:05:07>");

        // View, then edit the whole line in place.
        tab->ListBox4->setCurrentRow(1);
        tab->showNote();
        QCOMPARE(tab->Edit7->text(), "b");
        tab->BitBtn110->click();
        QVERIFY(!tab->ListBox4->isEnabled());
        QVERIFY(!tab->BitBtn12->isEnabled());
        tab->Edit7->setText("b2");
        tab->BitBtn110->click();
        QCOMPARE(rig.fileLines(kNotes).at(1), "b2");
        QVERIFY(tab->ListBox4->isEnabled());

        // Up and Down in the editor move the note; at the top nothing moves.
        tab->ListBox4->setCurrentRow(1);
        tab->showNote();
        QTest::keyClick(tab->Edit7, Qt::Key_Up);
        QCOMPARE(tab->selectedIndex(), 0);
        QCOMPARE(rig.fileLines(kNotes).first(), "b2");
        QTest::keyClick(tab->Edit7, Qt::Key_Up);
        QCOMPARE(tab->selectedIndex(), 0);
        QTest::keyClick(tab->Edit7, Qt::Key_Down);
        QCOMPARE(rig.fileLines(kNotes).at(1), "b2");

        TForm6::setNextAnswer(TForm6::Answer::Yes);
        tab->BitBtn12->click();
        QCOMPARE(rig.confirm->tag(), "delZam");
        QCOMPARE(rig.fileLines(kNotes),
            (QStringList { "a       <01.01.2005 1:00:00>", "c", "Buy bread       <05.03.2005 9:05:07>" }));
        QCOMPARE(tab->selectedIndex(), 0);
        QVERIFY(!tab->Edit7->isVisibleTo(tab));
    }

    // However the current note changes while one is shown, the editor shows
    // it and "Изменить" / "Удалить" act on it.
    void editorFollowsTheCurrentNote_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("remove");
        for (const char* how : { "click", "rightClick", "key", "program" }) {
            QTest::addRow("%s edit", how) << QString::fromLatin1(how) << false;
            QTest::addRow("%s delete", how) << QString::fromLatin1(how) << true;
        }
    }
    void editorFollowsTheCurrentNote()
    {
        QFETCH(QString, how);
        QFETCH(bool, remove);
        Rig rig(kThree);
        NotesTab* tab = rig.tab();
        rig.form->resize(600, 400);
        rig.form->PageControl1->setCurrentIndex(3);
        rig.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.form.get()));
        QListWidget* list = tab->ListBox4;
        const auto at = [list](int row) { return list->visualItemRect(list->item(row)).center(); };

        // Shown: note 1 ("b"); then note 2 becomes the current one.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at(1));
        QCOMPARE(tab->Edit7->text(), "b");
        if (how == "click")
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at(2));
        else if (how == "rightClick")
            QTest::mousePress(list->viewport(), Qt::RightButton, {}, at(2));
        else if (how == "key")
            QTest::keyClick(list, Qt::Key_Down);
        else
            list->setCurrentRow(2);
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(tab->Edit7->text(), "c");

        if (remove) {
            TForm6::setNextAnswer(TForm6::Answer::Yes);
            tab->BitBtn12->click();
            QCOMPARE(rig.fileLines(kNotes), (QStringList { kThree.at(0), "b" }));
        } else {
            tab->BitBtn110->click();
            tab->Edit7->setText("c2");
            tab->BitBtn110->click();
            QCOMPARE(rig.fileLines(kNotes), (QStringList { kThree.at(0), "b", "c2" }));
        }
    }

    // A note added by another feature during an edit goes to the end; the
    // edit stays on its own note and keeps it selected.
    void noteFromElsewhereDuringAnEdit()
    {
        Rig rig(kThree);
        NotesTab* tab = rig.tab();
        tab->ListBox4->setCurrentRow(0);
        tab->showNote();
        tab->BitBtn110->click();
        tab->Edit7->setText("a2");
        QVERIFY(rig.form->capabilities().notes.add({ "from the clipboard" }));
        QCOMPARE(tab->selectedIndex(), 0);
        QCOMPARE(tab->Edit7->text(), "a2");
        tab->BitBtn110->click();
        QCOMPARE(rig.fileLines(kNotes), (QStringList { "a2", "b", "c", "from the clipboard" }));
        QCOMPARE(tab->selectedIndex(), 0);
    }

    // A note longer than the editor's limit (1,000 typed and the stamp)
    // comes back whole when it is edited unchanged.
    void longNoteEditedUnchanged()
    {
        const QString note = QString(1000, QLatin1Char('n')) + "       <05.03.2005 9:05:07>";
        Rig rig({ note });
        NotesTab* tab = rig.tab();
        tab->ListBox4->setCurrentRow(0);
        tab->showNote();
        QCOMPARE(tab->Edit7->text(), note);
        tab->BitBtn110->click();
        tab->BitBtn110->click();
        QCOMPARE(rig.fileLines(kNotes), QStringList { note });
    }

    // A pasted line break becomes a blank: the note stays one line.
    void pastedBreakInANote()
    {
        Rig rig({});
        NotesTab* tab = rig.tab();
        tab->BitBtn11->click();
        QGuiApplication::clipboard()->setText("Первая\nВторая");
        tab->Edit7->paste();
        tab->BitBtn11->click();
        QCOMPARE(rig.fileLines(kNotes), QStringList { "Первая Вторая       <05.03.2005 9:05:07>" });
    }

    void sheetAddressesHintAndExport()
    {
        const QString wide = QString(300, QLatin1Char('w'));
        Rig rig({ "see www.example.org", wide });
        NotesTab* tab = rig.tab();
        rig.desktop.calls.clear();

        // Ctrl+Alt+Z: the selected note on the desktop.
        tab->N66->trigger();
        QVERIFY(rig.desktop.calls.isEmpty()); // nothing selected
        tab->ListBox4->setCurrentRow(0);
        tab->N66->trigger();
        QCOMPARE(rig.fileLines("saves/message.msg"), QStringList { "see www.example.org" });
        QVERIFY(rig.desktop.calls.last().startsWith("started "));

        tab->showNote();
        tab->Edit7->setSelection(4, 15);
        tab->openSelection();
        QCOMPARE(rig.desktop.calls.last(), "opened http://www.example.org");
        const int calls = rig.desktop.calls.size();
        tab->Edit7->setText("javascript:alert(1)"); // not an address the menu offers
        tab->Edit7->setSelection(0, 19);
        tab->openSelection();
        QCOMPARE(rig.desktop.calls.size(), calls);

        rig.form->resize(600, 400);
        rig.form->PageControl1->setCurrentIndex(3);
        rig.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.form.get()));
        QCOMPARE(tab->hintFor(1), wide);
        QCOMPARE(tab->hintFor(0), QString());
        QCOMPARE(tab->hintFor(5), QString());

        tab->saveFileDialog = [&](const QString&, const PathChosen& chosen) { chosen(rig.file("notes.html")); };
        QSignalSpy exported(tab, &NotesTab::exportDone);
        tab->exportHtml();
        QVERIFY(exported.wait());
        QStringList html;
        QVERIFY(readTextLines(rig.file("notes.html.html"), &html));
        QVERIFY(html.contains("        see www.example.org"));
        QCOMPARE(rig.desktop.calls.last(), "opened " + rig.file("notes.html.html"));
    }

    // Another program replaced the file while a note was being added: the
    // watch leaves the edit alone, and the add's save writes nothing over
    // the file; the list with the new note goes beside it, the file's notes
    // are shown, and the user is told.
    void addWhileTheFileChangedOnDisk()
    {
        Rig rig(kThree);
        NotesTab* tab = rig.tab();
        QVERIFY(tab);
        tab->BitBtn11->click();
        QTest::keyClicks(tab->Edit7, "Mine");
        const QStringList theirs { "x", "y" };
        QVERIFY(writeTextLines(rig.file(kNotes + ".sync"), theirs));
        QVERIFY(::rename(QFile::encodeName(rig.file(kNotes + ".sync")).constData(),
                    QFile::encodeName(rig.file(kNotes)).constData())
            == 0);
        rig.form->capabilities().files.checkNow();
        QVERIFY(tab->adding());
        QCOMPARE(tab->ListBox4->count(), 3);

        tab->BitBtn11->click();
        QCOMPARE(rig.fileLines(kNotes), theirs);
        QCOMPARE(tab->ListBox4->count(), 2);
        const QString copy = QStringLiteral("saves/zametki (конфликт 05.03.2005 09-05).sav");
        QCOMPARE(rig.fileLines(copy), kThree + QStringList { "Mine       <05.03.2005 9:05:07>" });
        QVERIFY2(rig.confirm->Txt->text().contains(QStringLiteral("zametki (конфликт")),
            qPrintable(rig.confirm->Txt->text()));
    }
};

QTEST_MAIN(TestNotesTab)
#include "testnotestab.moc"
