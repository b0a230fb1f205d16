// The main window's wiring: settings read at start and written at the end,
// the calendar column, the exit questions and the notification-area icon.
#include "alarms/alarmtab.h"
#include "app/codepageguard.h"
#include "app/commandtable.h"
#include "app/featurelist.h"
#include "app/maintick.h"
#include "app/mainwindow.h"
#include "app/pagecontrol.h"
#include "calendar/calendartab.h"
#include "common/appsession.h"
#include "notepad/notepadtab.h"
#include "notes/notestab.h"
#include "phonebook/phonebookfeature.h"
#include "phonebook/phonebooktab.h"
#include "reminders/reminderstab.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

// A program folder with its settings and one main window on it.
struct Rig : AppSession
{
    std::unique_ptr<TForm1> form;

    explicit Rig(const QStringList& ini = {}, TForm1::PageBuilding pages = TForm1::PageBuilding::AtOnce)
    {
        start(ini, pages);
    }
    // Program and data folders apart.
    Rig(const QString& programDir, const QString& dataDir, TForm1::PageBuilding pages)
        : AppSession(ProgramPaths(programDir, dataDir))
    {
        start({}, pages);
    }
    void start(const QStringList& ini, TForm1::PageBuilding pages)
    {
        clock.set(QDateTime(QDate(2026, 12, 16), QTime(12, 9, 59)));
        if (!ini.isEmpty())
            writeTextLines(paths.settingsFile(), ini);
        settings.load();
        form = std::make_unique<TForm1>(ctx, makeFeatures(), nullptr, pages);
        confirm->setParent(form.get(), confirm->windowFlags());
        form->load();
        form->setFormsReady();
    }
    NotepadTab* notepad() const { return form->findChild<NotepadTab*>(); }
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TForm6::clearNextAnswers(); }

    void freshStartWritesPanelsVisAndEndWritesWindowKeys()
    {
        Rig rig;
        QCOMPARE(rig.settings.Ini_Read("Panels.Vis"), QStringLiteral("0"));
        QCOMPARE(rig.form->pos(), QPoint(28, 124));
        QCOMPARE(rig.form->PageControl1->currentIndex(), 0);
        QVERIFY(rig.desktop.trayShown);
        // The LF CR of the tip is one line break on screen: no blank starts the second line.
        QCOMPARE(rig.desktop.trayTip, QStringLiteral("Записная книжка \nDorvek v2.0.1"));
        rig.form->resize(700, 400);
        rig.form->PageControl1->setCurrentIndex(3);
        rig.form->saveOnExit();
        QStringList lines;
        QVERIFY(readTextLines(rig.paths.settingsFile(), &lines));
        // All template keys, filled in place, and after them the minute the
        // alarm checks have seen; the reminders' one comes once a check ran.
        const QStringList seen = lines.filter(QRegularExpression("^(Bud|Nap)\\.Seen="));
        QVERIFY(lines.filter(QRegularExpression("^Bud\\.Seen=")).size() == 1);
        QCOMPARE(lines.size() - seen.size(), 57);
        QVERIFY(lines.contains("F.Left=28"));
        QVERIFY(lines.contains("F.Top=124"));
        QVERIFY(lines.contains("PageActiv=3"));
        QVERIFY(lines.contains("F.Width=700"));
        QVERIFY(lines.contains("F.Height=400"));
        QVERIFY(!rig.desktop.trayShown);
    }

    void storedGeometryAndTab_data()
    {
        QTest::addColumn<QStringList>("ini");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QSize>("size");
        QTest::newRow("stored") << QStringList { "F.Width=700", "F.Height=420", "PageActiv=5" } << 5 << QSize(700, 420);
        QTest::newRow("width 0 keeps design") << QStringList { "F.Width=0", "F.Height=420" } << 0 << QSize(-1, 420);
        QTest::newRow("width abc keeps design") << QStringList { "F.Width=abc", "PageActiv=2" } << 2 << QSize(-1, -1);
        QTest::newRow("tab out of range") << QStringList { "PageActiv=9" } << 0 << QSize(-1, -1);
        QTest::newRow("negative tab") << QStringList { "PageActiv=-1" } << 0 << QSize(-1, -1);
    }
    void storedGeometryAndTab()
    {
        QFETCH(QStringList, ini);
        QFETCH(int, tab);
        QFETCH(QSize, size);
        Rig design;
        Rig rig(ini);
        QCOMPARE(rig.form->PageControl1->currentIndex(), tab);
        QCOMPARE(rig.form->width(), size.width() < 0 ? design.form->width() : size.width());
        QCOMPARE(rig.form->height(), size.height() < 0 ? design.form->height() : size.height());
    }

    // Pages of tabs in the background are built when needed or after the
    // window is on screen, and then show what was read at start.
    void backgroundPagesAreBuiltLater()
    {
        const QStringList contacts { "Иванов%&123&%%&0", "Петров%&456&%%&0" };
        Rig rig({ "PageActiv=5" }, TForm1::PageBuilding::WhenNeeded);
        TForm1& f = *rig.form;
        // The page reads the file when it is built.
        writeTextLines(rig.file("saves/telefon.sav"), contacts);
        const QList<int> background { Feature::TabPhoneBook, Feature::TabAlarm, Feature::TabNotes,
            Feature::TabReminders };
        f.showAtStart(); // the tab shown at start is built before the window
        QVERIFY(f.findChild<CalendarTab*>());
        for (int tab : background) {
            QVERIFY2(f.pagesWaiting().contains(tab), qPrintable(QString::number(tab)));
            QVERIFY(f.tabSheet(tab)->findChildren<QWidget*>().isEmpty());
        }

        // A command that needs a waiting page builds it, with the file read.
        auto* phoneBook = static_cast<PhoneBookFeature*>(f.feature("phonebook"));
        PhoneBookTab* contactsTab = phoneBook->tab();
        QVERIFY(contactsTab);
        QVERIFY(f.tabSheet(Feature::TabPhoneBook)->isAncestorOf(contactsTab));
        if (!contactsTab->isLoaded()) // read on a worker
            QVERIFY(QSignalSpy(contactsTab, &PhoneBookTab::loaded).wait());
        QCOMPARE(contactsTab->ListBox2->count(), 2);
        // Bringing a tab forward builds it; its editors are watched for
        // characters the files cannot hold.
        f.showTab(Feature::TabNotes);
        QVERIFY(!f.pagesWaiting().contains(Feature::TabNotes));
        QVERIFY(f.tabSheet(Feature::TabNotes)->findChild<NotesTab*>());
        auto* guard = f.findChild<CodePageGuard*>();
        QVERIFY(guard);

        // The rest follow the window's first paint, one by one.
        f.started();
        QTRY_VERIFY(f.pagesWaiting().isEmpty());
        QVERIFY(f.findChild<AlarmTab*>());
        QVERIFY(f.findChild<RemindersTab*>());
    }

    // An address that could not be opened is told, with the address and
    // why: nothing to start, or the opener ended with a failure later.
    void anUnopenedAddressIsTold_data()
    {
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no opener") << false << "Не найдена программа xdg-open, которая открывает ссылки и файлы";
        QTest::newRow("the opener failed")
            << true << "Программа, которая его открывает, сообщила об ошибке (xdg-open, код 4)";
    }
    void anUnopenedAddressIsTold()
    {
        QFETCH(bool, starts);
        QFETCH(QString, reason);
        Rig rig;
        rig.desktop.openSucceeds = starts;
        rig.desktop.openFailure = reason;
        QAction* news = rig.form->command("ProgramNews");
        QVERIFY(news);
        news->trigger();
        const QString address = rig.desktop.calls.filter("opened ").value(0).mid(7);
        QVERIFY(!address.isEmpty());
        if (starts) {
            QVERIFY(!rig.confirm->isShowing());
            rig.desktop.endOpenWithFailure(address, reason);
        }
        QTRY_COMPARE(rig.confirm->Txt->text(), "Не удалось открыть \"" + address + "\".\n" + reason);
        rig.confirm->OKClick();
    }

    // The page-name ticker wakes up only while it can be seen.
    void tickerMovesOnlyOnScreen()
    {
        Rig rig;
        TForm1& f = *rig.form;
        QTimer* ticker = rig.notepad()->Timer2;
        QVERIFY(!ticker->isActive()); // not shown yet
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(ticker->isActive());
        f.showTab(Feature::TabCalendar);
        QVERIFY(!ticker->isActive());
        f.showTab(Feature::TabNotepad);
        QVERIFY(ticker->isActive());
        rig.notepad()->setTickerVisible(false);
        QVERIFY(!ticker->isActive());
        rig.notepad()->setTickerVisible(true);
        f.minimizeToTray();
        QVERIFY(!ticker->isActive());
        f.restoreFromTray();
        QVERIFY(ticker->isActive());
    }

    // Hidden in the notification area the main tick sleeps between minutes;
    // shown again it comes within a second.
    void tickSleepsWhileHidden()
    {
        Rig rig;
        TForm1& f = *rig.form;
        rig.clock.set(QDateTime(QDate(2026, 12, 16), QTime(12, 10, 0)));
        QVERIFY(f.isHidden());
        QTRY_COMPARE_WITH_TIMEOUT(f.Timer1->interval(), MainTick::kSleepMs + 20, 3000);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.Timer1->interval(), 1000); // restarted at once, not at the next minute
        f.minimizeToTray();
        QTRY_COMPARE_WITH_TIMEOUT(f.Timer1->interval(), MainTick::kSleepMs + 20, 3000);
    }

    void collapsingTheColumnIsRemembered()
    {
        {
            Rig rig;
            rig.form->show();
            const int full = rig.form->PageControl1->width();
            QTest::mouseClick(rig.form->Panel, Qt::LeftButton);
            QCOMPARE(rig.form->PageControl1->x(), 5);
            QCOMPARE(rig.form->PageControl1->width(), full + 193);
            QVERIFY(rig.form->MonthCalendar1->isHidden());
            QVERIFY(!rig.form->Image1->isEnabled());
            QCOMPARE(rig.form->Panel->text(), QStringLiteral(">"));
            QCOMPARE(rig.settings.Ini_Read("Panels.Vis"), QStringLiteral("1"));
        }
        // The next start begins collapsed.
        Rig rig({ "Panels.Vis=1" });
        QCOMPARE(rig.form->Panel->text(), QStringLiteral(">"));
        QCOMPARE(rig.form->PageControl1->x(), 5);
        QTest::mouseClick(rig.form->Panel, Qt::LeftButton);
        QCOMPARE(rig.form->PageControl1->x(), 198);
        QCOMPARE(rig.settings.Ini_Read("Panels.Vis"), QStringLiteral("0"));
        QVERIFY(rig.form->Image1->isEnabled());
    }

    void exitAsksOnceWhenConfirmationApplies()
    {
        Rig rig({ "F.Exit=1", "F.Close[X]=1" });
        TForm6::setNextAnswer(TForm6::Answer::No);
        rig.form->command("Exit")->trigger();
        QCOMPARE(rig.confirm->tag(), QStringLiteral("quit"));
        // "Да" ends the program: the event loop is told to stop.
        bool exited = false;
        QTimer::singleShot(0, [&] {
            TForm6::setNextAnswer(TForm6::Answer::Yes);
            rig.form->command("Exit")->trigger();
        });
        // Only when the end never comes; gone with the window, so it cannot end a
        // later test's event loop.
        QTimer::singleShot(10000, rig.form.get(), [] { QCoreApplication::exit(7); });
        exited = QCoreApplication::exec() == 0;
        QVERIFY(exited);
    }

    void exitWithoutConfirmationEndsAtOnce_data()
    {
        QTest::addColumn<QStringList>("ini");
        QTest::newRow("not asked for") << QStringList { "F.Close[X]=1" };
        QTest::newRow("close mode") << QStringList { "F.Exit=1", "F.Close[X]=0" };
    }
    void exitWithoutConfirmationEndsAtOnce()
    {
        QFETCH(QStringList, ini);
        Rig rig(ini);
        QTimer::singleShot(0, [&] { rig.form->command("Exit")->trigger(); });
        // Only when the end never comes; gone with the window, so it cannot end a
        // later test's event loop.
        QTimer::singleShot(10000, rig.form.get(), [] { QCoreApplication::exit(7); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(rig.confirm->tag().isEmpty());
    }

    void exitWithUnsavedNotepadText()
    {
        {
            // "Да" saves the page; no exit confirmation: the program ends.
            Rig rig({ "F.Close[X]=1" });
            QTest::keyClicks(rig.notepad()->Memo1, "Privet");
            QVERIFY(rig.notepad()->isModified());
            QTimer::singleShot(0, [&] {
                TForm6::setNextAnswer(TForm6::Answer::Yes);
                rig.form->command("Exit")->trigger();
            });
            // Only when the end never comes; gone with the window, so it cannot end a
            // later test's event loop.
            QTimer::singleShot(10000, rig.form.get(), [] { QCoreApplication::exit(7); });
            QCOMPARE(QCoreApplication::exec(), 0);
            QStringList lines;
            QVERIFY(readTextLines(rig.paths.file("saves/blocknot.sav"), &lines));
            QCOMPARE(lines, QStringList { "Privet" });
        }
        // "Нет" to saving, "Нет" to quitting: the text stays unsaved, the
        // "Сохранить" button disabled, the program running.
        Rig rig({ "F.Exit=1" });
        QTest::keyClicks(rig.notepad()->Memo1, "x");
        TForm6::setNextAnswer(TForm6::Answer::No);
        TForm6::setNextAnswer(TForm6::Answer::No);
        rig.form->command("Exit")->trigger();
        QCOMPARE(rig.confirm->tag(), QStringLiteral("quit"));
        QVERIFY(!rig.notepad()->saveEnabled());
        QVERIFY(!rig.notepad()->isModified());
        QVERIFY(!QFile::exists(rig.paths.file("saves/blocknot.sav")));
    }

    // "Выход" while a save runs in the background: the program ends once the
    // file holds the text, asking nothing.
    void exitWaitsForARunningSave()
    {
        Rig rig({ "F.Close[X]=1" });
        QTest::keyClicks(rig.notepad()->Memo1, "Privet");
        QTimer::singleShot(0, [&] {
            rig.form->command("SavePage")->trigger();
            QVERIFY(rig.notepad()->isSaving());
            rig.form->command("Exit")->trigger();
        });
        // Only when the end never comes; gone with the window, so it cannot end a
        // later test's event loop.
        QTimer::singleShot(10000, rig.form.get(), [] { QCoreApplication::exit(7); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(rig.confirm->tag().isEmpty());
        QVERIFY(!rig.notepad()->isModified());
        QStringList lines;
        QVERIFY(readTextLines(rig.paths.file("saves/blocknot.sav"), &lines));
        QCOMPARE(lines, QStringList { "Privet" });
    }

    void exitWithATextThatCannotBeSavedKeepsRunning()
    {
        Rig rig({ "F.Close[X]=0" });
        QTest::keyClicks(rig.notepad()->Memo1, "Privet");
        // A folder where the file should be: no one, root included, can
        // write the file there.
        QVERIFY(QDir().mkpath(rig.paths.file("saves/blocknot.sav")));
        for (const char* command : { "Exit", "close" }) {
            TForm6::setNextAnswer(TForm6::Answer::Yes); // save
            TForm6::setNextAnswer(TForm6::Answer::Ok); // the message that it failed
            QTimer::singleShot(0, [&] {
                if (qstrcmp(command, "Exit") == 0)
                    rig.form->command("Exit")->trigger();
                else
                    rig.form->close();
            });
            QTimer::singleShot(300, rig.form.get(), [] { QCoreApplication::exit(7); });
            QCOMPARE(QCoreApplication::exec(), 7);
            QVERIFY(rig.notepad()->isModified());
            QCOMPARE(rig.notepad()->Memo1->toPlainText(), QStringLiteral("Privet"));
            QVERIFY(rig.confirm->Txt->text().contains("blocknot.sav"));
        }
    }

    // The notepad's and the phone book's submenus bring their tab forward
    // as they open.
    void exportSubmenusShowTheNotepad_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("tab");
        QTest::newRow("open page") << "&Блокнот|Сохранить открытую страницу как..." << 0;
        QTest::newRow("all pages") << "&Блокнот|Сохранить всё как..." << 0;
        QTest::newRow("contacts save as") << "&Тел. Книга|Сохранить как..." << int(Feature::TabPhoneBook);
        QTest::newRow("contacts more") << "&Тел. Книга|Дополнительно" << int(Feature::TabPhoneBook);
    }
    void exportSubmenusShowTheNotepad()
    {
        QFETCH(QString, path);
        QFETCH(int, tab);
        Rig rig;
        rig.form->PageControl1->setCurrentIndex(3);
        QMenu* menu = rig.form->submenu(path);
        QVERIFY(menu);
        menu->popup(QPoint(0, 0));
        QCOMPARE(rig.form->PageControl1->currentIndex(), tab);
        menu->hide();
    }

    void featuresPlugInThroughTheirHandles()
    {
        Rig rig;
        QVERIFY2(rig.form->registrationErrors().isEmpty(), qPrintable(rig.form->registrationErrors().join('\n')));
        QVERIFY(rig.form->feature("notepad"));
        // A command name that no menu row has is refused and noted, not a crash.
        const Registration unknown = rig.form->bindCommand("NoSuchCommand", [] {});
        QVERIFY(!unknown);
        QVERIFY(rig.form->registrationErrors().contains("command \"NoSuchCommand\" is not in the menu"));
        QVERIFY(!rig.form->bindCommand("SavePage", [] {})); // the notepad's already
        // A command is enabled exactly while a handler is bound (on a window
        // without features, where no command is bound).
        AppSession bare;
        TForm1 plain(bare.ctx);
        QAction* command = plain.command("RssShow");
        QVERIFY(!command->isEnabled());
        int ran = 0;
        {
            const Registration bound = plain.bindCommand("RssShow", [&] { ++ran; });
            QVERIFY(command->isEnabled());
            command->trigger();
        }
        QVERIFY(!command->isEnabled());
        command->trigger();
        QCOMPARE(ran, 1);
    }

    void closeButtonInTrayModeAsksNothing()
    {
        Rig rig;
        rig.form->show();
        QTest::keyClicks(rig.notepad()->Memo1, "x");
        rig.form->close();
        QVERIFY(rig.form->isHidden());
        QVERIFY(rig.confirm->tag().isEmpty()); // nothing was asked
        QVERIFY(rig.notepad()->isModified());
    }

    void closeButtonHidesToTrayOrEnds()
    {
        {
            Rig rig; // missing key: tray mode
            rig.form->show();
            QVERIFY(!rig.form->close());
            QVERIFY(rig.form->isHidden());
        }
        {
            Rig rig({ "F.Close[X]=1" });
            rig.desktop.trayPresent = false; // no notification area: stay reachable
            rig.form->show();
            rig.form->close();
            QVERIFY(rig.form->isVisible());
        }
        Rig rig({ "F.Close[X]=0" });
        rig.form->show();
        QTimer::singleShot(0, [&] { rig.form->close(); });
        // Only when the end never comes; gone with the window, so it cannot end a
        // later test's event loop.
        QTimer::singleShot(10000, rig.form.get(), [] { QCoreApplication::exit(7); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void sessionEndSavesAndLetsTheSessionQuit()
    {
        Rig rig; // tray mode: the close button only hides
        rig.form->show();
        rig.form->move(40, 60);
        rig.form->sessionEnding();
        SettingsStore saved(rig.paths.settingsFile());
        QVERIFY(saved.load());
        QCOMPARE(saved.Ini_Read("F.Left"), QStringLiteral("40"));
        QCOMPARE(saved.Ini_Read("F.Top"), QStringLiteral("60"));
        QVERIFY(!rig.desktop.trayShown);
        // The session's quit, after a logout that goes on, closes the window
        // and ends the program.
        QTimer::singleShot(0, [] {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
        });
        // Only when the end never comes; gone with the window, so it cannot end a
        // later test's event loop.
        QTimer::singleShot(10000, rig.form.get(), [] { QCoreApplication::exit(7); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(rig.form->isHidden());
    }

    // A program folder the user cannot write: every file the organizer
    // writes goes to the data folder, none beside the program.
    void dataFolderApartFromTheProgramFolder()
    {
        QTemporaryDir root;
        const QString program = root.filePath("program");
        QVERIFY(QDir().mkpath(program));
        for (const char* name : { "dorvek", "message", "rssstyle.css" }) {
            QFile f(program + "/" + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QStringList shipped = QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        Rig rig(program, root.filePath("data/dorvek"), TForm1::PageBuilding::AtOnce);
        rig.form->show();
        auto* notes = rig.form->findChild<NotesTab*>();
        QVERIFY(notes);
        notes->appendNotes({ QStringLiteral("12:10 16.12.2026 заметка") });
        notes->ListBox4->setCurrentRow(0);
        notes->createSheet(); // the note program's file, the program itself
        QCOMPARE(rig.desktop.calls.filter("started").last(), "started " + program + "/message");
        rig.form->sessionEnding(); // saves what the end of a logon saves
        QCOMPARE(QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), shipped);
        QVERIFY(QFileInfo(root.filePath("data/dorvek/dorvek.ini")).isFile());
        QCOMPARE(rig.fileLines("saves/zametki.sav"), QStringList { "12:10 16.12.2026 заметка" });
        QCOMPARE(rig.fileLines("saves/message.msg"), QStringList { "12:10 16.12.2026 заметка" });
    }

    // A session save, or a logout that is cancelled, asks for the data and
    // then lets the program go on: the close button still hides the window
    // to the notification area, and "Выход" still asks its question.
    void sessionSaveLeavesTheProgramAsItWas()
    {
        Rig rig({ "F.Exit=1", "F.Close[X]=1" });
        rig.form->show();
        rig.form->sessionEnding();
        QVERIFY(!rig.form->close());
        QVERIFY(rig.form->isHidden());
        rig.desktop.clickTrayLeft();
        QVERIFY(rig.form->isVisible());
        TForm6::setNextAnswer(TForm6::Answer::No);
        rig.form->command("Exit")->trigger();
        QCOMPARE(rig.confirm->tag(), QStringLiteral("quit"));
        QVERIFY(rig.form->isVisible());
    }

    // A termination signal ends the program at once, without the exit
    // questions, leaving the window keys to the save after the loop.
    void endSessionEndsWithoutQuestions()
    {
        Rig rig({ "F.Exit=1", "F.Close[X]=1" });
        rig.form->show();
        QTest::keyClicks(rig.notepad()->Memo1, "x");
        QTimer::singleShot(0, [&] { rig.form->endSession(); });
        // Only when the end never comes; gone with the window, so it cannot end a
        // later test's event loop.
        QTimer::singleShot(10000, rig.form.get(), [] { QCoreApplication::exit(7); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(rig.confirm->tag().isEmpty());
        QVERIFY(rig.form->close());
    }

    void trayClicks()
    {
        Rig rig({ "F.Start=0" });
        rig.form->showAtStart();
        QVERIFY(rig.form->isHidden());
        rig.desktop.clickTrayLeft();
        QVERIFY(rig.form->isVisible());

        // While a question is open, a left click does nothing.
        rig.form->hide();
        rig.confirm->askQuestion("Удалить заметку?", "delZam");
        rig.desktop.clickTrayLeft();
        QVERIFY(!rig.form->isVisible());
        rig.confirm->NoClick();

        // Right clicks reach the tray menu only once every window exists.
        QSignalSpy menu(rig.form.get(), &TForm1::trayMenuRequested);
        rig.desktop.clickTrayRight(QPoint(5, 5));
        QCOMPARE(menu.count(), 1);
    }

    // "Во весь экран" maximizes from the normal state whatever flags ride
    // along with it (a window back from the notification area is also
    // active), and returns to normal from any other state.
    void fullScreenTogglesFromEveryNormalState_data()
    {
        QTest::addColumn<QStringList>("ini");
        QTest::addColumn<bool>("fromTray");
        QTest::newRow("shown at start") << QStringList {} << false;
        QTest::newRow("back from the tray") << QStringList {} << true;
        QTest::newRow("started hidden, back from the tray") << QStringList { "F.Start=0" } << true;
    }
    void fullScreenTogglesFromEveryNormalState()
    {
        QFETCH(QStringList, ini);
        QFETCH(bool, fromTray);
        Rig rig(ini);
        rig.form->showAtStart();
        if (fromTray) {
            rig.form->minimizeToTray();
            rig.desktop.clickTrayLeft();
        }
        QVERIFY(rig.form->isVisible());
        QAction* f11 = rig.form->command("FullScreen");
        QCOMPARE(f11->shortcut(), QKeySequence(Qt::Key_F11));
        for (int round = 0; round < 2; ++round) {
            f11->trigger();
            QVERIFY2(rig.form->windowState() & Qt::WindowMaximized,
                qPrintable(QString::number(int(rig.form->windowState()))));
            f11->trigger();
            QVERIFY(!(rig.form->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)));
        }
    }

    // The six tabs of the real window reach assistive technology by name.
    void tabsAreNamedForAssistiveTechnology()
    {
        Rig rig;
        rig.form->show();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(rig.form->PageControl1);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::PageTabList);
        QStringList names;
        for (int i = 0; i < list->childCount(); ++i) {
            if (list->child(i)->role() == QAccessible::PageTab)
                names << list->child(i)->text(QAccessible::Name);
        }
        QCOMPARE(names, (QStringList { "Блокнот", "Тел. Книга", "Будильник", "Заметки", "Напоминания", "Календарь" }));
    }

    void tickFollowsTheClock()
    {
        Rig rig;
        rig.clock.set(QDateTime(QDate(2026, 12, 17), QTime(0, 0, 1)));
        rig.desktop.calls.clear();
        rig.tick.tick();
        QCOMPARE(rig.form->MonthCalendar1->selectedDate(), QDate(2026, 12, 17));
        QVERIFY(rig.desktop.calls.contains("tray :/icons/dorvek.png"));
    }

    void themeAtStart_data()
    {
        QTest::addColumn<QStringList>("ini");
        QTest::addColumn<QString>("window"); // empty: the desktop's button colour
        QTest::addColumn<QString>("title");
        QTest::newRow("no key") << QStringList {} << QString() << "#808080";
        QTest::newRow("red") << QStringList { "F.Color=7" } << "#d8b6b6"
                             << "#cf7a7a";
        QTest::newRow("jungle") << QStringList { "F.Color=3" } << "#d9ede0"
                                << "#44bf70";
        QTest::newRow("no such theme") << QStringList { "F.Color=9" } << QString() << "#808080";
        QTest::newRow("not a number") << QStringList { "F.Color=abc" } << QString() << "#808080";
    }
    void themeAtStart()
    {
        QFETCH(QStringList, ini);
        QFETCH(QString, window);
        QFETCH(QString, title);
        Rig rig(ini);
        const QColor windowColor = window.isEmpty() ? QApplication::palette().color(QPalette::Button) : QColor(window);
        QCOMPARE(rig.form->palette().color(QPalette::Window), windowColor);
        QWidget* bar = rig.form->MonthCalendar1->findChild<QWidget*>("qt_calendar_navigationbar");
        QVERIFY(bar);
        bar->ensurePolished();
        QCOMPARE(bar->palette().color(QPalette::Window).name(), title);
        // The confirmation box shows the same theme: the title colour behind
        // the window colour's panel.
        rig.confirm->showMessage("?");
        const QPair<QColor, QColor> box = { rig.confirm->palette().color(QPalette::Window),
            rig.confirm->Panel1->palette().color(QPalette::Window) };
        rig.confirm->OKClick();
        QCOMPARE(box, qMakePair(QColor(title), windowColor));
    }

    void pageTextIsNotBoldAndThePageListIsCentred()
    {
        Rig rig;
        rig.form->show();
        const QFont f = rig.notepad()->Memo1->font();
        QCOMPARE(f.family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(f.pixelSize(), 13);
        QVERIFY(!f.bold());
        QVERIFY(rig.form->font().bold()); // the window's own font stays bold
        rig.form->command("OpenPage")->trigger();
        QWidget* list = rig.form->findChild<QWidget*>("TForm7");
        QVERIFY(list && list->isVisible());
        const QRect desk = rig.form->screen()->availableGeometry();
        // Centred up to the frame the window manager may add.
        const QPoint off = list->frameGeometry().center() - desk.center();
        QVERIFY2(qAbs(off.x()) <= 20 && qAbs(off.y()) <= 20,
            qPrintable(QStringLiteral("%1,%2 off").arg(off.x()).arg(off.y())));
        list->close();
    }

    // Typed or pasted characters without a Windows-1251 byte are named in a
    // warning at once (in the notepad and in the other tabs' editors alike)
    // and saved as "?"; a page read from the file warns of nothing.
    void charactersWithoutAByteAreNamedBeforeTheSave()
    {
        Rig rig;
        rig.form->show();
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        rig.notepad()->Memo1->insertPlainText(QStringLiteral("aΩ✓\nΩ"));
        QTRY_COMPARE(rig.confirm->Txt->text(), CodePageGuard::warningText({ "Ω", "✓" }));
        QVERIFY(rig.confirm->War->isVisibleTo(rig.confirm));
        QSignalSpy saved(rig.notepad(), &NotepadTab::saveDone);
        rig.form->command("SavePage")->trigger();
        QVERIFY(saved.wait());
        QFile f(rig.paths.file("saves/blocknot.sav"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("a??\r\n?\r\n"));

        rig.confirm->Txt->clear();
        rig.notepad()->Memo1->setPlainText("Дом"); // as when a page is opened
        QLineEdit* field = nullptr;
        // A text field (the alarm editors take only digits).
        const AlarmTab* alarms = rig.form->findChild<AlarmTab*>();
        for (QLineEdit* e : rig.form->PageControl1->findChildren<QLineEdit*>())
            if (!e->isReadOnly() && e->isEnabled() && !(alarms && alarms->isAncestorOf(e))) {
                field = e;
                break;
            }
        QVERIFY(field);
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        field->setFocus();
        field->insert(QStringLiteral("日"));
        emit field->textEdited(field->text());
        QTRY_COMPARE(rig.confirm->Txt->text(), CodePageGuard::warningText({ "日" }));
    }

    // Whatever writes a setting, a failed save of "dorvek.ini" reaches the
    // user: once while it keeps failing, again after a save worked between.
    void aFailedSettingsSaveIsTold()
    {
        Rig rig;
        const QString ini = rig.paths.settingsFile();
        rig.settings.waitForSaves(); // the start writes "Panels.Vis" in the background
        auto block = [&] { QVERIFY(QFile::remove(ini) && QDir().mkdir(ini)); }; // no file can go there
        block();
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        rig.form->PanelClick(); // writes "Panels.Vis" at once
        QVERIFY2(rig.confirm->Txt->text().startsWith(QStringLiteral("Не удалось сохранить файл"))
                && rig.confirm->Txt->text().contains(QStringLiteral("dorvek.ini")),
            qPrintable(rig.confirm->Txt->text()));
        rig.confirm->Txt->clear();
        rig.form->PanelClick();
        QCOMPARE(rig.confirm->Txt->text(), QString());
        QVERIFY(QDir().rmdir(ini));
        rig.form->PanelClick(); // written
        QVERIFY(QFile::exists(ini));
        block();
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        rig.form->PanelClick();
        QVERIFY(rig.confirm->Txt->text().startsWith(QStringLiteral("Не удалось сохранить файл")));
        QVERIFY(QDir().rmdir(ini));
    }

    // Every data file a feature keeps is watched: changed by another program
    // with no edit under way, it is read again; found changed by the check
    // before a save, the program's version goes beside it and the file stays
    // as the other program left it.
    void dataFilesChangedOnDisk_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* file : { "saves/blocknot.sav", "saves/telefon.sav", "saves/zametki.sav", "saves/Napomnit.sav",
                 "saves/prazdnik.sav", "saves/quick_start.sav", "saves/rss_list.ini" })
            QTest::newRow(file) << QString::fromLatin1(file);
    }
    void dataFilesChangedOnDisk()
    {
        QFETCH(QString, file);
        Rig rig;
        if (file.endsWith(QLatin1String("rss_list.ini")))
            rig.form->command(QStringLiteral("RssShow"))->trigger(); // the feed window, built when first shown
        WatchedFiles& files = rig.form->capabilities().files;
        QStringList told;
        files.setTell([&told](const QString& text) { told << text; });
        QSignalSpy handled(&files, &WatchedFiles::handled);
        const QString path = rig.file(file);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        auto putFromOutside = [&](const QByteArray& bytes) {
            QFile f(path + QStringLiteral(".sync"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            f.close();
            QVERIFY(::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(path).constData()) == 0);
        };

        putFromOutside("first\r\n");
        files.checkNow();
        QCOMPARE(handled.size(), 1);
        QVERIFY2(told.value(0).contains(QStringLiteral("прочитан заново")), qPrintable(told.value(0)));

        putFromOutside("second\r\n");
        QVERIFY(!files.checkBeforeSave(path));
        QCOMPARE(handled.size(), 2);
        const QString copy = handled.at(1).at(2).toString();
        QVERIFY2(
            QFileInfo(copy).fileName().contains(QStringLiteral(" (конфликт 16.12.2026 12-09).")), qPrintable(copy));
        QVERIFY(QFile::exists(copy));
        QByteArray bytes;
        QVERIFY(readFileBytes(path, &bytes));
        QCOMPARE(bytes, QByteArray("second\r\n"));
        QVERIFY2(told.value(1).contains(QDir::toNativeSeparators(copy)), qPrintable(told.value(1)));
    }
};

QTEST_MAIN(TestMainWindow)
#include "testmainwindow.moc"
