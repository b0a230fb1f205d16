// The phone book tab inside the real main window (built by the feature list):
// the add, view, edit and delete flow written to "saves/telefon.sav", the
// picture button, links, the search window on its tick, import and export,
// and a save that fails.
#include "app/featurelist.h"
#include "app/mainwindow.h"
#include "app/pagecontrol.h"
#include "common/appsession.h"
#include "common/storewrites.h"
#include "phonebook/contactsearchwindow.h"
#include "phonebook/contactstore.h"
#include "phonebook/phonebookfeature.h"
#include "phonebook/phonebooktab.h"
#include "phonebook/vcardactions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <optional>

namespace {

const QString kBook = QStringLiteral("saves/telefon.sav");

struct Rig : AppSession
{
    std::unique_ptr<TForm1> form;

    explicit Rig(const QStringList& contacts)
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        writeTextLines(file(kBook), contacts);
        settings.load();
        form = std::make_unique<TForm1>(ctx, makeFeatures());
        confirm->setParent(form.get(), confirm->windowFlags());
        form->load();
        form->setFormsReady();
        waitLoaded();
    }
    // The book is read on a worker.
    void waitLoaded() const
    {
        if (PhoneBookTab* t = tab(); t && !t->isLoaded())
            QSignalSpy(t, &PhoneBookTab::loaded).wait(20000);
    }
    PhoneBookTab* tab() const { return form->findChild<PhoneBookTab*>(); }
    // The file once the writes asked for have ended (they run on a worker).
    QStringList fileLines(const QString& name) const
    {
        if (PhoneBookTab* t = tab())
            allWritten(t->writer());
        return AppSession::fileLines(name);
    }
    TForm5* search() const { return form->findChild<TForm5*>(); }
    QStringList names() const
    {
        QStringList out;
        for (int i = 0; i < tab()->ListBox2->count(); ++i)
            out << tab()->ListBox2->item(i)->text();
        return out;
    }
    void run(const char* command) { form->command(QLatin1String(command))->trigger(); }
};

const QStringList kContacts { "Иванов%&123&%mailto:iv@x.ru%&3", "борис%&129&%ICQ 1%&0",
    "Ивченко%&555&%%&/no/such/file.doc" };

} // namespace

class TestPhoneBookTab : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TForm6::clearNextAnswers(); }

    void tabShowsTheBookSorted()
    {
        Rig rig(kContacts);
        PhoneBookTab* tab = rig.tab();
        QVERIFY(tab);
        QVERIFY(rig.form->tabSheet(1)->isAncestorOf(tab));
        QCOMPARE(rig.names(), (QStringList { "борис", "Иванов", "Ивченко" }));
        QCOMPARE(tab->Label9->text(), "Всего: 3");
        QCOMPARE(tab->mode(), PhoneBookTab::Mode::Browsing);
    }

    // A picked file whose path the code page cannot hold is refused with a
    // message; the contact keeps its picture.
    void attachedPathOutsideTheCodePageIsRefused()
    {
        Rig rig(kContacts);
        PhoneBookTab* tab = rig.tab();
        tab->BitBtn6->click();
        tab->openFileDialog = [](const QString&, const PathChosen& chosen) { chosen(QStringLiteral("/d/файл中.txt")); };
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        tab->FotoFile->trigger();
        QVERIFY2(rig.confirm->Txt->text().contains(QStringLiteral("中")), qPrintable(rig.confirm->Txt->text()));
        QCOMPARE(tab->currentPicture(), 0);
        QVERIFY(tab->TelFileOS->text() != QStringLiteral("/d/файл中.txt"));

        tab->openFileDialog = [](const QString&, const PathChosen& chosen) { chosen(QStringLiteral("/d/файл.txt")); };
        tab->FotoFile->trigger();
        QCOMPARE(tab->TelFileOS->text(), QStringLiteral("/d/файл.txt"));
    }

    void addThroughTheButtons()
    {
        Rig rig(kContacts);
        PhoneBookTab* tab = rig.tab();
        tab->BitBtn6->click();
        QCOMPARE(tab->mode(), PhoneBookTab::Mode::Adding);
        QCOMPARE(tab->Edit4->text(), "Имя");
        QVERIFY(!tab->ListBox2->isEnabled());
        QVERIFY(tab->FotoFile->isEnabled());
        tab->Edit4->clear();
        QTest::keyClicks(tab->Edit4, "Ann & Co");
        tab->Edit5->clear();
        QTest::keyClicks(tab->Edit5, "+7&1");
        tab->Edit6->clear();
        QTest::keyClicks(tab->Edit6, "http://a.ru");
        QCOMPARE(tab->Edit4->text(), "Ann  Co"); // a typed "&" is dropped
        for (int i = 0; i < 17; ++i)
            tab->Foto1->click(); // 0 -> 1 .. 15 -> 0 -> 1
        QCOMPARE(tab->currentPicture(), 1);
        tab->BitBtn6->click();
        QCOMPARE(tab->mode(), PhoneBookTab::Mode::Browsing);
        QVERIFY(tab->ListBox2->isEnabled());
        QCOMPARE(rig.fileLines(kBook),
            (QStringList { "борис%&129&%ICQ 1%&0", "Иванов%&123&%mailto:iv@x.ru%&3",
                "Ивченко%&555&%%&/no/such/file.doc", "Ann  Co%&+71&%http://a.ru%&1" }));
        QCOMPARE(tab->selectedIndex(), 3);
        QCOMPARE(tab->Label9->text(), "Всего: 4");
    }

    void viewOpenEditAndDelete()
    {
        Rig rig(kContacts);
        PhoneBookTab* tab = rig.tab();
        rig.desktop.calls.clear();
        tab->selectContact(1);
        QTest::keyClick(tab->ListBox2, Qt::Key_Return);
        QCOMPARE(tab->mode(), PhoneBookTab::Mode::Viewing);
        QCOMPARE(tab->Edit1->text(), "Иванов");
        QVERIFY(tab->ListBox3->isVisibleTo(tab));
        QVERIFY(!tab->Edit3->isVisibleTo(tab));
        QCOMPARE(tab->currentPicture(), 3);
        tab->openLink();
        tab->copyLink();
        QCOMPARE(rig.desktop.calls, (QStringList { "opened mailto:iv@x.ru", "clipboard mailto:iv@x.ru" }));

        // Editing keeps an attached file's path while the picture is left alone.
        tab->selectContact(2);
        tab->showContact();
        QCOMPARE(tab->currentPicture(), kAttachedFile);
        tab->Foto1->click(); // the file does not exist: nothing opens
        QCOMPARE(rig.desktop.calls.size(), 2);
        tab->BitBtn9->click();
        QCOMPARE(tab->mode(), PhoneBookTab::Mode::Editing);
        tab->Edit5->setText("556");
        tab->BitBtn9->click();
        QCOMPARE(rig.fileLines(kBook).last(), "Ивченко%&556&%%&/no/such/file.doc");
        QCOMPARE(tab->selectedIndex(), 2);

        // "Нет" keeps the contact; "Да" deletes it and selects the one before.
        tab->showContact();
        TForm6::setNextAnswer(TForm6::Answer::No);
        tab->BitBtn8->click();
        QCOMPARE(rig.fileLines(kBook).size(), 3);
        TForm6::setNextAnswer(TForm6::Answer::Yes);
        tab->BitBtn8->click();
        QCOMPARE(rig.confirm->tag(), "delT");
        QCOMPARE(rig.names(), (QStringList { "борис", "Иванов" }));
        QCOMPARE(rig.fileLines(kBook).size(), 2);
        QCOMPARE(tab->selectedIndex(), 1);
        QCOMPARE(tab->Label9->text(), "Всего: 2");
        QCOMPARE(tab->mode(), PhoneBookTab::Mode::Browsing);
    }

    // An added or edited name goes to its sorted row at either end of the
    // list; the list stays the book's names in order, the file follows, and
    // the row of that name is the one selected.
    void changedNameTakesItsRow_data()
    {
        QTest::addColumn<int>("edited"); // -1: added
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("selected");
        QTest::newRow("added first") << -1 << "Алла" << QStringList { "Алла", "борис", "Иванов", "Ивченко" } << 0;
        QTest::newRow("added last") << -1 << "яна" << QStringList { "борис", "Иванов", "Ивченко", "яна" } << 3;
        QTest::newRow("last edited to first") << 2 << "Алла" << QStringList { "Алла", "борис", "Иванов" } << 0;
        QTest::newRow("first edited to last") << 0 << "яна" << QStringList { "Иванов", "Ивченко", "яна" } << 2;
        QTest::newRow("first stays first") << 0 << "боря" << QStringList { "боря", "Иванов", "Ивченко" } << 0;
    }
    void changedNameTakesItsRow()
    {
        QFETCH(int, edited);
        QFETCH(QString, name);
        QFETCH(QStringList, names);
        QFETCH(int, selected);
        Rig rig(kContacts);
        PhoneBookTab* tab = rig.tab();
        QPushButton* button = edited < 0 ? tab->BitBtn6 : tab->BitBtn9;
        if (edited >= 0) {
            tab->selectContact(edited);
            tab->showContact();
        }
        button->click();
        tab->Edit4->setText(name);
        button->click();
        QCOMPARE(rig.names(), names);
        QCOMPARE(tab->store().names(), names);
        QCOMPARE(tab->selectedIndex(), selected);
        QCOMPARE(tab->ListBox2->currentItem()->text(), name);
        QStringList written;
        for (const QString& line : rig.fileLines(kBook))
            written << contactName(line).toString();
        QCOMPARE(written, names);
    }

    // A name longer than the editor's limit comes back whole when the
    // contact is edited unchanged.
    void longNameEditedUnchanged()
    {
        const QString line = QString(607, QChar(0x0416)) + "%&1&%%&0";
        Rig rig({ line });
        PhoneBookTab* tab = rig.tab();
        tab->selectContact(0);
        tab->showContact();
        tab->BitBtn9->click();
        QCOMPARE(tab->Edit4->text().size(), 607);
        tab->BitBtn9->click();
        QCOMPARE(rig.fileLines(kBook), QStringList { line });
    }

    // A pasted line break becomes a blank and a pasted "&" is dropped: the
    // contact stays one record.
    void pastedBreakInAName()
    {
        Rig rig({});
        PhoneBookTab* tab = rig.tab();
        tab->BitBtn6->click();
        tab->Edit4->clear();
        QGuiApplication::clipboard()->setText("Вставка%&X\r\nВторая");
        tab->Edit4->paste();
        tab->BitBtn6->click();
        QCOMPARE(rig.fileLines(kBook).size(), 1);
        QVERIFY(rig.fileLines(kBook).first().startsWith("Вставка%X Вторая%&"));
    }

    // The names list stays enabled while a contact is shown: editing after
    // the selection moved takes the picture of the selected contact, not the
    // attached file of the one shown before.
    void editAfterTheSelectionMoved()
    {
        Rig rig(kContacts);
        PhoneBookTab* tab = rig.tab();
        tab->selectContact(2);
        tab->showContact();
        QCOMPARE(tab->currentPicture(), kAttachedFile);
        tab->selectContact(1);
        tab->BitBtn9->click();
        tab->BitBtn9->click();
        QCOMPARE(rig.fileLines(kBook),
            (QStringList {
                "борис%&129&%ICQ 1%&0", "Иванов%&123&%mailto:iv@x.ru%&3", "Ивченко%&555&%%&/no/such/file.doc" }));
    }

    void searchRunsOnTheTick()
    {
        Rig rig(kContacts);
        PhoneBookTab* tab = rig.tab();
        TForm5* search = rig.search();
        QVERIFY(search);
        rig.form->PageControl1->setCurrentIndex(0);
        rig.run("ContactFind");
        QCOMPARE(rig.form->PageControl1->currentIndex(), 1);
        QVERIFY(search->isVisible());
        tab->BitBtn6->click(); // typing a query cancels an add
        search->Edit1->insert("ив");
        QCOMPARE(tab->selectedIndex(), -1); // only the tick searches
        rig.tick.tick();
        QCOMPARE(tab->selectedIndex(), 1);
        QCOMPARE(tab->mode(), PhoneBookTab::Mode::Browsing);
        QVERIFY(!search->queryChanged());
        search->CheckBox1->setChecked(true);
        rig.run("ContactSearch"); // F3: the search again
        QCOMPARE(tab->selectedIndex(), -1);
        search->Radio1Phone->click();
        QVERIFY(!search->CheckBox1->isEnabled());
        search->Edit1->setText("55");
        rig.tick.tick();
        QCOMPARE(tab->selectedIndex(), 2);
        search->Close->click();
        QVERIFY(!search->isVisible());
    }

    void importAndExport()
    {
        Rig rig(kContacts);
        PhoneBookTab* tab = rig.tab();
        tab->openFileDialog = [](const QString& filter, const PathChosen& chosen) {
            chosen(filter.contains(".adr") ? QStringLiteral(DORVEK_TEST_DATA "/contacts.adr") : QString());
        };
        rig.run("ContactsImport");
        rig.run("ContactsImport"); // duplicates stay
        QCOMPARE(rig.fileLines(kBook).count("Иван Петров%& - &%mailto:ivan@example.ru%&0"), 2);
        QCOMPARE(tab->Label9->text(), "Всего: 7");

        // Another file: the message, nothing imported.
        writeTextLines(rig.file("other.adr"), { "a", "b", "c", "d", "e", "f", "g" });
        tab->openFileDialog = [&](const QString&, const PathChosen& chosen) { chosen(rig.file("other.adr")); };
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        rig.run("ContactsImport");
        QCOMPARE(rig.confirm->Txt->text(), "Файл не является\nконтакт листом Opera!");
        QCOMPARE(rig.fileLines(kBook).size(), 7);

        // The export runs in the background and tells its end.
        tab->saveFileDialog = [&](const QString&, const PathChosen& chosen) { chosen(rig.file("book")); };
        QSignalSpy exported(tab, &PhoneBookTab::exportDone);
        rig.run("ContactsAsHtml");
        QVERIFY(exported.wait());
        QStringList html;
        QVERIFY(readTextLines(rig.file("book.html"), &html));
        QVERIFY(html.contains("        <b>Иван Петров</b>"));
        QCOMPARE(rig.desktop.calls.last(), "opened " + rig.file("book.html"));
    }

    // The export's file choice is up without stopping the main tick (no
    // event loop of its own); the file chosen there is then written.
    void exportChoiceKeepsTheTickRunning()
    {
        Rig rig(kContacts);
        rig.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.form.get()));
        int ticks = 0;
        const Registration counter = rig.tick.add(MainTick::At::EveryTick, 99, [&] { ++ticks; });
        QSignalSpy exported(rig.tab(), &PhoneBookTab::exportDone);
        rig.run("ContactsAsHtml");
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 2, 10000);
        QVERIFY(dialog->isVisible());
        QVERIFY(exported.isEmpty());

        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(rig.file("book")); // typed in
        static_cast<QDialog*>(dialog)->accept(); // public there
        QVERIFY(exported.wait());
        QCOMPARE(exported.first().first().toString(), rig.file("book.html"));
        QStringList html;
        QVERIFY(readTextLines(rig.file("book.html"), &html));
        QVERIFY(html.contains("        <b>Иванов</b>"));
    }

    // While the book is being read the page takes no edit and writes
    // nothing: an import and a search wait for it, a delete does nothing,
    // and the file keeps every contact.
    void bookBeingReadIsNeverOverwritten()
    {
        Rig rig(kContacts);
        PhoneBookTab* tab = rig.tab();
        tab->ADD(); // read again
        QVERIFY(!tab->isLoaded());
        QVERIFY(!tab->isEnabled());
        QCOMPARE(tab->ListBox2->count(), 0);
        tab->openFileDialog = [](const QString& filter, const PathChosen& chosen) {
            chosen(filter.contains(".adr") ? QStringLiteral(DORVEK_TEST_DATA "/contacts.adr") : QString());
        };
        rig.run("ContactsImport");
        tab->DelT();
        rig.run("ContactFind");
        rig.search()->Edit1->insert("ив");
        rig.tick.tick();
        QVERIFY(rig.search()->queryChanged());
        QCOMPARE(rig.fileLines(kBook), kContacts);

        QSignalSpy loaded(tab, &PhoneBookTab::loaded);
        QVERIFY(loaded.wait());
        QVERIFY(tab->isEnabled());
        QCOMPARE(tab->Label9->text(), "Всего: 5"); // the import came after the reading
        QCOMPARE(rig.fileLines(kBook).size(), 5);
        rig.tick.tick();
        QVERIFY(rig.names().value(tab->selectedIndex()).startsWith("Ив"));
    }

    // A book that cannot be read is told once the reading on the worker
    // ends; the page is then ready, empty.
    void unreadableBookIsReported()
    {
        Rig rig(kContacts);
        PhoneBookTab* tab = rig.tab();
        // A file that every read fails on, whoever runs the test.
        QFile::remove(rig.file(kBook));
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), rig.file(kBook)));
        QSignalSpy loaded(tab, &PhoneBookTab::loaded);
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        tab->ADD();
        QVERIFY(loaded.wait());
        QVERIFY2(
            rig.confirm->Txt->text().startsWith("Не удалось прочитать файл"), qPrintable(rig.confirm->Txt->text()));
        QVERIFY(rig.confirm->Txt->text().contains("telefon.sav"));
        QVERIFY(tab->isEnabled());
    }

    // vCard through the menu: the warning about characters the code page
    // lacks comes before the file changes, then the counts; the export
    // writes the book.
    void vCardImportAndExport()
    {
        Rig rig(kContacts);
        PhoneBookTab* tab = rig.tab();
        QVERIFY(saveTextFile(rig.file("in.vcf"),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Zoë\r\nTEL:5\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nFN:Иванов\r\nTEL:1-2-3\r\nEND:VCARD\r\nBEGIN:VCARD\r\nTEL:9\r\nEND:VCARD\r\n"));
        tab->openFileDialog = [&](const QString& filter, const PathChosen& chosen) {
            chosen(filter.contains("*.vcf") ? rig.file("in.vcf") : QString());
        };
        auto* feature = static_cast<PhoneBookFeature*>(rig.form->feature("phonebook"));
        QSignalSpy imported(&feature->vcard()->files(), &FileExchange::importDone);
        TForm6::setNextAnswer(TForm6::Answer::No);
        rig.run("ContactsImportVCard");
        QVERIFY(imported.wait());
        QCOMPARE(rig.fileLines(kBook), kContacts);
        QVERIFY(!QFile::exists(rig.file(kBook) + ".before-import"));

        TForm6::setNextAnswer(TForm6::Answer::Yes);
        rig.run("ContactsImportVCard");
        QVERIFY(imported.wait());
        QVERIFY(rig.confirm->Txt->text().contains("Добавлено контактов: 1."));
        QVERIFY(rig.confirm->Txt->text().contains("Пропущено как повторы (уже есть): 1."));
        QVERIFY(rig.confirm->Txt->text().contains("Не принято: 1."));
        QVERIFY(rig.fileLines(kBook).contains("Zo?%&5&%%&0"));
        QCOMPARE(tab->Label9->text(), "Всего: " + QString::number(kContacts.size() + 1));
        QVERIFY(QFile::exists(rig.file(kBook) + ".before-import"));

        tab->saveFileDialog = [&](const QString&, const PathChosen& chosen) { chosen(rig.file("out")); };
        rig.run("ContactsAsVCard");
        QByteArray out;
        QVERIFY(readFileBytes(rig.file("out.vcf"), &out));
        QCOMPARE(out.count("BEGIN:VCARD"), kContacts.size() + 1);
    }

    void failedSaveIsReported()
    {
        Rig rig(kContacts);
        PhoneBookTab* tab = rig.tab();
        // The book's place is taken by a folder: the save cannot replace it.
        QDir(rig.paths.savesDir()).remove("telefon.sav");
        QVERIFY(QDir(rig.paths.savesDir()).mkdir("telefon.sav"));
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        tab->BitBtn6->click();
        tab->BitBtn6->click();
        QVERIFY(allWritten(tab->writer()));
        QVERIFY(rig.confirm->Txt->text().startsWith("Не удалось сохранить файл"));
        QVERIFY(rig.confirm->Txt->text().contains("telefon.sav"));
        QCOMPARE(tab->ListBox2->count(), 4); // the change stays in the list
    }

    // The end of the program waits for a write of the book that runs; one
    // that fails is told and calls the end off.
    void exitWaitsForARunningWrite_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("written") << true;
        QTest::newRow("failed") << false;
    }
    void exitWaitsForARunningWrite()
    {
        QFETCH(bool, writable);
        Rig rig(kContacts);
        PhoneBookTab* tab = rig.tab();
        if (!writable) {
            QDir(rig.paths.savesDir()).remove("telefon.sav");
            QVERIFY(QDir(rig.paths.savesDir()).mkdir("telefon.sav"));
            TForm6::setNextAnswer(TForm6::Answer::Ok);
        }
        tab->selectContact(0);
        tab->DelT();
        QVERIFY(tab->writer().isWriting());
        std::optional<bool> end;
        rig.form->feature("phonebook")->saveBeforeExit([&](bool goOn) { end = goOn; });
        QVERIFY(!end); // the write's result comes from the event loop
        QVERIFY(allWritten(tab->writer()));
        QCOMPARE(end, std::optional<bool>(writable));
        if (writable)
            QCOMPARE(rig.fileLines(kBook).size(), kContacts.size() - 1);
        else
            QVERIFY(rig.confirm->Txt->text().startsWith("Не удалось сохранить файл"));
    }

    // Once the event loop has stopped, the write that runs and the one that
    // waits end on the spot.
    void endAfterTheLoopFinishesWrites()
    {
        Rig rig(kContacts);
        PhoneBookTab* tab = rig.tab();
        for (int i = 0; i < 2; ++i) {
            tab->selectContact(0);
            tab->DelT();
        }
        rig.form->saveOnExit();
        QVERIFY(!tab->writer().isWriting());
        QCOMPARE(rig.AppSession::fileLines(kBook).size(), kContacts.size() - 2);
    }
};

QTEST_MAIN(TestPhoneBookTab)
#include "testphonebooktab.moc"
