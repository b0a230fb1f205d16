// The alarm clocks and the digit clock as features: the menu commands, the
// power-off question with its countdown while the box is open, and both
// inside the real main window.

#include "alarms/alarmclocks.h"
#include "alarms/alarmfeature.h"
#include "alarms/alarmtab.h"
#include "alarms/clockfeature.h"
#include "alarms/clockpictures.h"
#include "alarms/desktopclock.h"
#include "app/featurelist.h"
#include "app/mainwindow.h"
#include "common/testhost.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
    h.clock.set(QDateTime(QDate(2005, 3, 5), QTime(6, 59, 59)));
    auto* f = h.add(std::make_unique<AlarmFeature>());
    f->start();
    h.tick.start();

    // The box is modal: the main tick goes on inside it, once a second.
    QStringList captions;
    bool armedMeanwhile = false;
    QTimer drive;
    drive.setInterval(0);
    connect(&drive, &QTimer::timeout, [&] {
        if (!h.confirm->isVisible())
            return;
        if (captions.size() < 16) {
            h.clock.advance(1);
            h.tick.tick();
            captions << h.confirm->Da->text();
            armedMeanwhile = f->alarms()->alarm(2).armed;
            if (captions.size() == 3)
                h.confirm->Da->click(); // "Да" does not shorten the countdown
        } else {
            drive.stop();
            h.confirm->No->click();
        }
    });
    drive.start();
    h.clock.advance(1);
    h.tick.tick(); // 7:00:00: the question, until "Нет"

    QCOMPARE(h.confirm->Txt->text(), QStringLiteral("Выключить компьютер?"));
    QCOMPARE(captions.first(), QStringLiteral("Да (14)"));
    QCOMPARE(captions.at(13), QStringLiteral("Да (1)"));
    QCOMPARE(captions.at(14), QStringLiteral("Да (0)"));
    QCOMPARE(captions.at(15), QStringLiteral("Да (0)"));
    QVERIFY(armedMeanwhile);
    // The request came with the count at 0, and again the next second.
    QCOMPARE(h.desktop.calls.count(QStringLiteral("power off")), 2);
    // "Нет": the countdown is back at 15, the box plain, the alarm disarmed.
    QVERIFY(!h.confirm->isVisible());
    QVERIFY(!f->alarms()->countdownActive());
    QCOMPARE(f->alarms()->countdown(), 15);
    QCOMPARE(h.confirm->Da->text(), QStringLiteral("Да"));
    QVERIFY(!f->alarms()->alarm(2).armed);
    h.clock.advance(5);
    h.tick.tick();
    QCOMPARE(h.desktop.calls.count(QStringLiteral("power off")), 2);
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
