// Quick launch in the real main window: the menu's fifteen slots, opening an
// entry through the desktop, the settings page's edits and the file after
// each, and an entry taken out for editing that the window's closing puts
// back.
#include "app/featurelist.h"
#include "app/mainwindow.h"
#include "common/appsession.h"
#include "common/storewrites.h"
#include "quicklaunch/quicklaunchfeature.h"
#include "quicklaunch/quicklaunchpage.h"
#include "settings/settingsfeature.h"
#include "settings/settingswindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

// Path of the list file relative to the session's folder; the constructor writes it through
// file(), and fileLines() reads it back by the same name.
const QString kFile = QStringLiteral("saves/quick_start.sav");

// Builds the real main window over one AppSession, and the steps run in a set order. The list file
// is written first so that form->load() finds it. Settings are loaded before the form is made, and
// the confirm dialog is attached to the form before load() can show it.
struct Rig : AppSession
{
    std::unique_ptr<TForm1> form;

    // withFile false leaves the list file unwritten, so a test can put a folder at its name before
    // the feature reads it.
    explicit Rig(const QStringList& entries = {}, bool withFile = true)
    {
        if (withFile)
            writeTextLines(file(kFile), entries);
        settings.load();
        form = std::make_unique<TForm1>(ctx, makeFeatures());
        // Passing the dialog's own flags keeps it a separate window under the form; the
        // one-argument setParent would drop its window type and make it a child widget.
        confirm->setParent(form.get(), confirm->windowFlags());
        form->load();
        form->setFormsReady();
    }
    // Looks the feature up by the name it is registered under, and casts it to the quick-launch
    // type every test here uses.
    QuickLaunchFeature* feature() const { return static_cast<QuickLaunchFeature*>(form->feature("quick launch")); }
    // The file once the writes asked for have ended (they run on a worker).
    QStringList fileLines(const QString& name) const
    {
        // Reading straight after a click could see the file as it was before the last change, so
        // this waits for the writer's queue to drain first.
        allWritten(feature()->writer());
        return AppSession::fileLines(name);
    }
    // Menu actions are named "N11" followed by the slot number: slot(1) is "N111" and slot(15) is
    // "N1115".
    QAction* slot(int k) const { return form->command(QStringLiteral("N11%1").arg(k)); }
    // The visible slots' captions.
    QStringList visibleSlots() const
    {
        QStringList out;
        // Only visible actions count, so a list of two gives two captions and an empty list gives
        // an empty result.
        for (int k = 1; k <= 15; ++k)
            if (slot(k)->isVisible())
                out << slot(k)->text();
        return out;
    }
    QuickLaunchPage* page() const
    {
        // Each call shows the settings window on the quick-launch page before returning it, so a
        // hidden window is shown again by any later call.
        static_cast<SettingsFeature*>(form->feature("settings"))->showWindow(QuickLaunchFeature::SettingsPage);
        return feature()->page();
    }
    TForm2* settingsWindow() const { return static_cast<SettingsFeature*>(form->feature("settings"))->window(); }
    // Goes through page(), so selecting also reopens the settings window.
    void select(int row) const { page()->Quk_List->setCurrentRow(row); }
};

// Gives "p1=/opt/p1" through "pn=/opt/pn"; entries(16) is one more than the menu holds.
QStringList entries(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("p%1=/opt/p%1").arg(i);
    return out;
}

} // namespace

class TestQuickLaunch : public QObject
{
    Q_OBJECT
private slots:
    // Drops queued dialog answers, so one left unused by a test cannot answer a dialog in the
    // next.
    void cleanup() { TForm6::clearNextAnswers(); }

    void menuSlots_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty list: all hidden") << QStringList() << QStringList();
        // A single "&" in an action's text marks a shortcut letter, so the caption "A&B" is shown
        // doubled as "A&&B".
        QTest::newRow("two") << QStringList { "Текст=/usr/bin/gedit", "A&B=/x" } << QStringList { "Текст", "A&&B" };
        // A line without "=" is captioned with the whole line, an empty line with "ERR", and
        // "=/bin/ls" with an empty caption; all three still take a slot.
        QTest::newRow("odd lines") << QStringList { "no equals", "", "=/bin/ls" }
                                   << QStringList { "no equals", "ERR", "" };
        QStringList sixteen;
        for (int i = 1; i <= 15; ++i)
            sixteen << QStringLiteral("p%1").arg(i);
        // p16 is left out of the captions, yet the tray check below still gets all sixteen
        // entries.
        QTest::newRow("sixteen: fifteen shown") << entries(16) << sixteen;
    }
    void menuSlots()
    {
        QFETCH(QStringList, entries);
        Rig rig(entries);
        QFETCH(QStringList, shown);
        QCOMPARE(rig.visibleSlots(), shown);
        QVERIFY(rig.form->command("QuickEdit")->isEnabled());
        // The tray receives the list exactly as loaded, including entries past the fifteenth.
        QCOMPARE(rig.form->capabilities().tray.launchList(), entries);
    }

    void sixteenthMovesIntoTheMenu()
    {
        Rig rig(entries(16));
        // Row 15 is the sixteenth entry. After the move the selection stays on row 15, which now
        // holds p15.
        rig.select(15);
        rig.page()->SpeedButton14->click();
        QCOMPARE(rig.slot(15)->text(), QStringLiteral("p16"));
        // Index 14 is the fifteenth line, the last one the menu shows.
        QCOMPARE(rig.fileLines(kFile).at(14), QStringLiteral("p16=/opt/p16"));
        QCOMPARE(rig.fileLines(kFile).at(15), QStringLiteral("p15=/opt/p15"));
        QCOMPARE(rig.page()->Quk_List->currentRow(), 15);
    }

    void opensAnEntry()
    {
        Rig rig;
        const QString program = rig.file(QStringLiteral("run.sh"));
        writeTextLines(program, { "#!/bin/sh" });
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        const QString doc = rig.file(QStringLiteral("doc.txt"));
        writeTextLines(doc, { "text" });
        // The file is rewritten after the Rig was built, so start() is what loads these four
        // entries into the slots.
        writeTextLines(rig.file(kFile),
            { "Run=" + program, "Doc=" + doc, "Gone=" + rig.file(QStringLiteral("gone")), "no equals" });
        rig.feature()->start();
        rig.slot(1)->trigger();
        rig.slot(2)->trigger();
        rig.slot(3)->trigger();
        rig.slot(4)->trigger();
        // Slot 5 has no entry behind it and adds no desktop call.
        rig.feature()->openSlot(5);
        // Only the executable is started and only the text file is opened; the missing path and
        // the line without "=" produce neither call.
        QCOMPARE(rig.desktop.callsStartingWith("started"), QStringList { "started " + program });
        QCOMPARE(rig.desktop.callsStartingWith("opened"), QStringList { "opened " + doc });
    }

    void editsOnThePage()
    {
        Rig rig(entries(5));
        QuickLaunchPage* p = rig.page();
        QCOMPARE(p->Quk_List->count(), 5);
        // Add needs both fields.
        p->Quik_Start_Name->setText(QStringLiteral("Новая"));
        p->Quik_Add->click();
        QCOMPARE(rig.feature()->list().size(), 5);
        // Replacing the chooser keeps a file dialog from opening; the callback hands back a fixed
        // path at once.
        p->chooseProgram = [](std::function<void(const QString&)> chosen) { chosen(QStringLiteral("/usr/bin/new")); };
        p->SpeedButton12->click();
        QCOMPARE(p->Quik_Start_Program->text(), QStringLiteral("/usr/bin/new"));
        p->Quik_Add->click();
        // Six entries now, and the new one is appended as the last line; both fields are cleared
        // after a successful add.
        QCOMPARE(rig.fileLines(kFile).last(), QStringLiteral("Новая=/usr/bin/new"));
        QVERIFY(p->Quik_Start_Name->text().isEmpty() && p->Quik_Start_Program->text().isEmpty());
        QCOMPARE(rig.slot(6)->text(), QStringLiteral("Новая"));

        // "Редактировать" on the third: out at once, back at the end on add.
        rig.select(2);
        // Taking the third out fills both fields and locks the list. The file drops from six lines
        // to five at once, before anything is added back.
        p->Quik_Readkt->click();
        QCOMPARE(p->Quik_Start_Name->text(), QStringLiteral("p3"));
        QCOMPARE(p->Quik_Start_Program->text(), QStringLiteral("/opt/p3"));
        QVERIFY(!p->Quk_List->isEnabled());
        QCOMPARE(rig.fileLines(kFile).size(), 5);
        QVERIFY(!rig.fileLines(kFile).contains(QStringLiteral("p3=/opt/p3")));
        p->Quik_Start_Name->setText(QStringLiteral("p3b"));
        // The edited name goes back in at the end while the path stays as it was taken out.
        p->Quik_Add->click();
        QVERIFY(p->Quk_List->isEnabled());
        QCOMPARE(rig.fileLines(kFile),
            QStringList(
                { "p1=/opt/p1", "p2=/opt/p2", "p4=/opt/p4", "p5=/opt/p5", "Новая=/usr/bin/new", "p3b=/opt/p3" }));

        rig.select(0);
        // On the first row this button removes the entry: the order p1,p2,p4 becomes p2,p4. A move
        // down would give p2,p1, and the next check would not hold.
        p->SpeedButton11->click();
        QCOMPARE(rig.fileLines(kFile).first(), QStringLiteral("p2=/opt/p2"));
        rig.select(0);
        p->SpeedButton13->click();
        // The next button moves the first entry down one place, giving p4,p2, and menu slot 1
        // follows.
        QCOMPARE(rig.fileLines(kFile).mid(0, 2), QStringList({ "p4=/opt/p4", "p2=/opt/p2" }));
        QCOMPARE(rig.slot(1)->text(), QStringLiteral("p4"));
        // The name field takes no "=".
        p->Quik_Start_Name->clear();
        // The field drops "=", since the list splits each line at its first "=".
        QTest::keyClicks(p->Quik_Start_Name, QStringLiteral("a=b"));
        QCOMPARE(p->Quik_Start_Name->text(), QStringLiteral("ab"));
    }

    // A name longer than the field's limit is taken out whole and comes back
    // unchanged.
    void longNameTakenOutWhole()
    {
        // Forty characters, more than the name field is set to take.
        const QString name = QString(40, QLatin1Char('q'));
        Rig rig({ name + "=/opt/q" });
        QuickLaunchPage* p = rig.page();
        rig.select(0);
        p->Quik_Readkt->click();
        QCOMPARE(p->Quik_Start_Name->text(), name);
        p->Quik_Add->click();
        QCOMPARE(rig.fileLines(kFile), QStringList { name + "=/opt/q" });
    }

    // An entry taken out and never added goes back to the end when the
    // settings window is hidden.
    void takenOutEntryComesBack()
    {
        Rig rig(entries(3));
        QuickLaunchPage* p = rig.page();
        rig.select(0);
        p->Quik_Readkt->click();
        // Two of three lines are left, so slot 3 is hidden while the entry is out.
        QCOMPARE(rig.fileLines(kFile).size(), 2);
        QVERIFY(!rig.slot(3)->isVisible());
        rig.settingsWindow()->hide();
        QCOMPARE(rig.fileLines(kFile), QStringList({ "p2=/opt/p2", "p3=/opt/p3", "p1=/opt/p1" }));
        QCOMPARE(rig.slot(3)->text(), QStringLiteral("p1"));
        QVERIFY(p->Quk_List->isEnabled());
        QVERIFY(p->Quik_Start_Name->text().isEmpty());
        // Hidden again with nothing taken out: nothing changes.
        rig.page();
        rig.settingsWindow()->hide();
        QCOMPARE(rig.fileLines(kFile).size(), 3);
    }

    void editCommandShowsThePage()
    {
        Rig rig;
        rig.form->command("QuickEdit")->trigger();
        TForm2* w = rig.settingsWindow();
        QVERIFY(w->isVisible());
        // Both the page shown and the row of the page list are the quick-launch page.
        QCOMPARE(w->currentPage(), int(QuickLaunchFeature::SettingsPage));
        QCOMPARE(w->ListBox4->currentRow(), int(QuickLaunchFeature::SettingsPage));
    }

    // A failed save and an unreadable file reach the user.
    void failuresAreTold()
    {
        Rig rig({}, false);
        // No file was written, so a folder can take its name and the read fails.
        QVERIFY(QDir(rig.paths.savesDir()).mkdir(QStringLiteral("quick_start.sav")));
        // The answer is queued before start(), because the read failure opens the dialog at once,
        // and the queued answer closes it without waiting for a click.
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        rig.feature()->start();
        QVERIFY(rig.confirm->Txt->text().startsWith(QStringLiteral("Не удалось прочитать")));
        QVERIFY(rig.confirm->Txt->text().endsWith(QStringLiteral("\nНа этом месте папка, а не файл")));
        QuickLaunchPage* p = rig.page();
        p->setFields(QStringLiteral("a"), QStringLiteral("/b"));
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        p->Quik_Add->click();
        // The writer has finished, and its failure has been reported through the same dialog.
        QVERIFY(allWritten(rig.feature()->writer()));
        QVERIFY(rig.confirm->Txt->text().startsWith(QStringLiteral("Не удалось сохранить")));
        // The list keeps the entry.
        QCOMPARE(rig.slot(1)->text(), QStringLiteral("a"));
    }
};

// Uses the widget-capable main, since the real main window is built; the other two test files here
// run without widgets.
QTEST_MAIN(TestQuickLaunch)
#include "testquicklaunch.moc"
