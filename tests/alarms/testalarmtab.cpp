// The tab "Будильник" wired to the alarm clocks: editors, switching on and
// off with the stored keys, task choice, and the named commands.

#include "alarms/alarmclocks.h"
#include "alarms/alarmtab.h"
#include "common/appsession.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

class TestAlarmTab : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and clears any answers queued with TForm6.setNextAnswer, so an answer
    // queued by one test is never consumed by the next.
    void init() { TForm6::clearNextAnswers(); }
    void editorsWrapAndLockWhenOn();
    void choosingTasks();
    void loadedFromTheSettings();
    // Each row names an editor by object name, the keys to press in it, the text expected once
    // focus leaves it, and the settings line expected after alarm 1 is switched on.
    void editorsTakeKeysAndWheel_data();
    void editorsTakeKeysAndWheel();
};

void TestAlarmTab::editorsWrapAndLockWhenOn()
{
    AppSession s;
    // Refresh copies this fixed clock time into the editors, which makes every later value
    // predictable.
    s.clock.set(QDateTime(QDate(2005, 3, 5), QTime(9, 5, 7)));
    AlarmClocks alarms(s.settings, s.desktop, s.clock, QString());
    AlarmTab tab(alarms);
    // Before Refresh the editors hold their defaults: the day shows "00", the task label shows
    // only its caption, and the play button stays hidden until a media task is chosen.
    QCOMPARE(tab.Edit8->text(), QStringLiteral("00"));
    QCOMPARE(tab.Edit12->text(), QStringLiteral("Задание:"));
    QVERIFY(tab.Play->isHidden());

    QTest::mouseClick(tab.Refresh, Qt::LeftButton);
    // Refresh gives day "05", month "03", hour "9" and minute "05", joined as "0503905": the hour
    // has no leading zero, while the day, month and minute are padded to two digits.
    QCOMPARE(
        tab.Edit8->text() + tab.Edit9->text() + tab.Edit10->text() + tab.Edit11->text(), QStringLiteral("0503905"));
    // Day arrow down takes 05 to 04, and hour arrow up takes 9 to 10; both values appear again in
    // the stored keys below.
    tab.UpDown1->click(-1);
    QCOMPARE(tab.Edit8->text(), QStringLiteral("04"));
    tab.UpDown3->click(1);
    QCOMPARE(tab.Edit10->text(), QStringLiteral("10"));
    for (int i = 0; i < 55; ++i)
        tab.UpDown10->click(1); // 5 + 55 wraps to 00
    // Edit17 is alarm 2's minute (loadedFromTheSettings reads it next to Edit18 as "7:30"), so
    // Refresh filled the second alarm as well, and its minute wraps from 59 back to 00.
    QCOMPARE(tab.Edit17->text(), QStringLiteral("00"));

    // Switching alarm 1 on turns the box's caption into the off command and locks that alarm's day
    // editor, arrows and task list.
    tab.CheckBox1->click();
    QCOMPARE(tab.CheckBox1->text(), QStringLiteral("Выключить"));
    QVERIFY(!tab.Edit8->isEnabled());
    QVERIFY(!tab.UpDown4->isEnabled());
    QVERIFY(!tab.ComboBox1->isEnabled());
    QVERIFY(tab.Edit18->isEnabled()); // alarm 2 stays free
    // The keys are written to dorvek.ini at the moment of switching on and carry the edited values
    // (day 04, hour 10); with no task chosen, zd1 is -1.
    const QStringList file = s.fileLines(QStringLiteral("dorvek.ini"));
    for (const char* line : { "budila1=true", "bud1.d1=04", "bud1.d2=03", "bud1.tm1=10", "bud1.tm2=05", "bud1.zd1=-1" })
        QVERIFY2(file.contains(QLatin1String(line)), line);
    tab.UpDown1->click(1); // locked: nothing moves
    QCOMPARE(tab.Edit8->text(), QStringLiteral("04"));

    // Switching off unlocks the editors again and rewrites only the on/off key; the other alarm 1
    // keys are not checked here.
    tab.CheckBox1->click();
    QCOMPARE(tab.CheckBox1->text(), QStringLiteral("Включить"));
    QVERIFY(tab.Edit8->isEnabled());
    QVERIFY(s.fileLines(QStringLiteral("dorvek.ini")).contains(QStringLiteral("budila1=false")));
}

void TestAlarmTab::choosingTasks()
{
    AppSession s;
    AlarmClocks alarms(s.settings, s.desktop, s.clock, QString());
    AlarmTab tab(alarms);
    QString answer = QStringLiteral("/m/ring.wav");
    QStringList filters;
    // The file dialog is replaced by a lambda that records each filter and answers at once with
    // the current value of answer; an empty answer stands for a cancelled dialog.
    tab.pickFile = [&](const QString& filter, const PathChosen& chosen) {
        filters << filter;
        chosen(answer);
    };
    // Setting the index and then emitting activated reproduces a user's choice in alarm 2's task
    // list; index 1 is the media-file task.
    tab.ComboBox2->setCurrentIndex(1);
    emit tab.ComboBox2->activated(1);
    QCOMPARE(tab.Edit19->text(), QStringLiteral("Проиграть медиа-файл"));
    QCOMPARE(filters, QStringList { "Wav-файлы (*.wav)" });
    QCOMPARE(alarms.alarm(2).media, QStringLiteral("/m/ring.wav"));
    // Only alarm 2's play button appears; alarm 1's stays hidden because its task did not change.
    QVERIFY(!tab.Play1->isHidden());
    QVERIFY(tab.Play->isHidden());
    QTest::mouseClick(tab.Play1, Qt::LeftButton);
    QTest::mouseClick(tab.Stop1, Qt::LeftButton);
    // The desktop object records every call as text, so playing and stopping show up in order.
    QCOMPARE(s.desktop.calls, QStringList({ "played /m/ring.wav", "sounds stopped" }));

    // Cancelling keeps the former path.
    answer.clear();
    // Picking the same task again opens a second dialog; the empty answer leaves the stored path
    // untouched.
    emit tab.ComboBox2->activated(1);
    QCOMPARE(alarms.alarm(2).media, QStringLiteral("/m/ring.wav"));
    // A path the code page cannot hold is refused with a word; the old one stays.
    QStringList told;
    // Messages are captured instead of being shown, so the refusal text can be checked.
    tab.showMessage = [&](const QString& text) { told << text; };
    answer = QStringLiteral("/m/звон中.wav");
    // A third dialog returns a path containing a character the code page cannot hold; the path is
    // refused, and the message quotes that character.
    emit tab.ComboBox2->activated(1);
    QCOMPARE(alarms.alarm(2).media, QStringLiteral("/m/ring.wav"));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QStringLiteral("中")), qPrintable(told.first()));
    emit tab.ComboBox2->activated(2);
    QCOMPARE(tab.Edit19->text(), QStringLiteral("\"Мигать клавиатурой\""));
    // The count stays at three: one dialog for each activation of index 1, none for index 2.
    QCOMPARE(filters.size(), 3); // no dialog for the other tasks
}

void TestAlarmTab::loadedFromTheSettings()
{
    AppSession s;
    // The keys go into the settings before AlarmClocks is built, so that construction reads them.
    for (const char* kv : { "budila2=true", "bud2.tm1=7", "bud2.tm2=30", "bud2.zd1=0", "bud2.sb=1", "bud2.vs=1",
             "bud2.zd2=/home/u/wake.sh" }) {
        const QString line = QString::fromUtf8(kv);
        // section(0, 0) takes the text before the first '=' and section(1) everything after it, so
        // "bud2.zd2=/home/u/wake.sh" gives the key "bud2.zd2" and the value "/home/u/wake.sh", and
        // an '=' inside a value would be kept.
        s.settings.Ini_Write(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    AlarmClocks alarms(s.settings, s.desktop, s.clock, QString());
    AlarmTab tab(alarms);
    // Bud1_Add and Bud2_Add fill the tab's controls from the alarms loaded from the settings.
    tab.Bud1_Add();
    tab.Bud2_Add();
    QVERIFY(!tab.CheckBox1->isChecked());
    QVERIFY(tab.CheckBox2->isChecked());
    QCOMPARE(tab.CheckBox2->text(), QStringLiteral("Выключить"));
    QVERIFY(!tab.Panel1->isEnabled());
    // The stored hour "7" is shown without padding, next to minute "30".
    QCOMPARE(tab.Edit18->text() + QLatin1Char(':') + tab.Edit17->text(), QStringLiteral("7:30"));
    // A stored zd1 of 0 selects the run-program task.
    QCOMPARE(tab.Edit19->text(), QStringLiteral("Запустить программу"));
    QVERIFY(tab.CheckBox8->isChecked() && tab.CheckBox9->isChecked() && !tab.CheckBox3->isChecked());
    QVERIFY(alarms.alarm(2).armed);

    // 5 March 2005 is a Saturday.
    s.clock.set(QDateTime(QDate(2005, 3, 5), QTime(7, 30, 0)));
    // At 7:30 on that Saturday, BD2 fires alarm 2 and starts the stored program; a second BD2 in
    // the same minute adds no call, so an alarm fires only once per matching minute.
    tab.BD2();
    QCOMPARE(s.desktop.calls, QStringList { "started /home/u/wake.sh" });
    tab.BD2();
    QCOMPARE(s.desktop.calls.size(), 1);
    // BD_zv adds exactly one more desktop call; which call it is goes unchecked here.
    tab.BD_zv();
    QCOMPARE(s.desktop.calls.size(), 2);
}

void TestAlarmTab::editorsTakeKeysAndWheel_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("typed"); // digits, or u/d (arrows), U/D (pages), w/W (wheel down/up)
    QTest::addColumn<QString>("shown"); // after leaving the field
    QTest::addColumn<QString>("stored"); // the key written on switching on

    // Starting from 9:05 on 5 March.
    QTest::newRow("minute typed") << "Edit11"
                                  << "59"
                                  << "59"
                                  << "bud1.tm2=59";
    QTest::newRow("minute one digit") << "Edit11"
                                      << "7"
                                      << "07"
                                      << "bud1.tm2=07";
    // With the text selected, "7" replaces "05"; the second "7" would make 77, which is refused,
    // so the field keeps "7" and is padded to "07" on leaving.
    QTest::newRow("minute out of range keeps the last") << "Edit11"
                                                        << "77"
                                                        << "07"
                                                        << "bud1.tm2=07";
    // Hours are stored and shown without a leading zero, so a typed "08" becomes "8".
    QTest::newRow("hour typed with zero") << "Edit10"
                                          << "08"
                                          << "8"
                                          << "bud1.tm1=8";
    // "23" followed by the up arrow wraps the hour to 0 instead of stopping at 23.
    QTest::newRow("hour arrow wraps") << "Edit10"
                                      << "23u"
                                      << "0"
                                      << "bud1.tm1=0";
    // From 9, up, up, down gives 10, 11, then 10.
    QTest::newRow("hour arrows") << "Edit10"
                                 << "uud"
                                 << "10"
                                 << "bud1.tm1=10";
    // Page keys stop at 59 instead of wrapping, even after six presses; page down from 05 likewise
    // stops at 00.
    QTest::newRow("minute pages stop at the end") << "Edit11"
                                                  << "UUUUUU"
                                                  << "59"
                                                  << "bud1.tm2=59";
    QTest::newRow("minute page down") << "Edit11"
                                      << "D"
                                      << "00"
                                      << "bud1.tm2=00";
    // From 05, three notches up and one down give 08 and then 07, so each wheel notch moves the
    // value by one.
    QTest::newRow("minute wheel") << "Edit11"
                                  << "WWWw"
                                  << "07"
                                  << "bud1.tm2=07";
    QTest::newRow("day typed") << "Edit8"
                               << "31"
                               << "31"
                               << "bud1.d1=31";
    // As with the minute, the "3" that would make 13 is refused, so the month keeps "1", shown as
    // "01".
    QTest::newRow("month out of range") << "Edit9"
                                        << "13"
                                        << "01"
                                        << "bud1.d2=01";
}

void TestAlarmTab::editorsTakeKeysAndWheel()
{
    QFETCH(QString, editor);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    AppSession s;
    s.clock.set(QDateTime(QDate(2005, 3, 5), QTime(9, 5, 7)));
    AlarmClocks alarms(s.settings, s.desktop, s.clock, QString());
    AlarmTab tab(alarms);
    // The window must be shown and active, or focus, key and wheel events would not reach the
    // editor.
    tab.show();
    QVERIFY(QTest::qWaitForWindowActive(&tab));
    // Refresh gives every row the same start, 9:05 on 5 March.
    QTest::mouseClick(tab.Refresh, Qt::LeftButton);
    auto* edit = tab.findChild<QLineEdit*>(editor);
    QVERIFY(edit);
    QVERIFY(!edit->isReadOnly());
    edit->setFocus();
    // Selecting everything makes the first typed digit replace the text instead of joining it.
    edit->selectAll();
    for (const QChar c : typed) {
        if (c.isDigit()) {
            QTest::keyClick(edit, c.toLatin1());
        } else if (c == QLatin1Char('w') || c == QLatin1Char('W')) {
            const QPoint at = edit->rect().center();
            // An angle delta of 120 is one standard wheel notch; W scrolls up (+120) and w scrolls
            // down (-120).
            QWheelEvent wheel(at, edit->mapToGlobal(at), {}, { 0, c == QLatin1Char('W') ? 120 : -120 }, Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(edit, &wheel);
        } else {
            const Qt::Key key = c == QLatin1Char('u') ? Qt::Key_Up
                : c == QLatin1Char('d')               ? Qt::Key_Down
                : c == QLatin1Char('U')               ? Qt::Key_PageUp
                                                      : Qt::Key_PageDown;
            QTest::keyClick(edit, key);
        }
    }
    // Moving focus away makes the editor check and pad its text, which is what shown describes.
    tab.CheckBox1->setFocus(); // leaving the field
    QCOMPARE(edit->text(), shown);
    // Switching alarm 1 on writes its keys, and the single line for this row is looked up in the
    // file.
    tab.CheckBox1->click();
    QVERIFY2(s.fileLines(QStringLiteral("dorvek.ini")).contains(stored), qPrintable(stored));
}

QTEST_MAIN(TestAlarmTab)
#include "testalarmtab.moc"
