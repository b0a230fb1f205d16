// The settings window in the real main window: the options applied at start,
// the general page's "Применить", the tray icon, the colour themes and the
// page navigation.
#include "app/featurelist.h"
#include "app/maintick.h"
#include "app/mainwindow.h"
#include "calendar/calendarexport.h"
#include "calendar/calendartab.h"
#include "calendar/floatingcalendar.h"
#include "common/appsession.h"
#include "core/shownlines.h"
#include "desktop/picture.h"
#include "notepad/notepadtab.h"
#include "notes/notestab.h"
#include "phonebook/contactsearchwindow.h"
#include "phonebook/phonebookfeature.h"
#include "phonebook/phonebooktab.h"
#include "settings/settingsfeature.h"
#include "settings/settingswindow.h"
#include "settings/trayicons.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

Q_DECLARE_METATYPE(GeneralState)

namespace {

// Builds the real main window on a session in a fixed order: set the clock, write the given files
// and settings, load settings, build the form, load it, mark the forms ready. Anything written
// after settings.load() would not be seen at start.
struct Rig : AppSession
{
    std::unique_ptr<TForm1> form;

    // By default the clock reads 16 December 2026 at 12:09:59. files maps paths under the
    // session's data to their lines.
    explicit Rig(const QStringList& ini = {}, const QDateTime& now = QDateTime(QDate(2026, 12, 16), QTime(12, 9, 59)),
        const QHash<QString, QStringList>& files = {})
    {
        clock.set(now);
        for (auto it = files.begin(); it != files.end(); ++it)
            writeTextLines(file(it.key()), it.value());
        // With no lines, no settings file is written, which is what the "fresh file" cases rely
        // on.
        if (!ini.isEmpty())
            writeTextLines(paths.settingsFile(), ini);
        settings.load();
        form = std::make_unique<TForm1>(ctx, makeFeatures());
        // Keeps the confirmation box's own window flags, so it stays a separate window while owned
        // by the form.
        confirm->setParent(form.get(), confirm->windowFlags());
        form->load();
        form->setFormsReady();
    }
    SettingsFeature* feature() const { return static_cast<SettingsFeature*>(form->feature("settings")); }
    TForm2* window() const
    {
        // The settings window is built when first shown, so it is shown before being fetched.
        feature()->showWindow();
        return feature()->window();
    }
    // The options as the main window holds them. These follow ticks at once, before anything is
    // stored.
    const GeneralState& general() const { return form->options().general(); }
    // The key as the file holds it once the saves on their way are written.
    QString stored(const char* key) const
    {
        // Waits for pending saves, then reads the file with a new store. A key never stored reads
        // "NO_VAL".
        settings.waitForSaves();
        SettingsStore s(paths.settingsFile());
        s.load();
        return s.Ini_Read(key);
    }
};

// Themes are checked through the Window role of a widget's palette.
QColor windowColor(QWidget* w)
{
    return w->palette().color(QPalette::Window);
}

} // namespace

class TestSettingsWindow : public QObject
{
    Q_OBJECT
private slots:
    // Drops any answer queued for the confirmation box, so a leftover cannot answer a box in the
    // next test.
    void cleanup() { TForm6::clearNextAnswers(); }

    void creationSequenceAppliesTheStoredOptions_data()
    {
        QTest::addColumn<QStringList>("ini");
        QTest::addColumn<bool>("autostart");
        QTest::addColumn<QList<bool>>("ticks");
        QTest::addColumn<bool>("toTray");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("mainColor");
        QTest::addColumn<int>("themeEntry");
        // The application's Button colour: what the main window shows with no stored theme.
        const QString face = QApplication::palette().color(QPalette::Button).name();
        // Fresh file: only the second tick is set. It closes to the tray, uses icon 7 and theme
        // entry 0.
        QTest::newRow("fresh file") << QStringList() << false << QList<bool> { false, true, false, false } << true << 7
                                    << face << 0;
        // Autostart is not in the file. The test turns it on through the desktop entry.
        QTest::newRow("every key set") << QStringList { "F.Start=1", "F.Exit=1", "buffer=true", "F.Close[X]=0",
            "F.Icon=2", "F.Color=4" } << true
                                       << QList<bool> { true, true, true, true } << false << 2 << "#d4daed" << 4;
        // "yes" still shows the window, since only "0" stops it. Neither an empty F.Exit nor
        // "TRUE" ticks its box. Icon 12 falls back to 7, and theme 9 has no entry (-1), so the
        // plain face stays.
        QTest::newRow("odd values") << QStringList { "F.Start=yes", "F.Exit=", "buffer=TRUE", "F.Close[X]=x",
            "F.Icon=12", "F.Color=9" }
                                    << false << QList<bool> { false, true, false, false } << true << 7 << face << -1;
    }
    void creationSequenceAppliesTheStoredOptions()
    {
        QFETCH(QStringList, ini);
        QFETCH(bool, autostart);
        QFETCH(QList<bool>, ticks);
        QFETCH(bool, toTray);
        QFETCH(int, icon);
        QFETCH(QString, mainColor);
        QFETCH(int, themeEntry);
        Rig rig(ini);
        if (autostart) {
            // Autostart comes from the desktop, so the entry is pointed at this program and
            // start() reads it again.
            rig.desktop.autostartProgram = QCoreApplication::applicationFilePath();
            rig.feature()->start();
        }
        QCOMPARE(rig.general().autostart, autostart);
        QCOMPARE(rig.general().closeToTray, toTray);
        QCOMPARE(rig.general().trayIcon, icon);
        QCOMPARE(windowColor(rig.form.get()).name(), mainColor);
        // The tray picture must be the stored icon drawn for the clock's date.
        QCOMPARE(rig.desktop.trayPicture, pictureBytes(trayIconImage(icon, QDate(2026, 12, 16))));
        QCOMPARE(rig.desktop.trayTip, shownLines(TForm1::TrayTip));

        // The window, built when first shown, shows the same.
        TForm2* w = rig.window();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w->CheckListBox1->item(i)->checkState() == Qt::Checked, ticks.at(i));
        QCOMPARE(w->toTray->isChecked(), toTray);
        QCOMPARE(w->closeProgram->isChecked(), !toTray);
        QCOMPARE(w->TrackBar1->value(), icon);
        QCOMPARE(w->ComboBox1->currentIndex(), themeEntry);
        // With no theme entry chosen, the theme name field is left empty.
        QCOMPARE(w->Edit4->text().isEmpty(), themeEntry < 0);
        // Both apply buttons stay disabled until something on their page changes.
        QVERIFY(!w->BitBtn1->isEnabled());
        QVERIFY(!w->SpeedButton8->isEnabled());
        QCOMPARE(windowColor(w).name(), mainColor);
    }

    void windowFrame()
    {
        Rig rig;
        TForm2* w = rig.window();
        QCOMPARE(w->windowTitle(), QStringLiteral("Настройки"));
        QCOMPARE(w->size(), QSize(594, 347));
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        // Eleven pages. Each list row is its tab's text with a leading space.
        QCOMPARE(w->ListBox4->count(), 11);
        QCOMPARE(w->PageList->count(), 11);
        for (int i = 0; i < 11; ++i)
            QCOMPARE(w->ListBox4->item(i)->text(), QLatin1Char(' ') + w->PageList->tabText(i));
        QCOMPARE(w->PageList->tabText(10), QStringLiteral("RSS"));
        // Both ways.
        w->ListBox4->setCurrentRow(6);
        QCOMPARE(w->PageList->currentIndex(), 6);
        w->PageList->setCurrentIndex(2);
        QCOMPARE(w->ListBox4->currentRow(), 2);
        // F12 shows it on its current page; a tab's "Настройки" on the view's.
        w->hide();
        rig.form->command("Settings")->trigger();
        QVERIFY(w->isVisible());
        // Reopened from the command, the window is still on page 2, set just before it was hidden.
        QCOMPARE(w->currentPage(), 2);
        w->selectPage(0);
        // The notepad tab's button opens the window on the notepad page, even though page 0 was
        // just chosen.
        rig.form->findChild<NotepadTab*>()->BitBtn3->click();
        QCOMPARE(w->currentPage(), int(TForm2::PageNotepad));
    }

    // A tick counts at once where the program reads it; nothing is stored
    // before "Применить", everything at it.
    void applyStoresOnlyOnPress()
    {
        // Starts with F.Exit=0 and F.Close[X]=1 and no F.Icon, so the tray uses icon 7.
        Rig rig({ "F.Exit=0", "F.Close[X]=1" });
        TForm2* w = rig.window();
        w->CheckListBox1->item(2)->setCheckState(Qt::Checked);
        w->CheckListBox1->item(3)->setCheckState(Qt::Checked);
        w->closeProgram->setChecked(true);
        w->TrackBar1->setValue(3);
        QVERIFY(w->BitBtn1->isEnabled());
        QVERIFY(rig.general().confirmExit);
        QVERIFY(rig.general().watchClipboard);
        QVERIFY(!rig.general().closeToTray);
        // The main window's options changed at once, but the file is untouched until the apply
        // button is pressed.
        QCOMPARE(rig.stored("F.Exit"), QStringLiteral("0"));
        QCOMPARE(rig.stored("F.Close[X]"), QStringLiteral("1"));
        QCOMPARE(rig.stored("F.Icon"), QStringLiteral("NO_VAL"));
        // The icon changes only with "Применить".
        QCOMPARE(rig.desktop.trayPicture, pictureBytes(trayIconImage(7, QDate())));

        // One press stores every key of the page and disables the button again.
        w->BitBtn1->click();
        QVERIFY(!w->BitBtn1->isEnabled());
        QCOMPARE(rig.stored("F.Exit"), QStringLiteral("1"));
        QCOMPARE(rig.stored("buffer"), QStringLiteral("true"));
        QCOMPARE(rig.stored("F.Close[X]"), QStringLiteral("0"));
        QCOMPARE(rig.stored("F.Icon"), QStringLiteral("3"));
        // No "F.Start" showed the window, so the box was ticked and stays so.
        QCOMPARE(rig.stored("F.Start"), QStringLiteral("1"));
        QCOMPARE(rig.desktop.trayPicture, pictureBytes(trayIconImage(3, QDate())));
        // Item 0 was never ticked, so the desktop gets exactly one autostart call, turning it off
        // for this program.
        QCOMPARE(rig.desktop.callsStartingWith("autostart"),
            QStringList { "autostart off " + QCoreApplication::applicationFilePath() });
    }

    void autostartTickWritesTheEntry()
    {
        Rig rig;
        TForm2* w = rig.window();
        w->CheckListBox1->item(0)->setCheckState(Qt::Checked);
        w->BitBtn1->click();
        // Applying with item 0 ticked points the desktop's autostart entry at this program.
        QCOMPARE(rig.desktop.autostartProgram, QCoreApplication::applicationFilePath());
        QVERIFY(w->CheckListBox1->item(0)->checkState() == Qt::Checked);

        // A refused change: told, and the tick shows what the desktop does.
        rig.desktop.autostartProgram.clear();
        rig.desktop.autostartWritable = false;
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        // A second tick only enables the apply button.
        w->CheckListBox1->item(2)->setCheckState(Qt::Checked);
        w->BitBtn1->click();
        QVERIFY(rig.confirm->Txt->text().contains(QStringLiteral("при входе в систему")));
        // The autostart tick is cleared to match the desktop, yet F.Start is stored as usual.
        QVERIFY(w->CheckListBox1->item(0)->checkState() == Qt::Unchecked);
        QVERIFY(!rig.general().autostart);
        QCOMPARE(rig.stored("F.Start"), QStringLiteral("1"));
    }

    // Slider at 6: the day's icon and the date tip, which follow the date at
    // midnight through the main tick.
    void dayIconAndTipChangeAtMidnight()
    {
        // Icon 6, one second before midnight on 7 January 2031, a Tuesday.
        Rig rig({ "F.Icon=6" }, QDateTime(QDate(2031, 1, 7), QTime(23, 59, 59)));
        QCOMPARE(rig.desktop.trayTip, QStringLiteral("07 января 2031 г. - вторник"));
        QCOMPARE(rig.desktop.trayPicture, pictureBytes(dayIconImage(7)));
        // The two day pictures differ, so the comparison after midnight proves a change.
        QVERIFY(pictureBytes(dayIconImage(7)) != pictureBytes(dayIconImage(8)));
        TForm2* w = rig.window();
        // Converted to the format dayIconImage returns, so the pixels can be compared directly.
        QCOMPARE(w->Image2->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), dayIconImage(7));

        rig.clock.set(QDateTime(QDate(2031, 1, 8), QTime(0, 0, 0)));
        // One main tick after the clock reaches midnight redraws both the tip and the picture for
        // the 8th.
        rig.tick.tick();
        QCOMPARE(rig.desktop.trayTip, QStringLiteral("08 января 2031 г. - среда"));
        QCOMPARE(rig.desktop.trayPicture, pictureBytes(dayIconImage(8)));
        QCOMPARE(w->Image2->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), dayIconImage(8));

        // Away from 6 the tip is the program's again, and midnight changes nothing.
        w->TrackBar1->setValue(5);
        // Icon 5 applied: the tip returns to the program's fixed one.
        w->BitBtn1->click();
        QCOMPARE(rig.desktop.trayTip, shownLines(TForm1::TrayTip));
        rig.clock.set(QDateTime(QDate(2031, 1, 9), QTime(0, 0, 0)));
        // With icon 5 a further midnight leaves the tip as it was.
        rig.tick.tick();
        QCOMPARE(rig.desktop.trayTip, shownLines(TForm1::TrayTip));
    }

    // Choosing a theme previews it on the settings window alone; its
    // "Применить" stores it and colours the other windows.
    void themePreviewAndApply()
    {
        Rig rig;
        const QColor face = windowColor(rig.form.get());
        TForm2* w = rig.window();
        w->ComboBox1->setCurrentIndex(3);
        // setCurrentIndex does not emit activated, so the signal is sent by hand as a user's
        // choice would send it.
        emit w->ComboBox1->activated(3);
        QCOMPARE(w->Edit4->text(), QStringLiteral("Джунгли"));
        QVERIFY(w->SpeedButton8->isEnabled());
        QCOMPARE(windowColor(w).name(), QStringLiteral("#d9ede0"));
        // The preview colours the settings window alone and stores nothing.
        QCOMPARE(windowColor(rig.form.get()), face);
        QCOMPARE(rig.stored("F.Color"), QStringLiteral("NO_VAL"));
        // Hidden and shown again: the preview is gone.
        w->hide();
        rig.feature()->showWindow();
        // Hiding drops the preview. On showing again, entry 0, its name and the plain face return,
        // and the apply button is disabled.
        QCOMPARE(windowColor(w), face);
        QCOMPARE(w->Edit4->text(), w->ComboBox1->itemText(0));
        QCOMPARE(w->ComboBox1->currentIndex(), 0);
        QVERIFY(!w->SpeedButton8->isEnabled());

        w->ComboBox1->setCurrentIndex(7);
        emit w->ComboBox1->activated(7);
        // Entry 7 applied: "7" is stored and both windows take its window colour.
        w->SpeedButton8->click();
        QCOMPARE(rig.stored("F.Color"), QStringLiteral("7"));
        QVERIFY(!w->SpeedButton8->isEnabled());
        QCOMPARE(windowColor(rig.form.get()).name(), QStringLiteral("#d8b6b6"));
        QCOMPARE(windowColor(w).name(), QStringLiteral("#d8b6b6"));
        // The theme's title colour, #cf7a7a, goes into the calendars' style sheets. The floating
        // one is matched without regard to case.
        QCOMPARE(rig.form->themeColors().title.name(), QStringLiteral("#cf7a7a"));
        QVERIFY(rig.form->MonthCalendar1->styleSheet().contains(QStringLiteral("#cf7a7a")));
        const TForm8* floating = rig.form->findChild<CalendarTab*>()->floatingCalendar();
        QVERIFY(floating->MonthCalendar2->styleSheet().contains(QStringLiteral("#cf7a7a"), Qt::CaseInsensitive));
        // The contact search window: the title colour, its panel the window's.
        TForm5* search = static_cast<PhoneBookFeature*>(rig.form->feature("phonebook"))->searchWindow();
        search->find();
        // After find(), the search window takes the title colour and its panel the window colour.
        QCOMPARE(windowColor(search).name(), QStringLiteral("#cf7a7a"));
        QCOMPARE(windowColor(search->Panel1).name(), QStringLiteral("#d8b6b6"));
        search->hide();
        // The confirmation box takes the title colour when next shown.
        rig.confirm->showMessage(QStringLiteral("проверка"));
        // The colour is read while the box is up, before OKClick dismisses it.
        const QString shown = windowColor(rig.confirm).name();
        rig.confirm->OKClick();
        QCOMPARE(shown, QStringLiteral("#cf7a7a"));
    }

    // Each view takes its display file at start; a short or odd file keeps
    // the view's own values for what it lacks.
    void displayFilesAtStart()
    {
        // Notepad gets five lines, the phone book six lines with size 0, and notes a name alone.
        const QHash<QString, QStringList> files {
            { "saves/CNFblok.ini", { "DejaVu Serif", "255", "1", "65535", "20" } },
            { "saves/CNFtel.ini", { "DejaVu Sans", "0", "2", "16777215", "0", "16711680" } },
            { "saves/CNFzam.ini", { "DejaVu Sans Mono" } },
        };
        // A rig without files gives each view's own font, the yardstick for the sizes the files
        // leave alone.
        Rig plain;
        const QFont notesFont = plain.form->findChild<NotesTab*>()->ListBox4->font();
        const QFont phoneFont = plain.form->findChild<PhoneBookTab*>()->ListBox2->font();
        Rig rig({}, QDateTime(QDate(2026, 12, 16), QTime(12, 0)), files);
        const NotepadTab* notepad = rig.form->findChild<NotepadTab*>();
        QCOMPARE(notepad->Memo1->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(notepad->Memo1->font().pointSize(), 20);
        QVERIFY(notepad->Memo1->font().italic());
        // 255 gives red and 65535 (0x00FFFF) gives yellow, so the low byte holds red. Style 1
        // gives italic.
        QCOMPARE(notepad->Memo1->palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(notepad->Memo1->palette().color(QPalette::Base), QColor(255, 255, 0));
        // Size 0: the view's size stays; the highlight goes to the fields.
        const PhoneBookTab* phone = rig.form->findChild<PhoneBookTab*>();
        QCOMPARE(QFontInfo(phone->ListBox2->font()).pointSize(), QFontInfo(phoneFont).pointSize());
        QVERIFY(phone->ListBox2->font().bold());
        // 16711680 is 0xFF0000, blue here. The highlight colours both fields, and style 2 gives
        // bold.
        QCOMPARE(phone->Edit1->palette().color(QPalette::Base), QColor(0, 0, 255));
        QCOMPARE(phone->ListBox3->palette().color(QPalette::Base), QColor(0, 0, 255));
        // One line: only the name.
        const NotesTab* notes = rig.form->findChild<NotesTab*>();
        QCOMPARE(notes->ListBox4->font().family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(QFontInfo(notes->ListBox4->font()).pointSize(), QFontInfo(notesFont).pointSize());
    }

    // The panel loads the view, edits a sample, and "Применить" gives the
    // view the sample and writes its file (the same bytes when pressed twice).
    void fontPanelAppliesAndWrites()
    {
        Rig rig;
        NotepadTab* notepad = rig.form->findChild<NotepadTab*>();
        // The notepad's button opens its page with the "Blok" panel. The notepad file has five
        // lines, so the highlight button is hidden.
        notepad->BitBtn3->click();
        TForm2* w = rig.feature()->window();
        QVERIFY(w->isVisible());
        QVERIFY(w->GB_Shrift->isVisible());
        QCOMPARE(w->panelTag(), QStringLiteral("Blok"));
        QCOMPARE(w->currentPage(), int(TForm2::PageNotepad));
        QVERIFY(w->BtnHighlight->isHidden());
        QVERIFY(w->ListBox1->count() > 0);

        QList<QColor> answers { QColor(0x12, 0x34, 0x56), QColor() };
        // The colour dialog is replaced: each press takes the next answer. The invalid QColor
        // stands for a cancel, which leaves the colour as it was.
        w->chooseColor = [&](const QColor&, const QString&, const ColorChosen& chosen) { chosen(answers.takeFirst()); };
        w->BtnTextColor->click();
        w->BtnBackColor->click(); // cancelled: the colour stays
        const QColor background = notepad->Memo1->palette().color(QPalette::Base);
        w->ListBox3->setCurrentRow(4); // 18
        // The style list's rows are in LookStyle order.
        w->ListBox2->setCurrentRow(int(LookStyle::StrikeOut));
        QCOMPARE(w->Memo1->font().pointSize(), 18);
        QVERIFY(w->Memo1->font().strikeOut());
        // Pressing the button gives the view the sample's font and colours and writes its file.
        w->SpeedButton2->click();
        QCOMPARE(notepad->Memo1->font().pointSize(), 18);
        QVERIFY(notepad->Memo1->font().strikeOut());
        QCOMPARE(notepad->Memo1->palette().color(QPalette::Text), QColor(0x12, 0x34, 0x56));
        QCOMPARE(notepad->Memo1->palette().color(QPalette::Base), background);
        const QStringList lines = rig.fileLines("saves/CNFblok.ini");
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.at(0), notepad->Memo1->font().family());
        // 0x123456 is stored as 0x563412 = 5649426, with red in the low byte.
        QCOMPARE(lines.at(1), QString::number(0x563412));
        QCOMPARE(lines.at(2), QStringLiteral("5"));
        QCOMPARE(lines.at(4), QStringLiteral("18"));
        QByteArray first;
        QVERIFY(readFileBytes(rig.file("saves/CNFblok.ini"), &first));
        // A second press with nothing changed must write the same bytes.
        w->SpeedButton2->click();
        QByteArray second;
        QVERIFY(readFileBytes(rig.file("saves/CNFblok.ini"), &second));
        QCOMPARE(second, first);

        // Page 3 opens the phone book's panel, with "Подсветка"; page 0 hides it.
        w->ListBox4->setCurrentRow(TForm2::PagePhoneBook);
        QCOMPARE(w->panelTag(), QStringLiteral("Tel"));
        QVERIFY(!w->BtnHighlight->isHidden());
        w->ListBox4->setCurrentRow(TForm2::PageGeneral);
        QVERIFY(w->GB_Shrift->isHidden());
    }

    // The notepad page: each click stores all five keys at once, the first
    // in the inverted sense; the ticker's step only with "Применить".
    void notepadPageStoresOnClick()
    {
        // The stored interval starts Timer2 at 700. With B.str.pern=1, tick 4 is set and the speed
        // box enabled.
        Rig rig({ "B.Str.Interval=700", "B.str.pern=1" });
        NotepadTab* notepad = rig.form->findChild<NotepadTab*>();
        QCOMPARE(notepad->Timer2->interval(), 700);
        TForm2* w = rig.window();
        QCOMPARE(w->Edit6->text(), QStringLiteral("700"));
        QVERIFY(w->CheckListBox2->item(4)->checkState() == Qt::Checked);
        QVERIFY(w->GroupBoxSpeed->isEnabled());

        // One tick writes all five keys, B.Str.Vis as "0" when ticked. It also disables the speed
        // box and hides Label10.
        w->CheckListBox2->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(rig.stored("B.Str.Vis"), QStringLiteral("0"));
        QCOMPARE(rig.stored("B.Save10"), QStringLiteral("0"));
        QCOMPARE(rig.stored("B.str.pern"), QStringLiteral("1"));
        QVERIFY(!w->GroupBoxSpeed->isEnabled());
        QVERIFY(notepad->Label10->isHidden());
        w->CheckListBox2->item(4)->setCheckState(Qt::Unchecked);
        // Unticking 4 stores "0" and turns the notepad's line wrap off.
        QCOMPARE(rig.stored("B.str.pern"), QStringLiteral("0"));
        QCOMPARE(notepad->Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
        w->CheckListBox2->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(rig.stored("B.Str.Vis"), QStringLiteral("1"));
        // Label10 shows again, unless the notepad tab is not on screen at all.
        QVERIFY(!notepad->Label10->isHidden() || !notepad->isVisible());

        // One step adds 10, from 700 to 710. Only the apply button stores it and sets the timer.
        w->UpDown3->stepUp();
        QCOMPARE(w->Edit6->text(), QStringLiteral("710"));
        QVERIFY(w->BitBtn5->isEnabled());
        QCOMPARE(rig.stored("B.Str.Interval"), QStringLiteral("700"));
        w->BitBtn5->click();
        QVERIFY(!w->BitBtn5->isEnabled());
        QCOMPARE(rig.stored("B.Str.Interval"), QStringLiteral("710"));
        QCOMPARE(notepad->Timer2->interval(), 710);
    }

    // The notepad's date and time format: as typed it counts at once for the
    // sample and the insertion; "Применить" stores it.
    void timeFormat()
    {
        // 7 March 2005, 14:30:05, with the format H:mm stored.
        Rig rig({ "B.Time.Format=H:mm" }, QDateTime(QDate(2005, 3, 7), QTime(14, 30, 5))); // a Monday
        NotepadTab* notepad = rig.form->findChild<NotepadTab*>();
        // Clears the notepad, inserts the date and time, and returns what was inserted.
        const auto inserted = [notepad] {
            notepad->Memo1->clear();
            notepad->insertDateTime();
            return notepad->Memo1->toPlainText();
        };
        QCOMPARE(inserted(), QStringLiteral("14:30")); // the window not built yet

        TForm2* w = rig.window();
        QCOMPARE(w->FTime->text(), QStringLiteral("H:mm"));
        QCOMPARE(w->FTime1->text(), QStringLiteral("14:30"));
        QVERIFY(!w->BitBtn5->isEnabled());
        w->FTime->setText(QStringLiteral("DD H"));
        // "DD" gives the weekday name, so "DD H" gives "понедельник 14" in the sample and in the
        // insert before anything is stored.
        QCOMPARE(w->FTime1->text(), QStringLiteral("понедельник 14"));
        QVERIFY(w->BitBtn5->isEnabled());
        QCOMPARE(inserted(), QStringLiteral("понедельник 14"));
        QCOMPARE(rig.stored("B.Time.Format"), QStringLiteral("H:mm"));

        // An empty format keeps the last sample, in the window and inserted.
        w->FTime->clear();
        QCOMPARE(w->FTime1->text(), QStringLiteral("понедельник 14"));
        QCOMPARE(inserted(), QStringLiteral("понедельник 14"));

        w->FTime->setText(QStringLiteral("H"));
        QCOMPARE(w->FTime1->text(), QStringLiteral("14 "));
        w->BitBtn5->click();
        QCOMPARE(rig.stored("B.Time.Format"), QStringLiteral("H"));
        // Sixty characters are typed, but the field stops at 50.
        QTest::keyClicks(w->FTime, QString(60, QLatin1Char('H')));
        QCOMPARE(w->FTime->text().size(), 50); // typed up to 50 characters

        Rig fresh;
        // With no key, the format is the program's default.
        QCOMPARE(fresh.window()->FTime->text(), QStringLiteral("d M1 yyг. DD - H:mm:ss"));
    }

    // The calendar's export template: the file of "SHH.Load" at start, the
    // editor's lines as they are typed, "Загрузить" and "Сохранить".
    void calendarTemplate()
    {
        // A no-break space comes back from the editor as it was stored.
        const QStringList mine { "<p>\u00A0</p>", "GetMes(03);" };
        // The template sits outside the data folder and is named only by SHH.Load.
        QTemporaryDir elsewhere;
        const QString mineFile = elsewhere.filePath(QStringLiteral("mine.shh"));
        writeTextLines(mineFile, mine);
        Rig started({ "SHH.Load=" + mineFile });
        CalendarTab* calendar = started.form->findChild<CalendarTab*>();
        // The calendar has the template from the file at start, before the settings window exists.
        QCOMPARE(calendar->exportTemplate(), mine); // before the window is built
        TForm2* w = started.window();
        QCOMPARE(w->templateLines(), mine);

        w->Memo2->setPlainText(QStringLiteral("a\nb"));
        // Each edit in the editor reaches the calendar at once, split into lines.
        QCOMPARE(calendar->exportTemplate(), (QStringList { "a", "b" }));

        w->chooseTemplateToSave = [&](const PathChosen& chosen) { chosen(started.file("saved")); };
        w->BtnSaveTemplate->click();
        // The chosen "saved" is written as "saved.shH", and SHH.Load then names that file.
        QCOMPARE(started.fileLines("saved.shH"), (QStringList { "a", "b" }));
        QCOMPARE(started.stored("SHH.Load"), started.file("saved.shH"));

        // A file that cannot be read is reported; the editor keeps its text.
        w->chooseTemplateToOpen = [&](const PathChosen& chosen) { chosen(started.file("gone.shh")); };
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        w->BtnLoadTemplate->click();
        QVERIFY(started.confirm->Txt->text().contains(QStringLiteral("gone.shh")));
        QCOMPARE(w->templateLines(), (QStringList { "a", "b" }));
        // The message names the file and the editor keeps its text, but SHH.Load already holds the
        // unreadable path.
        QCOMPARE(started.stored("SHH.Load"), started.file("gone.shh"));

        w->chooseTemplateToOpen = [&](const PathChosen& chosen) { chosen(mineFile); };
        w->BtnLoadTemplate->click();
        QCOMPARE(w->templateLines(), mine);
        QCOMPARE(calendar->exportTemplate(), mine);

        // A template whose path the code page cannot hold is refused.
        const QString odd = started.file("шаблон中.shh");
        QVERIFY(writeTextLines(odd, { "x" }));
        w->chooseTemplateToOpen = [&](const PathChosen& chosen) { chosen(odd); };
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        w->BtnLoadTemplate->click();
        // The refusal message quotes the character, and the key and the editor are unchanged.
        QVERIFY2(started.confirm->Txt->text().contains(QStringLiteral("中")), qPrintable(started.confirm->Txt->text()));
        QCOMPARE(started.stored("SHH.Load"), mineFile);
        QCOMPARE(w->templateLines(), mine);
        // So is saving to such a path: nothing written, the key kept.
        w->chooseTemplateToSave = [&](const PathChosen& chosen) { chosen(started.file("шаблон中")); };
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        // Clears the old message, so the check below sees only one raised by this save.
        started.confirm->Txt->clear();
        w->BtnSaveTemplate->click();
        QVERIFY2(started.confirm->Txt->text().contains(QStringLiteral("中")), qPrintable(started.confirm->Txt->text()));
        QVERIFY(!QDir(started.paths.dataDir()).exists(QStringLiteral("шаблон中.shH"))); // not the .shh above
        QCOMPARE(started.stored("SHH.Load"), mineFile);

        Rig fresh;
        QCOMPARE(fresh.form->findChild<CalendarTab*>()->exportTemplate(), defaultCalendarTemplate());
        // A fresh rig gives the default template in the calendar and in the editor alike.
        QCOMPARE(fresh.window()->templateLines(), defaultCalendarTemplate());
    }

    // Both calendars start their weeks on the chosen day, stored at once;
    // without the key they keep the system's day.
    void firstDayOfWeek()
    {
        Rig fresh;
        // Without the key, the calendar follows the locale, while the Monday button starts
        // checked.
        QCOMPARE(fresh.form->MonthCalendar1->firstDayOfWeek(), QLocale().firstDayOfWeek());
        QVERIFY(fresh.window()->monday->isChecked());

        Rig rig({ "firstdayweek=1" });
        const TForm8* floating = rig.form->findChild<CalendarTab*>()->floatingCalendar();
        // firstdayweek=1 starts the weeks on Sunday.
        QCOMPARE(rig.form->MonthCalendar1->firstDayOfWeek(), Qt::Sunday);
        TForm2* w = rig.window();
        QVERIFY(w->sunday->isChecked());
        w->monday->click();
        // Clicking Monday stores "0" at once and switches both calendars.
        QCOMPARE(rig.stored("firstdayweek"), QStringLiteral("0"));
        QCOMPARE(rig.form->MonthCalendar1->firstDayOfWeek(), Qt::Monday);
        QCOMPARE(floating->MonthCalendar2->firstDayOfWeek(), Qt::Monday);
        // The calendar's font button opens the "Prazd" panel on the calendar page.
        w->BtnCalendarFont->click();
        QCOMPARE(w->panelTag(), QStringLiteral("Prazd"));
        QCOMPARE(w->currentPage(), int(TForm2::PageCalendar));
    }

    // The accessibility "toggle" action (and any other change of the state,
    // not only a mouse click) is taken and stored.
    void boxesReactToToggling_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        // Each row gives the button's object name, the key it writes and the value stored. The
        // break reminder stores "true", the others "1".
        QTest::newRow("week starts on Sunday") << "sunday"
                                               << "firstdayweek"
                                               << "1";
        QTest::newRow("break reminder") << "Pausar_CheckBox"
                                        << "pausar.show"
                                        << "true";
        QTest::newRow("desktop clock at start") << "CheckBox1"
                                                << "Time.Start"
                                                << "1";
    }
    void boxesReactToToggling()
    {
        QFETCH(QString, button);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        Rig rig;
        const QList<QAbstractButton*> found = rig.window()->findChildren<QAbstractButton*>(button);
        // The object name must find exactly one button, so the toggle reaches the intended box.
        QCOMPARE(found.size(), 1);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(found.first());
        QVERIFY(face && face->actionInterface());
        QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        // Uses the accessibility toggle action rather than a click, which the box and its stored
        // key must still follow.
        face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(found.first()->isChecked());
        QCOMPARE(rig.stored(key.toUtf8().constData()), stored);
    }

    // Every caption of the window fits its box in the default font, and in
    // that font at 120 dpi (a quarter larger).
    void captionsFit_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("96 dpi") << 1.0;
        QTest::newRow("120 dpi") << 1.25;
    }
    void captionsFit()
    {
        QFETCH(qreal, scale);
        Rig rig;
        TForm2* w = rig.window();
        // Fonts set in points are scaled in points. Pixel-sized fonts, where pointSizeF() is not
        // positive, are scaled in whole pixels, for example 12 px becomes 15 at 1.25.
        const auto scaled = [scale](const QWidget* widget) {
            QFont f = widget->font();
            if (f.pointSizeF() > 0)
                f.setPointSizeF(f.pointSizeF() * scale);
            else
                f.setPixelSize(qRound(f.pixelSize() * scale));
            return QFontMetrics(f);
        };
        const auto widthOf
            = [&scaled](const QWidget* widget, const QString& text) { return scaled(widget).horizontalAdvance(text); };
        QStringList cut;
        for (const QGroupBox* g : w->findChildren<QGroupBox*>()) {
            if (g->title().trimmed().isEmpty())
                continue;
            // Where the style puts the title in that font.
            QStyleOptionGroupBox o;
            o.initFrom(g);
            o.fontMetrics = scaled(g);
            o.text = g->title();
            o.textAlignment = g->alignment();
            o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
            // A title is cut when the style's label is narrower than the text, or runs to or past
            // the box's right edge.
            if (label.width() < widthOf(g, g->title().trimmed()) || label.right() >= g->width())
                cut << g->title();
        }
        // Room for the indicator, the gap after it and 4 px more. A check or radio caption is cut
        // when its width plus this exceeds the button.
        const int box = w->style()->pixelMetric(QStyle::PM_IndicatorWidth)
            + w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 4;
        for (const QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if ((qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) && !b->text().isEmpty()
                && widthOf(b, b->text()) + box > b->width())
                cut << b->text();
        }
        // Fails once, with every cut caption joined in the message.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    }

    // A button showing only a picture tells its command by hint and to a
    // screen reader; adding to the quick-launch list has its own picture.
    void iconOnlyButtonsAreNamed()
    {
        Rig rig;
        QList<QAbstractButton*> buttons = rig.form->findChildren<QAbstractButton*>();
        // Buttons of the main window and the settings window together.
        buttons += rig.window()->findChildren<QAbstractButton*>();
        int pictured = 0;
        for (QAbstractButton* b : std::as_const(buttons)) {
            // Qt's own month arrows carry Qt's own names.
            if (!b->text().isEmpty() || b->icon().isNull() || b->objectName().startsWith(QLatin1String("qt_")))
                continue;
            ++pictured;
            const QByteArray who = b->objectName().toUtf8();
            QVERIFY2(!b->toolTip().isEmpty(), who.constData());
            // The screen reader's name must equal the hint.
            QCOMPARE(b->accessibleName(), b->toolTip());
        }
        // At least ten picture-only buttons must be found, so an empty scan cannot pass.
        QVERIFY(pictured >= 10);
        const auto* add = rig.window()->findChild<QToolButton*>(QStringLiteral("Quik_Add"));
        const auto* up = rig.window()->findChild<QToolButton*>(QStringLiteral("SpeedButton14"));
        QVERIFY(add && up);
        QCOMPARE(add->accessibleName(), QStringLiteral("Добавить в список"));
        // The add button must not reuse the up button's picture, compared at 16 px.
        QVERIFY(add->icon().pixmap(16).toImage() != up->icon().pixmap(16).toImage());
    }
};

// A full GUI application, since the test builds real windows.
QTEST_MAIN(TestSettingsWindow)
#include "testsettingswindow.moc"
