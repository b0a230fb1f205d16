// The reminders tab's wiring: adding and deleting write the file, the mode
// box sets the fields, the due check fills the alert window and plays the
// sound, and a save failure reaches the user.
#include "common/appsession.h"
#include "common/storewrites.h"
#include "reminders/alertwindow.h"
#include "reminders/reminderstab.h"
#include "reminders/updownfield.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

QByteArray fileBytes(const QString& path)
{
    QByteArray b;
    readFileBytes(path, &b);
    return b;
}

} // namespace

class TestRemindersTab : public QObject
{
    Q_OBJECT
private slots:
    void init() { TForm6::clearNextAnswers(); }

    void addDeleteAndFile()
    {
        AppSession s;
        s.clock.set(QDateTime(QDate(2024, 6, 5), QTime(9, 7, 30)));
        RemindersTab tab(s.ctx);
        tab.load();
        QVERIFY(tab.ListBox7->count() == 0);

        tab.SB_NAP_Add->click();
        QVERIFY(tab.BitBtn16->isVisibleTo(&tab));
        QCOMPARE(tab.Edit13->text(), QString("05"));
        QCOMPARE(tab.Edit15->text(), QString("9"));
        QCOMPARE(tab.Edit16->text(), QString("07"));
        tab.Memo3->setPlainText("позвонить\u00A0маме\n05.06\n&END&;"); // the no-break space is kept
        tab.BitBtn16->click();
        QVERIFY(!tab.BitBtn16->isVisibleTo(&tab));
        QVERIFY(allWritten(tab.writer()));
        QCOMPARE(s.fileLines("saves/Napomnit.sav"),
            (QStringList { "05.06", "9:07", "позвонить\u00A0маме", " 05.06 ", " &END&;", "&END&;" }));
        QCOMPARE(tab.ListBox7->count(), 1);

        // Weekly, with a day chosen in the menu; the minute wraps below 0.
        tab.SB_NAP_Add->click();
        tab.NapDop->setCurrentIndex(ReminderStore::Weekly);
        tab.NapDopChange();
        QVERIFY(tab.PDayWeek->isVisible());
        tab.PDayWeek->actions().at(4)->trigger();
        tab.PDayWeek->hide();
        QCOMPARE(tab.NapDop->currentText(), QString("Fr"));
        QCOMPARE(tab.NapDop->currentIndex(), int(ReminderStore::Weekly));
        // Enter in the box adds no ninth mode; the weekly mode stays chosen.
        QTest::keyClick(tab.NapDop->lineEdit(), Qt::Key_Return);
        QCOMPARE(tab.NapDop->count(), ReminderStore::ModeCount);
        QCOMPARE(tab.NapDop->currentIndex(), int(ReminderStore::Weekly));
        QCOMPARE(tab.NapDop->currentText(), QString("Fr"));
        tab.UpDown8->setPosition(0);
        tab.UpDown8->stepBy(-1);
        QCOMPARE(tab.Edit16->text(), QString("59"));
        tab.BitBtn16->click();
        QVERIFY(allWritten(tab.writer()));
        QCOMPARE(s.fileLines("saves/Napomnit.sav").mid(6), (QStringList { "$", "dayw Fr 9:59", "&END&;" }));

        // Delete key on the selected line removes that record only.
        tab.ListBox7->setCurrentRow(0);
        tab.ListBox7->setFocus();
        QTest::keyClick(tab.ListBox7, Qt::Key_Delete);
        QVERIFY(allWritten(tab.writer()));
        QCOMPARE(s.fileLines("saves/Napomnit.sav"), (QStringList { "$", "dayw Fr 9:59", "&END&;" }));
        QCOMPARE(tab.ListBox7->count(), 1);

        // Cancel stores nothing.
        tab.SB_NAP_Add->click();
        tab.Memo3->setPlainText("x");
        tab.BitBtn14->click();
        QCOMPARE(tab.ListBox7->count(), 1);
    }

    // Closing the new reminder's editor (stored or cancelled) leaves the
    // page's own check boxes and snooze button in place, one of each.
    void pageControlsOutliveTheEditor()
    {
        AppSession s;
        RemindersTab tab(s.ctx);
        tab.load();
        for (QPushButton* close : { tab.BitBtn16, tab.BitBtn14 }) {
            tab.SB_NAP_Add->click();
            tab.Memo3->setPlainText("x");
            close->click();
        }
        QCOMPARE(tab.findChildren<QCheckBox*>("ShowMissed"), QList<QCheckBox*> { tab.ShowMissed });
        QCOMPARE(tab.findChildren<QCheckBox*>("Notices"), QList<QCheckBox*> { tab.Notices });
        QCOMPARE(tab.findChildren<QToolButton*>("Snoozed"), QList<QToolButton*> { tab.Snoozed });
    }

    void modeAvailability()
    {
        AppSession s;
        RemindersTab tab(s.ctx);
        const struct
        {
            int mode;
            bool day, month, hour, minute;
        } rows[] = { { 0, true, true, true, true }, { 1, false, false, false, false }, { 2, false, false, false, true },
            { 3, false, false, false, true }, { 4, false, false, true, true }, { 6, true, false, true, true },
            { 7, false, false, false, false } };
        for (const auto& r : rows) {
            tab.NapDop->setCurrentIndex(r.mode);
            tab.NapDopChange();
            QCOMPARE(tab.Edit13->isEnabled(), r.day);
            QCOMPARE(tab.Edit14->isEnabled(), r.month);
            QCOMPARE(tab.Edit15->isEnabled(), r.hour);
            QCOMPARE(tab.Edit16->isEnabled(), r.minute);
        }
    }

    void dueCheckFillsTheAlertWindow()
    {
        AppSession s;
        s.settings.Ini_Write("Nap.Zv", "/snd/ring.wav");
        writeTextLines(s.file("saves/Napomnit.sav"),
            { "$", "com_on", "старт", "&END&;", "$", "time05", "пять", "&END&;", "$", "hour 07", "семь", "&END&;" });
        s.clock.set(QDateTime(QDate(2024, 6, 5), QTime(9, 7, 30)));
        RemindersTab tab(s.ctx);
        tab.load();
        tab.startChecks(); // the first tick checks at once
        TFNap* alert = tab.alertWindow();
        QVERIFY(alert->isVisible());
        QVERIFY(alert->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(alert->MemoNap->toPlainText(), QString("[ 9:07:30 ]\nстарт\n- - -\nсемь"));
        QCOMPARE(s.desktop.calls, QStringList { "played /snd/ring.wav" });

        // The next tick comes just after the next full ten seconds.
        QCOMPARE(alert->TimerNap->interval(), 10020);
        // Same minute: no second check. Next due minute appends while open,
        // and a minimized window comes back for it.
        s.clock.set(QDateTime(QDate(2024, 6, 5), QTime(9, 7, 59)));
        alert->tick();
        QCOMPARE(alert->TimerNap->interval(), 1020);
        alert->setWindowState(Qt::WindowMinimized);
        s.clock.set(QDateTime(QDate(2024, 6, 5), QTime(9, 10, 1)));
        alert->tick();
        QCOMPARE(alert->MemoNap->toPlainText(), QString("[ 9:07:30 ]\nстарт\n- - -\nсемь\n[ 9:10:01 ]\nпять"));
        QVERIFY(!(alert->windowState() & Qt::WindowMinimized));
        QVERIFY(alert->isVisible());
        QCOMPARE(s.desktop.calls.size(), 2);

        // Closing only hides; the next alert starts on a clear text. The
        // clock jumped an hour: what was due meanwhile comes first, marked.
        alert->close();
        QVERIFY(alert->isHidden());
        s.clock.set(QDateTime(QDate(2024, 6, 5), QTime(10, 7)));
        alert->tick();
        QCOMPARE(alert->MemoNap->toPlainText(), QString("[ 10:07:00 ]\nПропущено: 10:05, ср 05.06\nпять\n- - -\nсемь"));
        alert->hide();
    }

    // What fell due while the organizer was stopped is shown at start, once:
    // a start again in the same minute shows nothing, and the setting turns
    // the catch-up off.
    void missedAtStartOnceAcrossRestarts()
    {
        AppSession s;
        writeTextLines(s.file("saves/Napomnit.sav"), { "$", "day 9:05", "утро", "&END&;" });
        s.settings.Ini_Write("Nap.Seen", "2024-06-05 09:03");
        s.clock.set(QDateTime(QDate(2024, 6, 5), QTime(9, 7, 30)));
        {
            RemindersTab tab(s.ctx);
            tab.load();
            QVERIFY(tab.ShowMissed->isChecked());
            tab.startChecks();
            QVERIFY(tab.alertWindow()->isVisible());
            QCOMPARE(
                tab.alertWindow()->MemoNap->toPlainText(), QString("[ 9:07:30 ]\nПропущено: 09:05, ср 05.06\nутро"));
            s.settings.waitForSaves();
            QCOMPARE(s.settings.Ini_Read("Nap.Seen"), QString("2024-06-05 09:07"));
            tab.alertWindow()->hide();
        }
        SettingsStore again(s.paths.settingsFile());
        QVERIFY(again.load());
        QCOMPARE(again.Ini_Read("Nap.Seen"), QString("2024-06-05 09:07"));
        {
            RemindersTab tab(s.ctx);
            tab.load();
            tab.startChecks();
            QVERIFY(tab.alertWindow()->isHidden());
            // Off: a day later nothing of the gap is shown.
            tab.ShowMissed->setChecked(false);
            s.settings.waitForSaves();
            QCOMPARE(s.settings.Ini_Read("Nap.Missed"), QString("0"));
            s.clock.set(QDateTime(QDate(2024, 6, 6), QTime(9, 7)));
            tab.alertWindow()->tick();
            QVERIFY(tab.alertWindow()->isHidden());
            // The mark is written at the end (in memory: the end saves).
            tab.saveMark(false);
            QCOMPARE(s.settings.Ini_Read("Nap.Seen"), QString("2024-06-06 09:07"));
        }
    }

    // "Отложить": what the alert shows comes back once at its time, also
    // after a restart; a snooze can be cancelled.
    void snoozeComesBackOnceAcrossRestarts()
    {
        AppSession s;
        writeTextLines(s.file("saves/Napomnit.sav"), { "$", "day 9:05", "утро", "строка", "&END&;" });
        s.clock.set(QDateTime(QDate(2024, 6, 5), QTime(9, 5, 10)));
        {
            RemindersTab tab(s.ctx);
            tab.load();
            tab.startChecks();
            QVERIFY(tab.alertWindow()->isVisible());
            const QList<QAction*> choices = tab.alertWindow()->Snooze->menu()->actions();
            QCOMPARE(choices.size(), 5);
            QCOMPARE(choices.at(1)->text(), QString("10 мин"));
            choices.at(1)->trigger();
            QVERIFY(tab.alertWindow()->isHidden());
            QVERIFY(allWritten(tab.snoozeWriter()));
            QCOMPARE(s.fileLines("saves/Otlozh.sav"), (QStringList { "2024-06-05 09:15", "утро", "строка", "&END&;" }));
            QCOMPARE(tab.Snoozed->text(), QString("Отложено: 1"));
            QVERIFY(!tab.Snoozed->isHidden());
        }
        s.clock.set(QDateTime(QDate(2024, 6, 5), QTime(9, 15, 2)));
        {
            RemindersTab tab(s.ctx);
            tab.load();
            QCOMPARE(tab.snoozes().items().size(), 1);
            tab.startChecks();
            QCOMPARE(tab.alertWindow()->MemoNap->toPlainText(), QString("[ 9:15:02 ]\nутро\nстрока"));
            QCOMPARE(s.desktop.notices.last(), QString("notice reminders Напоминания: утро\nстрока [Отложить]"));
            QVERIFY(allWritten(tab.snoozeWriter()));
            QVERIFY(s.fileLines("saves/Otlozh.sav").isEmpty());
            QVERIFY(tab.Snoozed->isHidden());
            // Snoozed again from the desktop notice (ten minutes) and
            // cancelled: it does not come back.
            emit s.desktop.notificationAction("reminders");
            QCOMPARE(tab.snoozes().items().first().at, QDateTime(QDate(2024, 6, 5), QTime(9, 25), Qt::UTC));
            QCOMPARE(tab.snoozes().items().size(), 1);
            tab.Snoozed->menu()->actions().first()->trigger();
            QVERIFY(tab.snoozes().items().isEmpty());
            QVERIFY(allWritten(tab.snoozeWriter()));
            QVERIFY(s.fileLines("saves/Otlozh.sav").isEmpty());
            s.clock.set(QDateTime(QDate(2024, 6, 5), QTime(9, 20)));
            tab.alertWindow()->tick();
            QVERIFY(tab.alertWindow()->isHidden());
            // Notices off: none posted.
            tab.Notices->setChecked(false);
            const qsizetype posted = s.desktop.notices.size();
            s.clock.set(QDateTime(QDate(2024, 6, 6), QTime(9, 5)));
            tab.alertWindow()->tick();
            QVERIFY(tab.alertWindow()->isVisible());
            QCOMPARE(s.desktop.notices.size(), posted);
            tab.alertWindow()->hide();
        }
    }

    // A large list is checked on a worker: the same alert as a check on the
    // window's thread, a snooze cancelled meanwhile stays cancelled, and a
    // check asked for meanwhile follows.
    void largeListIsCheckedOnAWorker_data()
    {
        QTest::addColumn<bool>("onWorker");
        QTest::newRow("window's thread") << false;
        QTest::newRow("worker") << true;
    }
    void largeListIsCheckedOnAWorker()
    {
        QFETCH(bool, onWorker);
        AppSession s;
        writeTextLines(s.file("saves/Napomnit.sav"), { "$", "day 9:05", "утро", "&END&;" });
        writeTextLines(s.file("saves/Otlozh.sav"),
            { "2024-06-05 09:05", "отложено", "&END&;", "2024-06-05 10:00", "позже", "&END&;" });
        s.clock.set(QDateTime(QDate(2024, 6, 5), QTime(9, 5, 10)));
        RemindersTab tab(s.ctx);
        if (onWorker)
            tab.largeCheck = 0;
        tab.load();
        QSignalSpy checked(&tab, &RemindersTab::minuteChecked);
        tab.ZvonNap();
        QCOMPARE(tab.alertWindow()->isHidden(), onWorker);
        tab.ZvonNap(); // the same minute again: nothing new
        for (int i = 0; i < tab.snoozes().items().size(); ++i) {
            if (tab.snoozes().items().at(i).text.value(0) == "позже") {
                tab.cancelSnooze(i);
                break;
            }
        }
        while (checked.count() < 2)
            QVERIFY(checked.wait(10000));
        QCOMPARE(tab.alertWindow()->MemoNap->toPlainText(), QString("[ 9:05:10 ]\nутро\n- - -\nотложено"));
        QVERIFY(tab.snoozes().items().isEmpty());
        QVERIFY(allWritten(tab.snoozeWriter()));
        QVERIFY(s.fileLines("saves/Otlozh.sav").isEmpty());
        tab.alertWindow()->hide();
    }

    // A snooze file with a record that has no time: the others are kept
    // and the user is told.
    void badSnoozeFileIsReported()
    {
        AppSession s;
        writeTextLines(s.file("saves/Otlozh.sav"), { "вчера", "x", "&END&;", "2024-06-05 09:15", "y", "&END&;" });
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        RemindersTab tab(s.ctx);
        tab.load();
        QCOMPARE(tab.snoozes().items().size(), 1);
        QVERIFY2(s.confirm->Txt->text().contains("Otlozh.sav"), qPrintable(s.confirm->Txt->text()));
    }

    // A large file is read on a worker: until its list is in, the page
    // takes no edit, writes nothing and checks nothing; then the list comes
    // and the check that waited runs (the start's reminders are due).
    void largeFileIsReadOffTheWindowsThread()
    {
        AppSession s;
        QStringList lines { "$", "com_on", "старт", "&END&;", "$", "hour 07", "семь", "&END&;" };
        for (int i = 0; i < 12000; ++i)
            lines << "$"
                  << "day 3:00" << QStringLiteral("ночное напоминание %1").arg(i) << "&END&;";
        writeTextLines(s.file("saves/Napomnit.sav"), lines);
        const QByteArray before = fileBytes(s.file("saves/Napomnit.sav"));
        QVERIFY(before.size() >= 256 * 1024);
        s.clock.set(QDateTime(QDate(2024, 6, 5), QTime(9, 7, 30)));
        RemindersTab tab(s.ctx);
        tab.load();
        QVERIFY(!tab.isLoaded());
        QVERIFY(!tab.isEnabled());
        tab.startChecks();
        QVERIFY(!tab.alertWindow()->isVisible());
        tab.NapDop->setCurrentIndex(ReminderStore::AtProgramStart);
        tab.BitBtn16->click();
        QCOMPARE(fileBytes(s.file("saves/Napomnit.sav")), before);

        QSignalSpy loaded(&tab, &RemindersTab::loaded);
        QVERIFY(loaded.wait());
        QVERIFY(tab.isEnabled());
        QCOMPARE(tab.ListBox7->count(), 12002);
        QCOMPARE(tab.ListBox7->item(12001)->text(), tab.store().listLines().last());
        QVERIFY(tab.alertWindow()->isVisible());
        QCOMPARE(tab.alertWindow()->MemoNap->toPlainText(), QString("[ 9:07:30 ]\nстарт\n- - -\nсемь"));
        QCOMPARE(fileBytes(s.file("saves/Napomnit.sav")), before);
        tab.alertWindow()->hide();
    }

    // Adding lists only the end again: a last record without terminator is
    // closed by the new one and its line takes in its last text line. The
    // list and the file follow the store through adds and deletes.
    void listFollowsAddsAndDeletes()
    {
        AppSession s;
        writeTextLines(
            s.file("saves/Napomnit.sav"), { "$", "time05", "один", "&END&;", "$", "com_on", "два", "три", "четыре" });
        RemindersTab tab(s.ctx);
        tab.load();
        const auto shown = [&] {
            QStringList out;
            for (int i = 0; i < tab.ListBox7->count(); ++i)
                out << tab.ListBox7->item(i)->text();
            return out;
        };
        QCOMPARE(shown(), (QStringList { "$ time05 -  один...", "$ com_on -  два три..." }));
        tab.SB_NAP_Add->click();
        tab.NapDop->setCurrentIndex(ReminderStore::Every5Minutes);
        tab.Memo3->setPlainText("пять");
        tab.BitBtn16->click();
        QCOMPARE(
            shown(), (QStringList { "$ time05 -  один...", "$ com_on -  два три четыре...", "$ time05 -  пять..." }));

        tab.ListBox7->setCurrentRow(1);
        tab.deleteSelected();
        QCOMPARE(shown(), (QStringList { "$ time05 -  один...", "$ time05 -  пять..." }));
        QCOMPARE(tab.ListBox7->currentRow(), 1); // the next one is selected
        tab.deleteSelected();
        QCOMPARE(shown(), (QStringList { "$ time05 -  один..." }));
        QVERIFY(allWritten(tab.writer()));
        QCOMPARE(s.fileLines("saves/Napomnit.sav"), (QStringList { "$", "time05", "один", "&END&;" }));
    }

    // A sound whose path the code page cannot hold is refused with a word
    // and not stored: with "?" in it, it would name no file.
    void unstorableSoundIsRefused()
    {
        AppSession s;
        RemindersTab tab(s.ctx);
        tab.load();
        tab.chooseSoundDialog = [](const PathChosen& chosen) { chosen(QStringLiteral("/s/звон中.wav")); };
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        tab.SpeedButton5->click();
        QVERIFY2(s.confirm->Txt->text().contains(QStringLiteral("中")), qPrintable(s.confirm->Txt->text()));
        QVERIFY(!s.fileLines(QStringLiteral("dorvek.ini")).join('\n').contains(QStringLiteral("Nap.Zv")));
        tab.SpeedButton7->click();
        QVERIFY(s.desktop.calls.isEmpty()); // nothing to play
    }

    void saveFailureIsReported()
    {
        AppSession s;
        RemindersTab tab(s.ctx);
        tab.load();
        // "saves/Napomnit.sav" as a folder: the file cannot be replaced.
        QDir(s.paths.savesDir()).mkpath("Napomnit.sav/x");
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        tab.NapDop->setCurrentIndex(ReminderStore::AtProgramStart);
        tab.SB_NAP_Add->click();
        tab.BitBtn16->click();
        QVERIFY(allWritten(tab.writer()));
        QVERIFY(s.confirm->Txt->text().startsWith("Не удалось сохранить файл"));
        QVERIFY(s.confirm->Txt->text().contains(s.file("saves/Napomnit.sav")));
        QCOMPARE(tab.ListBox7->count(), 1); // the list keeps the change
    }
};

QTEST_MAIN(TestRemindersTab)
#include "testreminderstab.moc"
