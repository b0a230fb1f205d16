// The reminders and the calendar inside the real main window: their tabs are
// filled, the menu commands of the calendar are bound, a click in the main
// calendar shows the day's text, and the program-start reminder comes up once
// the window runs.
#include "app/featurelist.h"
#include "app/mainwindow.h"
#include "calendar/calendartab.h"
#include "calendar/floatingcalendar.h"
#include "common/appsession.h"
#include "reminders/alertwindow.h"
#include "reminders/reminderstab.h"

#include <QAction>
#include <QCalendarWidget>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

class TestRemindersInMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void tabsAndCommands()
    {
        AppSession s;
        s.clock.set(QDateTime(QDate(2026, 3, 8), QTime(12, 9, 30)));
        writeTextLines(s.file("saves/Napomnit.sav"), { "$", "com_on", "при старте", "&END&;" });
        writeTextLines(s.file("saves/prazdnik.sav"), { "08 03", "Весна", "&END&;", "09 03", "завтра", "&END&;" });
        s.settings.load();
        auto form = std::make_unique<TForm1>(s.ctx, makeFeatures());
        s.confirm->setParent(form.get(), s.confirm->windowFlags());
        form->load();
        form->setFormsReady();
        form->started();

        auto* reminders = form->findChild<RemindersTab*>();
        auto* calendar = form->findChild<CalendarTab*>();
        QVERIFY(reminders && calendar);
        QCOMPARE(reminders->ListBox7->count(), 1);
        QCOMPARE(calendar->Memo2->toPlainText(), QString("Весна"));
        QVERIFY(reminders->alertWindow()->isVisible());
        QVERIFY(reminders->alertWindow()->MemoNap->toPlainText().endsWith("при старте"));
        reminders->alertWindow()->hide();

        // The main calendar moves the day view and the floating calendar.
        auto* main = form->findChild<QCalendarWidget*>("MonthCalendar1");
        emit main->clicked(QDate(2026, 3, 9));
        QCOMPARE(calendar->Memo2->toPlainText(), QString("завтра"));
        QCOMPARE(calendar->floatingCalendar()->MonthCalendar2->selectedDate(), QDate(2026, 3, 9));

        // Ctrl+Alt+K, "Создать листочек" of the calendar.
        QAction* note = form->command("N63");
        QVERIFY(note && note->isEnabled());
        note->trigger();
        QCOMPARE(s.fileLines("saves/message.msg"), QStringList { "завтра" });
        QVERIFY(form->command("CalendarAsHtml")->isEnabled());
        QVERIFY(form->command("CalendarByTemplate")->isEnabled());
    }

    // The computer slept through a reminder: when it wakes, the reminder is
    // shown at once as missed; before it sleeps, the mark is written.
    void wakeShowsWhatWasDue()
    {
        AppSession s;
        s.clock.set(QDateTime(QDate(2026, 12, 18), QTime(6, 50, 5)));
        writeTextLines(s.file("saves/Napomnit.sav"), { "18.12", "7:00", "будильник", "&END&;" });
        s.settings.load();
        auto form = std::make_unique<TForm1>(s.ctx, makeFeatures());
        s.confirm->setParent(form.get(), s.confirm->windowFlags());
        form->load();
        form->setFormsReady();
        form->started();
        auto* reminders = form->findChild<RemindersTab*>();
        QVERIFY(reminders && reminders->alertWindow()->isHidden());

        emit s.desktop.sleepChanged(true);
        s.settings.waitForSaves();
        QCOMPARE(s.settings.Ini_Read("Nap.Seen"), QString("2026-12-18 06:50"));
        s.clock.set(QDateTime(QDate(2026, 12, 18), QTime(7, 40, 1)));
        emit s.desktop.sleepChanged(false);
        QVERIFY(reminders->alertWindow()->isVisible());
        QCOMPARE(reminders->alertWindow()->MemoNap->toPlainText(),
            QString("[ 7:40:01 ]\nПропущено: 07:00, пт 18.12\nбудильник"));
        reminders->alertWindow()->hide();
    }
};

QTEST_MAIN(TestRemindersInMainWindow)
#include "testremindersinmainwindow.moc"
