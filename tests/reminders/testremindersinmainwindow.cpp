// The reminders and the calendar inside the real main window: their tabs are
// filled, the menu commands of the calendar are bound, a click in the main
// calendar shows the day's text, the program-start reminder comes up once
// the window runs, and the iCalendar items import and export.
#include "app/featurelist.h"
#include "app/mainwindow.h"
#include "calendar/calendartab.h"
#include "calendar/floatingcalendar.h"
#include "common/appsession.h"
#include "reminders/alertwindow.h"
#include "reminders/reminderexchange.h"
#include "reminders/remindersfeature.h"
#include "reminders/reminderstab.h"

#include <QAction>
#include <QCalendarWidget>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Reads the whole file for the export checks below; the callers only count or search the bytes, so
// the read's own result is not checked.
QByteArray fileBytesOf(const QString& path)
{
    QByteArray bytes;
    readFileBytes(path, &bytes);
    return bytes;
}

} // namespace

class TestRemindersInMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void tabsAndCommands()
    {
        // Clock fixed at 8 March 2026, 12:09:30; the saves are written and the settings loaded
        // before the form is built, since the form's load reads them.
        AppSession s;
        s.clock.set(QDateTime(QDate(2026, 3, 8), QTime(12, 9, 30)));
        // One program-start record ("$", "com_on") and day texts for 8 and 9 March.
        writeTextLines(s.file("saves/Napomnit.sav"), { "$", "com_on", "при старте", "&END&;" });
        writeTextLines(s.file("saves/prazdnik.sav"), { "08 03", "Весна", "&END&;", "09 03", "завтра", "&END&;" });
        s.settings.load();
        auto form = std::make_unique<TForm1>(s.ctx, makeFeatures());
        // The confirm dialog is reparented to the form so the form's prompts use it, keeping its
        // window flags.
        s.confirm->setParent(form.get(), s.confirm->windowFlags());
        // The order of these steps matters: load fills the tabs, setFormsReady marks the forms
        // ready, and started sends the program-start signal that shows the com_on reminder.
        form->load();
        form->setFormsReady();
        form->started();

        auto* reminders = form->findChild<RemindersTab*>();
        auto* calendar = form->findChild<CalendarTab*>();
        QVERIFY(reminders && calendar);
        // One record in Napomnit.sav gives one list line.
        QCOMPARE(reminders->ListBox7->count(), 1);
        // The clock's date is 08 03, so the day view shows that day's text.
        QCOMPARE(calendar->Memo2->toPlainText(), QString("Весна"));
        QVERIFY(reminders->alertWindow()->isVisible());
        // The alert text opens with a time header, so only its end is compared with the reminder
        // text.
        QVERIFY(reminders->alertWindow()->MemoNap->toPlainText().endsWith("при старте"));
        reminders->alertWindow()->hide();

        // The main calendar moves the day view and the floating calendar.
        auto* main = form->findChild<QCalendarWidget*>("MonthCalendar1");
        // A click on 9 March in the main calendar must update both the day text and the floating
        // calendar's selection.
        emit main->clicked(QDate(2026, 3, 9));
        QCOMPARE(calendar->Memo2->toPlainText(), QString("завтра"));
        QCOMPARE(calendar->floatingCalendar()->MonthCalendar2->selectedDate(), QDate(2026, 3, 9));

        // Ctrl+Alt+K, "Создать листочек" of the calendar.
        QAction* note = form->command("N63");
        QVERIFY(note && note->isEnabled());
        note->trigger();
        // The note command writes the day text shown at that moment, which is 9 March's after the
        // click.
        QCOMPARE(s.fileLines("saves/message.msg"), QStringList { "завтра" });
        QVERIFY(form->command("CalendarAsHtml")->isEnabled());
        QVERIFY(form->command("CalendarByTemplate")->isEnabled());
    }

    // The computer slept through a reminder: when it wakes, the reminder is
    // shown at once as missed; before it sleeps, the mark is written.
    void wakeShowsWhatWasDue()
    {
        AppSession s;
        // At 6:50:05 the 7:00 reminder on 18.12 is not yet due, so the alert stays hidden after
        // start.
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

        // Going to sleep writes the current minute as Nap.Seen; waitForSaves makes sure the write
        // is finished before the read.
        emit s.desktop.sleepChanged(true);
        s.settings.waitForSaves();
        QCOMPARE(s.settings.Ini_Read("Nap.Seen"), QString("2026-12-18 06:50"));
        // The clock jumps past 7:00 while asleep; on wake the reminder is shown with the time of
        // waking and a "missed" line giving its due time and weekday. 18 December 2026 is a
        // Friday, hence "пт".
        s.clock.set(QDateTime(QDate(2026, 12, 18), QTime(7, 40, 1)));
        emit s.desktop.sleepChanged(false);
        QVERIFY(reminders->alertWindow()->isVisible());
        QCOMPARE(reminders->alertWindow()->MemoNap->toPlainText(),
            QString("[ 7:40:01 ]\nПропущено: 07:00, пт 18.12\nбудильник"));
        reminders->alertWindow()->hide();
    }

    // The iCalendar items: an import asks about characters the code page
    // lacks, adds what maps, lists the rest and keeps the old file; the
    // exports write reminders and day texts.
    void iCalendarItems()
    {
        AppSession s;
        s.clock.set(QDateTime(QDate(2026, 3, 8), QTime(12, 9, 30)));
        // An existing daily record, which the import must keep and which must also go into the
        // backup file.
        writeTextLines(s.file("saves/Napomnit.sav"), { "$", "day 9:00", "зарядка", "&END&;" });
        writeTextLines(s.file("saves/prazdnik.sav"), { "08 03", "Весна", "&END&;" });
        // Two events: a weekly one on Monday and Friday whose title has a character outside the
        // code page, and a weekly one with INTERVAL=2.
        QVERIFY(saveTextFile(s.file("in.ics"),
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTART:20260309T100000\r\n"
            "RRULE:FREQ=WEEKLY;BYDAY=MO,FR\r\nSUMMARY:Zoë\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:b\r\n"
            "DTSTART:20260309T100000\r\nRRULE:FREQ=WEEKLY;INTERVAL=2\r\nSUMMARY:Раз в две недели\r\nEND:VEVENT\r\n"
            "END:VCALENDAR\r\n"));
        s.settings.load();
        auto form = std::make_unique<TForm1>(s.ctx, makeFeatures());
        s.confirm->setParent(form.get(), s.confirm->windowFlags());
        form->load();
        // The reminders feature is found among the form's features by its type, so the test can
        // replace its file dialogs.
        RemindersFeature* feature = nullptr;
        for (const auto& f : form->features())
            if (auto* r = dynamic_cast<RemindersFeature*>(f.get()))
                feature = r;
        QVERIFY(feature);
        // The open dialog is replaced by one that picks in.ics at once, with no window.
        feature->exchange().files().openFileDialog
            = [&](const QString&, const std::function<void(const QString&)>& chosen) { chosen(s.file("in.ics")); };
        // The import finishes with the importDone signal, which the test waits for before checking
        // the files.
        QSignalSpy imported(&feature->exchange().files(), &FileExchange::importDone);
        // Two queued answers: Yes to the question about characters the code page lacks, then Ok to
        // the report of what was not added.
        TForm6::setNextAnswer(TForm6::Answer::Yes);
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        form->command("RemindersImportICal")->trigger();
        QVERIFY(imported.wait());
        // BYDAY=MO,FR becomes two weekly records after the old one, and the missing character
        // becomes "?". The two-week event is not added.
        QCOMPARE(s.fileLines("saves/Napomnit.sav"),
            (QStringList { "$", "day 9:00", "зарядка", "&END&;", "$", "dayw Mo 10:00", "Zo?", "&END&;", "$",
                "dayw Fr 10:00", "Zo?", "&END&;" }));
        QCOMPARE(form->findChild<RemindersTab*>()->ListBox7->count(), 3);
        // The event left out is listed in the report with the reason its repeat could not be kept.
        QVERIFY(s.confirm->Txt->text().contains("«Раз в две недели»: каждую неделю, раз в 2"));
        // The file as it was before the import is kept beside it.
        QCOMPARE(
            s.fileLines("saves/Napomnit.sav.before-import"), (QStringList { "$", "day 9:00", "зарядка", "&END&;" }));

        feature->exchange().files().saveFileDialog
            = [&](const QString&, const std::function<void(const QString&)>& chosen) { chosen(s.file("out")); };
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        form->command("RemindersAsICal")->trigger();
        QCOMPARE(fileBytesOf(s.file("out.ics")).count("BEGIN:VEVENT"), 3);

        // The calendar tab has its own save dialog, separate from the reminders feature's.
        form->findChild<CalendarTab*>()->saveFileDialog
            = [&](const QString&, const std::function<void(const QString&)>& chosen) { chosen(s.file("days.ics")); };
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        form->command("CalendarAsICal")->trigger();
        // The day text for 08 03 is exported as the event's summary, with the CRLF line end.
        QVERIFY(fileBytesOf(s.file("days.ics")).contains("SUMMARY:Весна\r\n"));
        // Answers left over are cleared so they do not reach other tests.
        TForm6::clearNextAnswers();
    }
};

QTEST_MAIN(TestRemindersInMainWindow)
#include "testremindersinmainwindow.moc"
