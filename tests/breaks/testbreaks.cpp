// The break reminder and the coffee timer in the real main window, driven by
// the main tick on a fake clock: the pages, the notice TForm10, the break
// program, the coffee sound and the tray entry's caption.
#include "app/featurelist.h"
#include "app/mainwindow.h"
#include "breaks/breakpages.h"
#include "breaks/breaksfeature.h"
#include "breaks/noticewindow.h"
#include "common/appsession.h"
#include "settings/settingsfeature.h"
#include "settings/settingswindow.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

// Builds a whole session: a fake clock, optional settings lines written before load, then the main
// window with every feature, loaded and marked ready.
struct Rig : AppSession
{
    std::unique_ptr<TForm1> form;

    explicit Rig(const QStringList& ini = {})
    {
        // Starting 30 seconds past the minute means each 60-second advance in nextMinute crosses
        // exactly one minute boundary: 12:00:30 to 12:01:30.
        clock.set(QDateTime(QDate(2026, 12, 16), QTime(12, 0, 30)));
        // With no lines given, no settings file is written and every option starts at its default.
        if (!ini.isEmpty())
            writeTextLines(paths.settingsFile(), ini);
        settings.load();
        form = std::make_unique<TForm1>(ctx, makeFeatures());
        // The confirm dialog gets the form as parent, but its own window flags are passed along so
        // it stays a separate window instead of becoming a child widget.
        confirm->setParent(form.get(), confirm->windowFlags());
        form->load();
        form->setFormsReady();
    }
    // The static_cast relies on the feature registered as "breaks" being a BreaksFeature; nothing
    // checks it.
    BreaksFeature* feature() const { return static_cast<BreaksFeature*>(form->feature("breaks")); }
    TForm10* notice() const { return feature()->notice(); }
    // Opens the settings window at the given page and returns it; tests then take the page from
    // the breaks feature.
    TForm2* showPage(int page) const
    {
        auto* settingsFeature = static_cast<SettingsFeature*>(form->feature("settings"));
        settingsFeature->showWindow(page);
        return settingsFeature->window();
    }
    // The next minute change: the tick a minute later.
    void nextMinute()
    {
        // The main tick is driven by hand after moving the clock, so each call makes exactly one
        // minute change.
        clock.advance(60);
        tick.tick();
    }
    // Waits for pending saves and then reads a fresh store from the file, so it checks what
    // reached the disk, not the settings held in memory.
    QString stored(const char* key) const
    {
        settings.waitForSaves();
        SettingsStore s(paths.settingsFile());
        s.load();
        return s.Ini_Read(key);
    }
    // The tray entry is looked up by the key "Кофе", while its caption uses the configured name,
    // such as "Чай".
    QString caption() const { return form->capabilities().tray.caption(QStringLiteral("Кофе")); }
};

} // namespace

class TestBreaks : public QObject
{
    Q_OBJECT
private slots:
    // Ticked before the up-down was touched: "001", a notice at every change.
    void breakNoticeEveryMinute()
    {
        Rig rig;
        // The comma operator shows the page first, then fetches the page object.
        BreakPage* page = (rig.showPage(BreaksFeature::EyesSettingsPage), rig.feature()->breakPage());
        QVERIFY(page);
        QCOMPARE(page->Pausar_Edit_time->text(), QStringLiteral("001"));
        QCOMPARE(page->Pausar_UpDown->value(), 600);
        // A minute change before the box is ticked shows no notice.
        rig.nextMinute();
        QVERIFY(!rig.notice()->isVisible());
        page->Pausar_CheckBox->click();
        QCOMPARE(rig.stored("pausar.show"), QStringLiteral("true"));
        QCOMPARE(rig.stored("pausar.time"), QStringLiteral("001"));
        // While the reminder is on, both the interval edit and the up-down are locked.
        QVERIFY(!page->Pausar_Edit_time->isEnabled() && !page->Pausar_UpDown->isEnabled());
        rig.nextMinute();
        QVERIFY(rig.notice()->isVisible());
        // Image1 marks a break notice and Image2 a coffee notice; only one is visible at a time.
        QVERIFY(rig.notice()->Image1->isVisibleTo(rig.notice()));
        QVERIFY(!rig.notice()->Image2->isVisibleTo(rig.notice()));
        QCOMPARE(rig.notice()->Label1->text(), QStringLiteral("Необходимо сделать перерыв \nдля отдыха глаз!"));
        QCOMPARE(rig.notice()->windowTitle(), QStringLiteral("записная книжка"));
        QVERIFY(rig.notice()->windowFlags() & Qt::WindowStaysOnTopHint);
        // The notice has no parent and stays on top, so it appears even when the main window does
        // not.
        QVERIFY(!rig.notice()->parentWidget());
        rig.notice()->SpeedButton1->click();
        QVERIFY(!rig.notice()->isVisible());
        // Another minute, another notice; the same through the hidden button.
        rig.nextMinute();
        QVERIFY(rig.notice()->isVisible());
        rig.notice()->hide();
        // The hidden Pausar_Show button on the confirm dialog shows the notice as well.
        rig.confirm->Pausar_Show->click();
        QVERIFY(rig.notice()->isVisible());
    }

    // Interval 10 from the up-down: the notice at the 10th change after the
    // tick; the break program instead when it is in the program folder.
    void breakAtTheTenthChange()
    {
        Rig rig;
        rig.showPage(BreaksFeature::EyesSettingsPage);
        BreakPage* page = rig.feature()->breakPage();
        // Moving the up-down writes its value into the edit, and that text becomes the interval.
        page->Pausar_UpDown->setValue(10);
        QCOMPARE(page->Pausar_Edit_time->text(), QStringLiteral("10"));
        page->Pausar_CheckBox->click();
        // Nine changes pass without a notice; the tenth shows it.
        for (int i = 1; i < 10; ++i)
            rig.nextMinute();
        QVERIFY(!rig.notice()->isVisible());
        rig.nextMinute();
        QVERIFY(rig.notice()->isVisible());
        rig.notice()->hide();

        // An executable named pausar in the program folder makes a due break start that program
        // through the desktop instead of showing the notice.
        const QString pausar = rig.file(QStringLiteral("pausar"));
        writeTextLines(pausar, { "#!/bin/sh" });
        QFile::setPermissions(pausar, QFile::permissions(pausar) | QFile::ExeOwner);
        for (int i = 0; i < 10; ++i)
            rig.nextMinute();
        // The fake desktop records each start as "started <path>"; exactly one start is expected
        // in 10 changes.
        QCOMPARE(rig.desktop.callsStartingWith("started"), QStringList { "started " + pausar });
        QVERIFY(!rig.notice()->isVisible());
        // A program that will not start: the notice after all.
        rig.desktop.startSucceeds = false;
        for (int i = 0; i < 10; ++i)
            rig.nextMinute();
        QVERIFY(rig.notice()->isVisible());
        // The box cleared: nothing more.
        rig.notice()->hide();
        page->Pausar_CheckBox->click();
        QCOMPARE(rig.stored("pausar.show"), QStringLiteral("false"));
        // After the box is cleared, 20 changes bring no notice.
        for (int i = 0; i < 20; ++i)
            rig.nextMinute();
        QVERIFY(!rig.notice()->isVisible());
    }

    void breakOptionsAtStart_data()
    {
        QTest::addColumn<QStringList>("ini");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("dueAt");
        QTest::newRow("on, 3") << QStringList { "pausar.show=true", "pausar.time=3" } << true << "3" << 3;
        // A stored interval that is not a number reads back as "001", and the notice comes at the
        // first change.
        QTest::newRow("on, text") << QStringList { "pausar.show=true", "pausar.time=abc" } << true << "001" << 1;
        QTest::newRow("off") << QStringList { "pausar.show=false", "pausar.time=3" } << false << "001" << 0;
    }
    void breakOptionsAtStart()
    {
        QFETCH(QStringList, ini);
        QFETCH(QString, text);
        QFETCH(int, dueAt);
        Rig rig(ini);
        rig.showPage(BreaksFeature::EyesSettingsPage);
        BreakPage* page = rig.feature()->breakPage();
        QFETCH(bool, on);
        QCOMPARE(page->Pausar_CheckBox->isChecked(), on);
        QCOMPARE(page->Pausar_Edit_time->text(), text);
        // The loop ends at the first notice and checks it came at dueAt; a dueAt of 0 means no
        // notice within 5 changes.
        for (int i = 1; i <= 5 && !rig.notice()->isVisible(); ++i) {
            rig.nextMinute();
            if (rig.notice()->isVisible())
                QCOMPARE(i, dueAt);
        }
        QCOMPARE(rig.notice()->isVisible(), dueAt > 0);
    }

    // 7 minutes: the caption counts 7 ... 0, the notice and the sound come
    // at the 8th change.
    void coffeeCountdown()
    {
        // kofe.name sets the caption's name and kofe.melody the sound played at the end. No
        // kofe.time is given, and the count runs 7 minutes.
        Rig rig({ "kofe.name=Чай", "kofe.melody=/sounds/cup.wav" });
        QCOMPARE(rig.caption(), QStringLiteral("Чай"));
        // Running the tray entry starts the countdown.
        QVERIFY(rig.form->capabilities().tray.run(QStringLiteral("Кофе"), QRect()));
        QStringList captions { rig.caption() };
        for (int i = 1; i <= 7; ++i) {
            rig.nextMinute();
            captions << rig.caption();
            QVERIFY(!rig.notice()->isVisible());
        }
        QCOMPARE(captions.first(), QStringLiteral("Чай\r\n7 мин."));
        QCOMPARE(captions.last(), QStringLiteral("Чай\r\n0 мин."));
        // The 8th change brings the coffee notice, with Image2 and the name in its text, plays the
        // melody once and turns the timer off.
        rig.nextMinute();
        QVERIFY(rig.notice()->isVisible());
        QVERIFY(rig.notice()->Image2->isVisibleTo(rig.notice()));
        QVERIFY(!rig.notice()->Image1->isVisibleTo(rig.notice()));
        QCOMPARE(rig.notice()->Label1->text(), QStringLiteral(" Вы просили напомнить... \nЧай"));
        QCOMPARE(rig.desktop.callsStartingWith("played"), QStringList { "played /sounds/cup.wav" });
        QCOMPARE(rig.caption(), QStringLiteral("Чай"));
        QVERIFY(!rig.feature()->coffee().isOn());
        // A further change plays nothing more.
        rig.nextMinute();
        QCOMPARE(rig.desktop.callsStartingWith("played").size(), 1);
    }

    // The page: the minutes count for the next start even unapplied; the
    // keys only with "Применить"; toggling stops silently.
    void coffeePage()
    {
        // A count stored as "abc" shows 5 in the spin box, the same fallback storedKofeMinutes
        // gives for text.
        Rig rig({ "kofe.time=abc" });
        rig.showPage(BreaksFeature::CoffeeSettingsPage);
        CoffeePage* page = rig.feature()->coffeePage();
        QCOMPARE(page->SpinEdit1_kofe->value(), 5);
        QCOMPARE(page->Edit2_Kofe->text(), QStringLiteral("Кофе"));
        // The spin value is used by the next start even though not applied, while the stored value
        // stays "abc".
        page->SpinEdit1_kofe->setValue(12);
        rig.form->capabilities().tray.run(QStringLiteral("Кофе"), QRect());
        QCOMPARE(rig.caption(), QStringLiteral("Кофе\r\n12 мин."));
        QCOMPARE(rig.stored("kofe.time"), QStringLiteral("abc"));
        rig.nextMinute();
        // Running the entry again during the count stops it silently; 15 more changes bring no
        // notice.
        rig.form->capabilities().tray.run(QStringLiteral("Кофе"), QRect());
        QCOMPARE(rig.caption(), QStringLiteral("Кофе"));
        for (int i = 0; i < 15; ++i)
            rig.nextMinute();
        QVERIFY(!rig.notice()->isVisible());

        page->Edit2_Kofe->setText(QStringLiteral("Обед"));
        // Applying stores both the count and the name, and the caption takes the new name at once.
        page->BitBtnKofe->click();
        QCOMPARE(rig.stored("kofe.time"), QStringLiteral("12"));
        QCOMPARE(rig.stored("kofe.name"), QStringLiteral("Обед"));
        QCOMPARE(rig.caption(), QStringLiteral("Обед"));

        // The file chooser is replaced by a callback that reports a path at once, so no dialog
        // opens.
        page->chooseSound = [](const PathChosen& chosen) { chosen(QStringLiteral("/s/ding.wav")); };
        page->SpeedButtonKofeSound->click();
        QCOMPARE(page->Edit1_Kofe->text(), QStringLiteral("/s/ding.wav"));
        // A chosen sound is stored at once, without Применить.
        QCOMPARE(rig.stored("kofe.melody"), QStringLiteral("/s/ding.wav"));
        page->SpeedButtonKofePlay->click();
        QCOMPARE(rig.desktop.callsStartingWith("played"), QStringList { "played /s/ding.wav" });

        // A sound whose path the code page cannot hold is refused; a name
        // with such characters is stored after a warning.
        page->chooseSound = [](const PathChosen& chosen) { chosen(QStringLiteral("/s/звон中.wav")); };
        // Pre-answers the warning dialog that the next action raises.
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        page->SpeedButtonKofeSound->click();
        QVERIFY2(rig.confirm->Txt->text().contains(QStringLiteral("中")), qPrintable(rig.confirm->Txt->text()));
        // The refused path changes neither the edit nor the stored melody.
        QCOMPARE(page->Edit1_Kofe->text(), QStringLiteral("/s/ding.wav"));
        QCOMPARE(rig.stored("kofe.melody"), QStringLiteral("/s/ding.wav"));
        page->Edit2_Kofe->setText(QStringLiteral("Чай ☕"));
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        page->BitBtnKofe->click();
        QVERIFY2(rig.confirm->Txt->text().contains(QStringLiteral("☕")), qPrintable(rig.confirm->Txt->text()));
        // The character the code page cannot hold is stored as "?".
        QCOMPARE(rig.stored("kofe.name"), QStringLiteral("Чай ?"));
    }
};

QTEST_MAIN(TestBreaks)
#include "testbreaks.moc"
