// The calendar tab's wiring: both calendars in step, the day view, editing in
// two presses with the reserved word, deletion by an empty text, the exports
// and the reminder sheet, and the floating calendar's colour and popup.
#include "app/featurelist.h"
#include "app/mainwindow.h"
#include "calendar/calendartab.h"
#include "calendar/floatingcalendar.h"
#include "common/appsession.h"
#include "common/storewrites.h"
#include "shared/progresswindow.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

class TestCalendarTab : public QObject
{
    Q_OBJECT
private slots:
    void init() { TForm6::clearNextAnswers(); }

    void daysEditAndDelete()
    {
        AppSession s;
        s.clock.set(QDateTime(QDate(2024, 3, 8), QTime(12, 0)));
        writeTextLines(s.file("saves/prazdnik.sav"), { "08 03", "Весна", "&END&;", "01 01", "Новый год", "&END&;" });
        QCalendarWidget main;
        CalendarTab tab(s.ctx, &main);
        tab.load();
        QCOMPARE(tab.Label1->text(), QString("08"));
        QCOMPARE(tab.Label2->text(), QString("Марта"));
        QCOMPARE(tab.Edit20->text(), QString("08.03.2024"));
        QCOMPARE(tab.Memo2->toPlainText(), QString("Весна"));

        // The floating calendar moves the main one and the view.
        emit tab.floatingCalendar()->dateChosen(QDate(2025, 1, 1));
        QCOMPARE(main.selectedDate(), QDate(2025, 1, 1));
        QCOMPARE(tab.Memo2->toPlainText(), QString("Новый год"));
        QCOMPARE(tab.Label2->text(), QString("Января"));
        // The main calendar moves the floating one.
        emit main.clicked(QDate(2024, 3, 8));
        QCOMPARE(tab.floatingCalendar()->MonthCalendar2->selectedDate(), QDate(2024, 3, 8));

        // Editing: calendars off, the reserved word refused, then saved.
        tab.SpeedButton1->click();
        QCOMPARE(tab.SpeedButton1->text(), QString("Сохранить"));
        QVERIFY(!main.isEnabled());
        QVERIFY(!tab.floatingCalendar()->MonthCalendar2->isEnabled());
        emit main.clicked(QDate(2024, 3, 9));
        QCOMPARE(tab.Edit20->text(), QString("08.03.2024"));
        tab.Memo2->setPlainText("Весна\n&END&;");
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        tab.SpeedButton1->click();
        QVERIFY(s.confirm->Txt->text().contains("зарезервированное программой слово &END&;!"));
        QVERIFY(tab.isEditing());
        tab.Memo2->setPlainText("Женский день\n08 03");
        tab.SpeedButton1->click();
        QVERIFY(!tab.isEditing());
        QVERIFY(main.isEnabled());
        QCOMPARE(tab.SpeedButton1->text(), QString("Редактировать"));
        QVERIFY(allWritten(tab.writer()));
        QCOMPARE(s.fileLines("saves/prazdnik.sav"),
            (QStringList { "01 01", "Новый год", "&END&;", "08 03", "Женский день", " 08 03 ", "&END&;" }));

        // An empty text deletes the day; the view of an empty store is empty.
        tab.SpeedButton1->click();
        tab.Memo2->clear();
        tab.SpeedButton1->click();
        QVERIFY(allWritten(tab.writer()));
        QCOMPARE(s.fileLines("saves/prazdnik.sav"), (QStringList { "01 01", "Новый год", "&END&;" }));
        emit main.clicked(QDate(2024, 1, 1));
        tab.SpeedButton1->click();
        tab.Memo2->clear();
        tab.SpeedButton1->click();
        QVERIFY(allWritten(tab.writer()));
        QVERIFY(s.fileLines("saves/prazdnik.sav").isEmpty());
        QVERIFY(tab.Memo2->toPlainText().isEmpty());

        // "К сегодняшней дате".
        emit main.clicked(QDate(2020, 5, 5));
        tab.calen->actions().first()->trigger();
        QCOMPARE(main.selectedDate(), QDate(2024, 3, 8));
        QCOMPARE(tab.floatingCalendar()->MonthCalendar2->selectedDate(), QDate(2024, 3, 8));
    }

    // An arrow key in either calendar moves the other one and the page as a
    // click does, and the text is saved under the day the page shows.
    void keysMoveThePage_data()
    {
        QTest::addColumn<bool>("floating");
        QTest::newRow("main") << false;
        QTest::newRow("floating") << true;
    }
    void keysMoveThePage()
    {
        QFETCH(bool, floating);
        AppSession s;
        s.clock.set(QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
        writeTextLines(s.file("saves/prazdnik.sav"), { "17 12", "A", "&END&;", "18 12", "B", "&END&;" });
        QCalendarWidget main;
        CalendarTab tab(s.ctx, &main);
        tab.load();
        QCalendarWidget* keyed = floating ? tab.floatingCalendar()->MonthCalendar2 : &main;
        auto* view = keyed->findChild<QTableView*>("qt_calendar_calendarview");
        QVERIFY(view);
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(main.selectedDate(), QDate(2026, 12, 18));
        QCOMPARE(tab.floatingCalendar()->MonthCalendar2->selectedDate(), QDate(2026, 12, 18));
        QCOMPARE(tab.Edit20->text(), QString("18.12.2026"));
        QCOMPARE(tab.Label1->text(), QString("18"));
        QCOMPARE(tab.Memo2->toPlainText(), QString("B"));
        tab.SpeedButton1->click();
        tab.Memo2->setPlainText("B2");
        tab.SpeedButton1->click();
        QVERIFY(allWritten(tab.writer()));
        QCOMPARE(s.fileLines("saves/prazdnik.sav"), (QStringList { "17 12", "A", "&END&;", "18 12", "B2", "&END&;" }));
    }

    // The day changes at midnight while the 16th is edited: the text stays
    // the 16th's, the 17th keeps its own, and the page moves to the new day
    // when the edit ends.
    void dayChangeDuringAnEdit()
    {
        AppSession s;
        s.clock.set(QDateTime(QDate(2026, 12, 16), QTime(23, 58)));
        writeTextLines(s.file("saves/prazdnik.sav"), { "16 12", "A", "&END&;", "17 12", "B", "&END&;" });
        s.settings.load();
        TForm1 form(s.ctx, makeFeatures());
        s.confirm->setParent(&form, s.confirm->windowFlags());
        form.load();
        form.setFormsReady();
        CalendarTab* tab = form.findChild<CalendarTab*>();
        QVERIFY(tab);
        QCOMPARE(tab->Memo2->toPlainText(), QString("A"));
        tab->SpeedButton1->click();
        tab->Memo2->setPlainText("A2");

        s.clock.set(QDateTime(QDate(2026, 12, 17), QTime(0, 0, 5)));
        s.tick.tick();
        QCOMPARE(form.MonthCalendar1->selectedDate(), QDate(2026, 12, 16));
        QCOMPARE(tab->Edit20->text(), QString("16.12.2026"));
        QCOMPARE(tab->Memo2->toPlainText(), QString("A2"));
        tab->SpeedButton1->click();
        QVERIFY(allWritten(tab->writer()));
        QCOMPARE(s.fileLines("saves/prazdnik.sav"), (QStringList { "17 12", "B", "&END&;", "16 12", "A2", "&END&;" }));
        QCOMPARE(form.MonthCalendar1->selectedDate(), QDate(2026, 12, 17));
        QCOMPARE(tab->floatingCalendar()->MonthCalendar2->selectedDate(), QDate(2026, 12, 17));
        QCOMPARE(tab->Edit20->text(), QString("17.12.2026"));
        QCOMPARE(tab->Memo2->toPlainText(), QString("B"));
    }

    // A day saved unchanged is written back byte for byte: found in a file
    // that starts with an empty line, its no-break space kept.
    void unchangedDayWrittenBack()
    {
        AppSession s;
        s.clock.set(QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
        const QByteArray bytes("\r\n17 12\r\nA\xA0\xE1\r\n&END&;\r\n");
        QVERIFY(saveTextFile(s.file("saves/prazdnik.sav"), bytes));
        QCalendarWidget main;
        CalendarTab tab(s.ctx, &main);
        tab.load();
        QCOMPARE(tab.Memo2->toPlainText(), QString("A б"));
        tab.SpeedButton1->click();
        tab.SpeedButton1->click();
        QByteArray back;
        QVERIFY(readFileBytes(s.file("saves/prazdnik.sav"), &back));
        QCOMPARE(back, bytes);
    }

    void exportsAndNote()
    {
        AppSession s;
        s.clock.set(QDateTime(QDate(2024, 3, 8), QTime(12, 0)));
        QCalendarWidget main;
        CalendarTab tab(s.ctx, &main);
        tab.load();
        const QString out = s.file("out");
        tab.saveFileDialog = [&](const QString& filter, const PathChosen& chosen) {
            Q_ASSERT(filter == "HTML-файлы (*.html)");
            chosen(out);
        };
        // No day texts: nothing written, the user is told.
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        tab.exportByTemplate();
        QVERIFY(!QFile::exists(out + ".html"));

        writeTextLines(s.file("saves/prazdnik.sav"), { "08 03", "Весна \"8\"", "&END&;" });
        tab.load();
        // Each export runs in the background with the progress window up,
        // and tells its end.
        QSignalSpy done(&tab, &CalendarTab::exportDone);
        tab.exportByTemplate();
        QVERIFY(tab.progressWindow()->isVisible());
        QVERIFY(done.wait());
        QVERIFY(tab.progressWindow()->isHidden());
        QVERIFY(s.desktop.calls.contains("opened " + out + ".html"));
        QVERIFY(s.fileLines("out.html").contains("+\" Весна 8 \\n\""));
        tab.exportAsHtml();
        QVERIFY(tab.progressWindow()->isVisible());
        QVERIFY(done.wait());
        QVERIFY(tab.progressWindow()->isHidden());
        QVERIFY(s.fileLines("out.html").contains("Весна&nbsp;\"8\"<p>"));

        // A template named by "SHH.Load".
        writeTextLines(s.file("my.shh"), { "<p>", "GetDay(08.03);" });
        s.settings.Ini_Write("SHH.Load", s.file("my.shh"));
        tab.exportByTemplate();
        QVERIFY(done.wait());
        QCOMPARE(s.fileLines("out.html"), (QStringList { "<p>", "Весна &quot;8&quot;", "<br>" }));

        // A page that cannot be written is told, and not opened.
        s.desktop.calls.clear();
        tab.saveFileDialog = [&](const QString&, const PathChosen& chosen) { chosen(s.file("no such folder/out")); };
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        tab.exportAsHtml();
        QVERIFY(done.wait());
        QVERIFY(tab.progressWindow()->isHidden());
        QVERIFY(s.confirm->Txt->text().startsWith("Не удалось сохранить файл"));
        QVERIFY(s.confirm->Txt->text().contains("no such folder"));
        QVERIFY(s.desktop.calls.isEmpty());

        // "Создать листочек" writes the day's text and starts the note.
        s.desktop.calls.clear();
        tab.createNote();
        QCOMPARE(s.fileLines("saves/message.msg"), QStringList { "Весна \"8\"" });
        QCOMPARE(s.desktop.calls.size(), 1);
        QVERIFY(s.desktop.calls.first().startsWith("started "));
    }

    void floatingCalendar()
    {
        AppSession s;
        s.settings.Ini_Write("F.Color", "3");
        s.settings.Ini_Write("firstdayweek", "1");
        QCalendarWidget main;
        CalendarTab tab(s.ctx, &main);
        TForm8* f = tab.floatingCalendar();
        QVERIFY(f->MonthCalendar2->styleSheet().contains("#44BF70"));
        QCOMPARE(f->MonthCalendar2->firstDayOfWeek(), Qt::Sunday);
        QCOMPARE(main.firstDayOfWeek(), Qt::Sunday);
        QCOMPARE(f->windowTitle(), QString("Календарь"));
        tab.SpeedButton6->click();
        QVERIFY(f->isVisible());
        f->K2->actions().last()->trigger(); // "Убрать календарь"
        QVERIFY(!f->isVisible());

        AppSession other;
        other.settings.Ini_Write("F.Color", "9");
        CalendarTab plain(other.ctx, &main);
        QVERIFY(plain.floatingCalendar()->MonthCalendar2->styleSheet().isEmpty());
    }
};

QTEST_MAIN(TestCalendarTab)
#include "testcalendartab.moc"
