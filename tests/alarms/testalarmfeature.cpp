// The alarm clocks and the digit clock as features: the menu commands, the
// power-off question with its countdown while the box is open, and both
// inside the real main window.

#include "alarms/alarmclocks.h"
#include "alarms/alarmfeature.h"
#include "alarms/alarmtab.h"
#include "alarms/alarmwindow.h"
#include "alarms/clockfeature.h"
#include "alarms/clockpictures.h"
#include "alarms/desktopclock.h"
#include "app/featurelist.h"
#include "app/maintick.h"
#include "app/mainwindow.h"
#include "common/storewrites.h"
#include "common/testhost.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <optional>

namespace {

void storeAlarm2(SettingsStore& s, const QString& hour, const QString& minute, int task)
{
    s.Ini_Write(QStringLiteral("budila2"), QStringLiteral("true"));
    s.Ini_Write(QStringLiteral("bud2.tm1"), hour);
    s.Ini_Write(QStringLiteral("bud2.tm2"), minute);
    s.Ini_Write(QStringLiteral("bud2.zd1"), QString::number(task));
    for (const char* k : { "bud2.pn", "bud2.vt", "bud2.sr", "bud2.cht", "bud2.ptn", "bud2.sb", "bud2.vs" })
        s.Ini_Write(QLatin1String(k), QStringLiteral("1"));
}

} // namespace

class TestAlarmFeature : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { TForm6::clearNextAnswers(); }
    void menuCommands();
    void powerOffCountdownWhileTheBoxIsOpen();
    void insideTheMainWindow();
    void missedPowerOffAsksFirst();
    void snoozeFromTheAlarmWindow();
    void exitWaitsForTheSnoozesWrite_data();
    void exitWaitsForTheSnoozesWrite();
};

void TestAlarmFeature::menuCommands()
{
    TestHost h;
    storeAlarm2(h.settings, QStringLiteral("7"), QStringLiteral("30"), Alarms::PlayMedia);
    auto* f = h.add(std::make_unique<AlarmFeature>());
    f->start();
    for (const char* name : { "AlarmSoundOff", "Alarm1Off", "Alarm2Off" })
        QVERIFY2(h.command(QLatin1String(name))->isEnabled(), name);
    QVERIFY(f->tab()->CheckBox2->isChecked());

    h.command(QStringLiteral("AlarmSoundOff"))->trigger(); // "Звук" (F7)
    QCOMPARE(h.desktop.calls, QStringList { "sounds stopped" });
    h.command(QStringLiteral("Alarm1Off"))->trigger(); // alarm 1 is off: nothing
    QCOMPARE(h.desktop.calls.size(), 1);
    h.command(QStringLiteral("Alarm2Off"))->trigger();
    QVERIFY(!f->tab()->CheckBox2->isChecked());
    QVERIFY(h.fileLines(QStringLiteral("dorvek.ini")).contains(QStringLiteral("budila2=false")));
}

void TestAlarmFeature::powerOffCountdownWhileTheBoxIsOpen()
{
    TestHost h;
    storeAlarm2(h.settings, QStringLiteral("7"), QStringLiteral("00"), Alarms::PowerOff);
    h.clock.set(QDateTime(QDate(2005, 3, 5), QTime(6, 59, 58)));
    auto* f = h.add(std::make_unique<AlarmFeature>());
    f->start();
    h.tick.start();
    int minutes = 0;
    int seconds = 0;
    const Registration minuteWork = h.tick.add(MainTick::At::NewMinute, 10, [&] { ++minutes; });
    const Registration secondWork = h.tick.add(MainTick::At::EveryTick, 30, [&] { ++seconds; });
    bool offerAnswered = false;
    const Registration offer = h.confirm->actions().add(QStringLiteral("buffer"), [&] { offerAnswered = true; });

    // A question is up and nobody answers it while the alarm's minute comes:
    // the tick goes on, the alarm fires and its question comes in front.
    h.confirm->askQuestion(
        QStringLiteral("Слежение за буфером обмена отключено.\r\nВключить слежение?"), QStringLiteral("buffer"));
    h.clock.advance(1);
    h.tick.tick(); // 6:59:59
    QCOMPARE(seconds, 1);
    h.clock.advance(1);
    h.tick.tick(); // 7:00:00
    QCOMPARE(minutes, 1);
    QVERIFY(h.confirm->isVisible());
    QCOMPARE(h.confirm->Txt->text(), QStringLiteral("Выключить компьютер?"));
    QCOMPARE(h.confirm->waiting(), 1); // the earlier question waits behind it
    QVERIFY(!f->alarms()->alarm(2).armed); // asking does not hold the firing test
    QCOMPARE(h.confirm->Da->text(), QStringLiteral("Да (14)")); // the firing tick's own step

    QStringList captions;
    for (int i = 0; i < 15; ++i) {
        h.clock.advance(1);
        h.tick.tick();
        captions << h.confirm->Da->text();
        if (i == 1)
            h.confirm->Da->click(); // "Да" does not shorten the countdown
    }
    QCOMPARE(seconds, 17); // every tick ran whole
    QCOMPARE(minutes, 1);
    QCOMPARE(captions.first(), QStringLiteral("Да (13)"));
    QCOMPARE(captions.at(12), QStringLiteral("Да (1)"));
    QCOMPARE(captions.at(13), QStringLiteral("Да (0)"));
    QCOMPARE(captions.at(14), QStringLiteral("Да (0)"));
    // The request came with the count at 0, and again the next second.
    QCOMPARE(h.desktop.calls.count(QStringLiteral("power off")), 2);
    h.clock.advance(50);
    h.tick.tick(); // 7:01: the next minute, the clock still going
    QCOMPARE(minutes, 2);
    QCOMPARE(h.desktop.calls.count(QStringLiteral("power off")), 3);

    // "Нет": the countdown is back at 15, and the earlier question is back.
    h.confirm->No->click();
    QVERIFY(!f->alarms()->countdownActive());
    QCOMPARE(f->alarms()->countdown(), 15);
    QCOMPARE(h.confirm->Da->text(), QStringLiteral("Да"));
    QCOMPARE(h.confirm->tag(), QStringLiteral("buffer"));
    QVERIFY(h.confirm->isVisible());
    h.clock.advance(5);
    h.tick.tick();
    QCOMPARE(h.desktop.calls.count(QStringLiteral("power off")), 3);
    QCOMPARE(h.confirm->Da->text(), QStringLiteral("Да"));
    h.confirm->Da->click();
    QVERIFY(offerAnswered);
    QVERIFY(!h.confirm->isVisible());
}

void TestAlarmFeature::insideTheMainWindow()
{
    AppSession s;
    s.clock.set(QDateTime(QDate(2005, 3, 5), QTime(9, 5, 7)));
    storeAlarm2(s.settings, QStringLiteral("9"), QStringLiteral("06"), Alarms::StartProgram);
    s.settings.Ini_Write(QStringLiteral("bud2.zd2"), QStringLiteral("/home/u/wake.sh"));
    s.settings.Ini_Write(QStringLiteral("PageActiv"), QStringLiteral("2"));
    s.settings.Ini_Write(QStringLiteral("Time.Start"), QStringLiteral("1"));
    QVERIFY(s.settings.save());
    TForm1 form(s.ctx, makeFeatures());
    s.confirm->setParent(&form, s.confirm->windowFlags());
    form.load();

    // The tab "Будильник" holds the alarms, alarm 2 switched on at start.
    auto* tab = form.TabSheet3->findChild<AlarmTab*>();
    QVERIFY(tab);
    QVERIFY(tab->CheckBox2->isChecked());
    QCOMPARE(tab->Edit8->text() + tab->Edit9->text(), QStringLiteral("0503")); // refreshed: alarm 1 is off
    QVERIFY(form.command(QStringLiteral("Alarm2Off"))->isEnabled());

    // The digit clock shows 09:05.
    const QImage digits[5] = { ClockPictures::digit(0), ClockPictures::digit(9), ClockPictures::separator(),
        ClockPictures::digit(0), ClockPictures::digit(5) };
    QLabel* places[5] = { form.Image1, form.Image2, form.Image3, form.Image4, form.Image5 };
    for (int i = 0; i < 5; ++i) {
        const QImage shown = places[i]->pixmap().toImage();
        QCOMPARE(shown, digits[i].convertToFormat(shown.format()));
    }
    // The desktop clock is shown at start and repeats it.
    auto* desk = qobject_cast<TFormTime*>(QApplication::topLevelWidgets().value(0));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<TFormTime*>(w))
            desk = d;
    }
    QVERIFY(desk);
    QVERIFY(desk->isVisible());
    QCOMPARE(desk->Image2->pixmap().toImage(), places[1]->pixmap().toImage());

    // The main tick: 9:06 redraws the clock and fires alarm 2 once.
    s.clock.set(QDateTime(QDate(2005, 3, 5), QTime(9, 6, 0)));
    s.tick.tick();
    s.tick.tick();
    QCOMPARE(s.desktop.calls.count(QStringLiteral("started /home/u/wake.sh")), 1);
    const QImage six = form.Image5->pixmap().toImage();
    QCOMPARE(six, ClockPictures::digit(6).convertToFormat(six.format()));
    QCOMPARE(desk->Image5->pixmap().toImage(), six);
}

QTEST_MAIN(TestAlarmFeature)
#include "testalarmfeature.moc"

// An alarm with the power-off task missed while the organizer was stopped:
// at start it rings once and asks whether to carry out its task; "Нет"
// leaves the computer alone, "Да" asks the power-off question itself.
void TestAlarmFeature::missedPowerOffAsksFirst()
{
    for (const bool yes : { false, true }) {
        TestHost h;
        storeAlarm2(h.settings, QStringLiteral("7"), QStringLiteral("00"), Alarms::PowerOff);
        h.settings.Ini_Write(QStringLiteral("Bud.Seen"), QStringLiteral("2026-12-18 06:50"));
        h.clock.set(QDateTime(QDate(2026, 12, 18), QTime(7, 40, 5)));
        auto* f = h.add(std::make_unique<AlarmFeature>());
        f->start();
        QVERIFY(h.confirm->isVisible());
        QCOMPARE(h.confirm->Txt->text(),
            QStringLiteral("Будильник2\nПропущено: 07:00, пт 18.12\nВыполнить задание «Выключить компьютер»?"));
        QCOMPARE(h.desktop.calls.count(QStringLiteral("played %1").arg(h.paths.addedFile("ringin.wav"))), 1);
        QVERIFY(!f->alarms()->alarm(2).armed);
        QVERIFY(!f->alarms()->countdownActive());
        (yes ? h.confirm->Da : h.confirm->No)->click();
        QCOMPARE(f->alarms()->countdownActive(), yes);
        QCOMPARE(h.confirm->isVisible(), yes);
        if (yes)
            QCOMPARE(h.confirm->Txt->text(), QStringLiteral("Выключить компьютер?"));
        QVERIFY(!h.desktop.calls.contains(QStringLiteral("power off")));
    }
}

// The snoozes are written on a worker: the end of the program waits for
// that write, and a failure is told when it ends and calls the end off.
void TestAlarmFeature::exitWaitsForTheSnoozesWrite_data()
{
    QTest::addColumn<bool>("writable");
    QTest::newRow("written") << true;
    QTest::newRow("failed") << false;
}

void TestAlarmFeature::exitWaitsForTheSnoozesWrite()
{
    QFETCH(bool, writable);
    TestHost h;
    storeAlarm2(h.settings, QStringLiteral("7"), QStringLiteral("00"), Alarms::PlayMedia);
    h.clock.set(QDateTime(QDate(2026, 12, 18), QTime(6, 59, 59)));
    auto* f = h.add(std::make_unique<AlarmFeature>());
    f->start();
    h.clock.advance(1);
    h.tick.tick();
    QVERIFY(f->alarms()->snoozable(2));
    if (!writable) // a folder where the file should be: nobody can replace it
        QVERIFY(QDir().mkpath(h.file(QStringLiteral("saves/OtlozhBud.sav"))));
    QVERIFY(f->alarms()->snooze(2, 10));
    std::optional<bool> end;
    f->saveBeforeExit([&](bool goOn) { end = goOn; });
    QVERIFY(!end); // the write's result comes from the event loop
    QTRY_VERIFY_WITH_TIMEOUT(end.has_value(), 30000);
    QCOMPARE(*end, writable);
    if (writable) {
        QCOMPARE(
            h.fileLines(QStringLiteral("saves/OtlozhBud.sav")), (QStringList { "2026-12-18 07:10", "2", "&END&;" }));
        QVERIFY(!h.confirm->isVisible());
    } else {
        QVERIFY(h.confirm->isVisible());
        QVERIFY2(h.confirm->Txt->text().startsWith(QStringLiteral("Не удалось сохранить файл")),
            qPrintable(h.confirm->Txt->text()));
    }
}

// The alarm window: the ring at 07:00 is snoozed for ten minutes from its
// window (the window goes, the sound stops, the tab counts it) and comes
// back at 07:10; a typed number is checked; from the desktop notice it is
// snoozed ten minutes and cancelled on the tab; a missed ring shows its time.
void TestAlarmFeature::snoozeFromTheAlarmWindow()
{
    TestHost h;
    storeAlarm2(h.settings, QStringLiteral("7"), QStringLiteral("00"), Alarms::PlayMedia);
    h.settings.Ini_Write(QStringLiteral("bud2.zd2"), QStringLiteral("/home/u/wake.wav"));
    h.clock.set(QDateTime(QDate(2026, 12, 18), QTime(6, 59, 59)));
    auto* f = h.add(std::make_unique<AlarmFeature>());
    f->start();
    h.tick.start();
    const auto runTo = [&h](int hour, int minute) {
        const QDateTime until(QDate(2026, 12, 18), QTime(hour, minute));
        while (h.clock.now() < until) {
            h.clock.advance(1);
            h.tick.tick();
        }
    };
    runTo(7, 0);
    TFBud* w = f->alarmWindow();
    QVERIFY(w->isVisible());
    QCOMPARE(w->MemoBud->toPlainText(), QStringLiteral("Будильник2, 07:00"));
    QCOMPARE(
        h.desktop.notices.last(), QStringLiteral("notice alarm2 Будильник2: 7:00 — Проиграть медиа-файл [Отложить]"));
    const QList<QAction*> choices = w->Snooze->menu()->actions();
    QCOMPARE(choices.size(), 5);
    QCOMPARE(choices.at(1)->text(), QStringLiteral("10 мин"));
    choices.at(1)->trigger();
    QVERIFY(w->isHidden());
    QCOMPARE(h.desktop.calls.last(), QStringLiteral("sounds stopped"));
    QVERIFY(allWritten(*f->alarms()->snoozeWriter()));
    QCOMPARE(h.fileLines(QStringLiteral("saves/OtlozhBud.sav")), (QStringList { "2026-12-18 07:10", "2", "&END&;" }));
    QCOMPARE(f->tab()->Snoozed->text(), QStringLiteral("Отложено: 1"));
    QVERIFY(!f->tab()->Snoozed->isHidden());
    // The file is offered for a restore from a daily copy, counted by record.
    const auto count = h.capabilities().restorable.counter(QStringLiteral("saves/OtlozhBud.sav"));
    QVERIFY(count);
    QCOMPARE(count(h.file(QStringLiteral("saves/OtlozhBud.sav"))), 1);

    runTo(7, 10);
    QVERIFY(w->isVisible());
    QCOMPARE(w->MemoBud->toPlainText(), QStringLiteral("Будильник2, 07:10"));
    QCOMPARE(h.desktop.calls.count(QStringLiteral("looped /home/u/wake.wav")), 2);
    QVERIFY(allWritten(*f->alarms()->snoozeWriter()));
    QVERIFY(h.fileLines(QStringLiteral("saves/OtlozhBud.sav")).isEmpty());
    QVERIFY(f->tab()->Snoozed->isHidden());

    // A typed number out of range is refused and the ring stays; one in
    // range snoozes.
    choices.at(4)->trigger();
    QVERIFY(h.confirm->isVisible());
    h.confirm->Edit1->setText(QStringLiteral("2000"));
    h.confirm->Da->click();
    QCOMPARE(h.confirm->Txt->text(), QStringLiteral("Отложить можно на 1 - 1440 минут."));
    h.confirm->OK->click();
    QVERIFY(w->isVisible());
    choices.at(4)->trigger();
    h.confirm->Edit1->setText(QStringLiteral("90"));
    h.confirm->Da->click();
    QVERIFY(w->isHidden());
    QCOMPARE(f->alarms()->snoozes().first().at, QDateTime(QDate(2026, 12, 18), QTime(8, 40), Qt::UTC));
    f->tab()->Snoozed->menu()->actions().first()->trigger();
    QVERIFY(f->alarms()->snoozes().isEmpty());

    // Switched off and on, rung the next day, snoozed from the notice and
    // cancelled on the tab: it does not come back.
    f->alarms()->setSwitchedOn(2, false);
    f->alarms()->setSwitchedOn(2, true);
    h.clock.set(QDateTime(QDate(2026, 12, 19), QTime(6, 59, 59)));
    h.tick.tick();
    h.clock.advance(1);
    h.tick.tick();
    QVERIFY(w->isVisible());
    emit h.desktop.notificationAction(QStringLiteral("alarm2"));
    QCOMPARE(f->alarms()->snoozes().first().at, QDateTime(QDate(2026, 12, 19), QTime(7, 10), Qt::UTC));
    QVERIFY(w->isHidden());
    QCOMPARE(f->alarms()->snoozes().size(), 1);
    f->tab()->Snoozed->menu()->actions().first()->trigger();
    QVERIFY(allWritten(*f->alarms()->snoozeWriter()));
    QVERIFY(h.fileLines(QStringLiteral("saves/OtlozhBud.sav")).isEmpty());

    // Asleep across a snooze: it rings once as missed, in the window.
    f->alarms()->setSwitchedOn(2, false);
    f->alarms()->setSwitchedOn(2, true);
    h.clock.set(QDateTime(QDate(2026, 12, 20), QTime(6, 59, 59)));
    h.tick.tick();
    h.clock.advance(1);
    h.tick.tick();
    choices.at(0)->trigger();
    h.clock.set(QDateTime(QDate(2026, 12, 20), QTime(7, 30, 3)));
    h.tick.tick();
    QVERIFY(w->isVisible());
    QCOMPARE(w->MemoBud->toPlainText(), QStringLiteral("Будильник2, Пропущено: 07:05, вс 20.12"));
    QVERIFY(f->alarms()->snoozable(2));
    w->CloseBud->click(); // stops the ring; "Отложить" no longer applies
    QVERIFY(w->isHidden());
    QCOMPARE(h.desktop.calls.last(), QStringLiteral("sounds stopped"));
    QVERIFY(!f->alarms()->snoozable(2));
}
