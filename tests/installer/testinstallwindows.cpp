// The installer's windows on a fake system in a temporary folder: the
// welcome window's choice, an installation with both shortcuts, the refusals
// of the folder check, a file that cannot be written, and the uninstall with
// and without the personal files.
#include "core/folderlock.h"
#include "core/textfile.h"
#include "installer/installwindows.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace installer;

namespace {

// A fake system for the windows. Every hook answers at once and records what it was asked: texts
// shown, programs started, quits. Home, config and desktop all lie inside the temporary folder.
struct Rig
{
    QTemporaryDir dir;
    System system;
    QStringList messages;
    QStringList started;
    int quits = 0;
    // This is far above the 1,000,000-byte refusal bound, so the folder check passes unless a test
    // lowers it.
    qint64 free = 1000000000;

    Rig()
    {
        system.places = places(dir.filePath("home"), dir.filePath("config"), dir.filePath("home/Desktop"), false);
        system.payload = { "ELF organizer\0\x01", "ELF note",
            { { "rssstyle.css", "body { }\r\n" }, { "ringin.wav", "RIFF\0" } }, "PNG" };
        // The hook reads free when it is called, not when the rig is built. This lets
        // refusedFolders lower it between two clicks.
        system.freeBytes = [this](const QString&) { return free; };
        // The person answers at once: a folder chosen, a message closed.
        system.chooseFolder
            = [this](QWidget*, std::function<void(const QString&)> chosen) { chosen(dir.filePath("chosen")); };
        // Each message is recorded and its continuation run at once, as if the box had been
        // closed. So an install finishes, quit included, inside the click.
        system.message = [this](QWidget*, const QString& text, std::function<void()> then) {
            messages << text;
            if (then)
                then();
        };
        system.start = [this](const QString& program) {
            started << program;
            return true;
        };
        system.quit = [this] { ++quits; };
    }
    // A folder several levels deep, with Cyrillic and a space, which does not exist before
    // install().
    QString folder() const { return dir.filePath("home/apps/Мои программы/Dorvek"); }
    QByteArray bytes(const QString& path) const
    {
        QFile f(path);
        // A file that cannot be opened reads as "(missing)", which matches no expected content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // Installs into folder() with both shortcuts.
    void install()
    {
        // On a clean rig the welcome window offers only installing, so Next leads to the install
        // window.
        TForm1 welcome(system);
        welcome.nextButton->click();
        TForm2* w = welcome.installWindow();
        w->Edit1->setText(folder());
        w->desktopBox->setChecked(true);
        w->menuBox->setChecked(true);
        w->installButton->click();
    }
};

} // namespace

class TestInstallWindows : public QObject
{
    Q_OBJECT
private slots:
    // With no record file present, only installing can be chosen and the choice group is disabled.
    void welcomeOffersOnlyInstallOnACleanSystem()
    {
        Rig rig;
        TForm1 welcome(rig.system);
        QCOMPARE(welcome.windowTitle(), QStringLiteral("Записная книжка \"Dorvek v2.0.1\" "));
        QVERIFY(welcome.installChoice->isChecked());
        QVERIFY(!welcome.RadioGroup1->isEnabled());
        QVERIFY(!welcome.Image1->isHidden() && welcome.Image2->isHidden());
        QVERIFY(welcome.Memo1->toPlainText().contains("Спасибо за использование данного продукта!"));
        welcome.show();
        // The welcome text wraps at the field's width.
        QVERIFY(QTest::qWaitForWindowExposed(&welcome));
        QCOMPARE(welcome.Memo1->horizontalScrollBar()->maximum(), 0);
        welcome.nextButton->click();
        QVERIFY(welcome.isHidden());
        TForm2* w = welcome.installWindow();
        QVERIFY(w->isVisible());
        QCOMPARE(w->Edit1->text(), rig.dir.filePath("home/.local/opt/Dorvek"));
        QCOMPARE(w->Edit1->maxLength(), 250);
        w->browseButton->click();
        // The browsed folder gets "/Dorvek" appended.
        QCOMPARE(w->Edit1->text(), rig.dir.filePath("chosen/Dorvek"));
        w->backButton->click();
        QVERIFY(welcome.isVisible() && w->isHidden());
    }

    // The Debian package's organizer is offered instead of a second copy:
    // "Да" starts it and ends the installer, "Нет" goes on with it.
    void packagedProgramOffered_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("run the installed one") << true;
        QTest::newRow("install a copy anyway") << false;
    }
    // The question box exists only when packagedProgram is set. "Да" starts that path and quits
    // once, while "Нет" does neither and leaves the installer usable.
    void packagedProgramOffered()
    {
        QFETCH(bool, yes);
        Rig rig;
        QVERIFY(TForm1(rig.system).packageQuestion() == nullptr); // no package, no question
        rig.system.packagedProgram = "/opt/dorvek/dorvek";
        TForm1 welcome(rig.system);
        welcome.show();
        QMessageBox* box = welcome.packageQuestion();
        QVERIFY(box && box->isVisible());
        QVERIFY(box->text().contains("Записная книжка уже установлена пакетом dorvek (/opt/dorvek/dorvek)"));
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        QCOMPARE(rig.started, yes ? QStringList { "/opt/dorvek/dorvek" } : QStringList());
        QCOMPARE(rig.quits, yes ? 1 : 0);
        if (!yes) {
            welcome.nextButton->click();
            QVERIFY(welcome.installWindow()->isVisible());
        }
    }

    // A full install shows a single message, quits once and starts nothing. The programs and
    // folder files match the payload byte for byte, and both shortcuts equal shortcutText and are
    // executable.
    void installWritesProgramsShortcutsAndRecord()
    {
        Rig rig;
        rig.install();
        QCOMPARE(rig.messages, QStringList { "Программа успешно установлена!" });
        QCOMPARE(rig.quits, 1);
        QVERIFY(rig.started.isEmpty());
        const QString d = rig.folder();
        QCOMPARE(rig.bytes(d + "/dorvek"), rig.system.payload.dorvek);
        QCOMPARE(rig.bytes(d + "/message"), rig.system.payload.message);
        for (const PayloadFile& file : rig.system.payload.folderFiles)
            QCOMPARE(rig.bytes(d + "/" + file.name), file.bytes);
        QVERIFY(QFileInfo(d + "/dorvek").isExecutable());
        QVERIFY(QFileInfo(d + "/message").isExecutable());
        const QByteArray shortcut = shortcutText(d + "/dorvek", d + "/dorvek.png");
        for (const QString& place : { rig.system.places.desktopDir, rig.system.places.startMenuDir }) {
            const QString file = place + "/Записная книжка.desktop";
            QCOMPARE(rig.bytes(file), shortcut);
            QVERIFY(QFileInfo(file).isExecutable()); // trusted by desktops that ask
        }
        Record r;
        QVERIFY(readRecord(rig.system.places.recordFile, &r));
        // The record holds the folder exactly as typed.
        QCOMPARE(r.folder, d);

        // Run again: removal is offered first.
        TForm1 again(rig.system);
        // Once a record exists, the welcome window defaults to removal and enables the group.
        // Switching back to install swaps the pictures back.
        QVERIFY(again.removeChoice->isChecked());
        QVERIFY(again.RadioGroup1->isEnabled());
        QVERIFY(again.Image1->isHidden() && !again.Image2->isHidden());
        again.installChoice->setChecked(true);
        QVERIFY(!again.Image1->isHidden());
    }

    // A desktop shortcut asked for where no desktop folder is known: said,
    // and the rest is installed.
    void noDesktopFolderIsTold()
    {
        Rig rig;
        // The desktop box is still checked by install(), so the missing folder is reported before
        // the success message. The start-menu shortcut is still written.
        rig.system.places.desktopDir.clear();
        rig.install();
        QCOMPARE(rig.messages, QStringList({ noDesktopFolderMessage(), "Программа успешно установлена!" }));
        QVERIFY(QFileInfo::exists(rig.system.places.startMenuDir + "/Записная книжка.desktop"));
    }

    // installClicked returns false on each refusal and leaves the window as it was: title, enabled
    // button, hidden gauge, and no record.
    void refusedFolders()
    {
        Rig rig;
        TForm1 welcome(rig.system);
        TForm2* w = welcome.installWindow();
        w->Edit1->setText(rig.dir.filePath("Dor?vek"));
        QVERIFY(!w->installClicked());
        // The path still holds "?", yet the second message is about space, because the space check
        // comes first.
        rig.free = 1000000;
        QVERIFY(!w->installClicked());
        QCOMPARE(rig.messages,
            (QStringList { "Невозможно создать директорию установки!\n\rВведите другой путь!",
                "На указанном диске недостаточно места!\n\rВведите другой путь!" }));
        QCOMPARE(w->GroupBox1->title(), QStringLiteral("Директория установки:"));
        QVERIFY(w->installButton->isEnabled() && w->Gauge1->isHidden());
        QVERIFY(!QFileInfo::exists(rig.system.places.recordFile));
    }

    // A file that cannot be written stops the installation with its name and
    // leaves no record.
    void failedWriteStopsWithoutRecord()
    {
        Rig rig;
        // A non-empty folder named "dorvek" stands where the organizer file must be written, so
        // that write fails.
        QVERIFY(QDir().mkpath(rig.folder() + "/dorvek/in the way"));
        rig.install();
        QCOMPARE(rig.messages.size(), 1);
        QVERIFY2(rig.messages.first().contains(rig.folder() + "/dorvek"), qPrintable(rig.messages.first()));
        QCOMPARE(rig.quits, 0);
        QVERIFY(!QFileInfo::exists(rig.system.places.recordFile));
    }

    void uninstall_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("everything") << false;
        QTest::newRow("personal files kept") << true;
    }
    // After an install, personal files are added. The removal itself is driven by Timer1, so the
    // test waits up to 5 s for the quit, while the controls stay disabled.
    void uninstall()
    {
        QFETCH(bool, keep);
        Rig rig;
        rig.install();
        const QString d = rig.folder();
        QVERIFY(QDir().mkpath(d + "/saves"));
        QVERIFY(writeTextLines(d + "/saves/blocknot.sav", { "#1", "text" }));
        writeTextLines(d + "/saves/rss_list.ini", { "Новости" });
        writeTextLines(d + "/dorvek.ini", { "F.Exit=1" });
        // install() already left a message and a quit behind, so both are reset before the removal
        // is counted.
        rig.messages.clear();
        rig.quits = 0;

        TForm1 welcome(rig.system);
        welcome.nextButton->click();
        TForm3* w = welcome.uninstallWindow();
        QCOMPARE(w->Edit1->text(), d);
        QCOMPARE(w->Timer1->interval(), 50);
        w->keepBox->setChecked(keep);
        w->removeButton->click();
        QVERIFY(!w->removeButton->isEnabled() && !w->backButton->isEnabled() && !w->keepBox->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(rig.quits, 1, 5000);

        for (const QString& gone : { d + "/message", d + "/rssstyle.css", d + "/ringin.wav", d + "/dorvek.png",
                 rig.system.places.desktopDir + "/Записная книжка.desktop",
                 rig.system.places.startMenuDir + "/Записная книжка.desktop", rig.system.places.recordFile })
            QVERIFY2(!QFileInfo::exists(gone), qPrintable(gone));
        // The organizer and its ini count among what is kept. Only when keeping does the folder
        // itself survive.
        const QStringList personal { d + "/saves/blocknot.sav", d + "/saves/rss_list.ini", d + "/dorvek.ini",
            d + "/dorvek" };
        for (const QString& file : personal)
            QVERIFY2(QFileInfo::exists(file) == keep, qPrintable(file));
        QCOMPARE(QFileInfo::exists(d), keep);
        QCOMPARE(rig.messages, QStringList { uninstallMessage(d, keep) });
    }

    // An organizer running from the folder holds it: the removal waits
    // until it is closed, and then goes as usual.
    void uninstallWaitsForTheRunningOrganizer()
    {
        Rig rig;
        rig.install();
        const QString d = rig.folder();
        rig.messages.clear();
        rig.quits = 0;
        // A held folder lock stands in for a running organizer.
        auto running = std::make_unique<FolderLock>(d);
        QCOMPARE(running->lock(), FolderLock::Result::Locked);

        TForm1 welcome(rig.system);
        welcome.nextButton->click();
        TForm3* w = welcome.uninstallWindow();
        w->removeButton->click();
        // The first click is refused with a single message. It leaves the buttons enabled, the
        // timer stopped, and the programs and record in place.
        QCOMPARE(rig.messages.size(), 1);
        QVERIFY2(rig.messages.first().startsWith(QStringLiteral("Программа запущена (процесс ")),
            qPrintable(rig.messages.first()));
        QVERIFY(w->removeButton->isEnabled() && w->backButton->isEnabled());
        QVERIFY(!w->Timer1->isActive());
        QVERIFY(QFileInfo::exists(d + "/dorvek") && QFileInfo::exists(rig.system.places.recordFile));

        // Dropping the lock lets the second click remove everything, as in an uninstall without
        // keeping.
        running.reset(); // the organizer ended
        rig.messages.clear();
        w->removeButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(rig.quits, 1, 5000);
        QCOMPARE(rig.messages, QStringList { uninstallMessage(d, false) });
        QVERIFY(!QFileInfo::exists(d));
    }

    // With no record file, refresh shows the not-found text in the folder field and disables
    // removal.
    void uninstallWithoutRecord()
    {
        Rig rig;
        TForm1 welcome(rig.system);
        welcome.uninstallWindow()->refresh();
        QCOMPARE(welcome.uninstallWindow()->Edit1->text(), QStringLiteral("Программа для удаления не найдена!"));
        QVERIFY(!welcome.uninstallWindow()->removeButton->isEnabled());
    }
};

// The windows need a full QApplication, so this uses QTEST_MAIN rather than the GUI-less main.
QTEST_MAIN(TestInstallWindows)
#include "testinstallwindows.moc"
