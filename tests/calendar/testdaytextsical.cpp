// The day texts as iCalendar: every day an all-day event coming back every
// year, read back by libical and by a second, independent reader.
#include "calendar/daytextsical.h"
#include "common/icalcheck.h"

#include <QTest>

// Builds iCalendar items from day texts with dayTextItems for a given year, then checks the
// written file against the in-process reader and a second reader run outside the process.
class TestDayTextsICal : public QObject
{
    Q_OBJECT
private slots:
    void items()
    {
        // Six records: a plain one whose text holds its own key padded with spaces, 29 February,
        // 31 February (no such date), a second 01 01 (a repeat), 08 03 with only an empty line,
        // and 09 05 with no terminator. Only three become items: the impossible date, the repeat
        // and the empty text yield none.
        const QStringList lines { "01 01", "Новый год", " 01 01 ", "&END&;", "29 02", "Високосный", "&END&;", "31 02",
            "нет такого дня", "&END&;", "01 01", "второй, не виден", "&END&;", "08 03", "", "&END&;", "09 05",
            "  День Победы", "без конца" };
        const QList<ical::Item> items = dayTextItems(lines, 2026);
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0).summary, "Новый год");
        // The description joins the text lines with a newline, and the padded key line comes back
        // trimmed to "01 01".
        QCOMPARE(items.at(0).description, "Новый год\n01 01");
        QCOMPARE(items.at(0).start.date(), QDate(2026, 1, 1));
        QVERIFY(items.at(0).allDay);
        QCOMPARE(items.at(0).rule.freq, ical::Rule::Yearly);
        // 2026 is not a leap year, so 29 February starts in 2028, the next year that has the day.
        QCOMPARE(items.at(1).start.date(), QDate(2028, 2, 29));
        // The summary is the first text line with its leading blanks dropped; the description
        // keeps them.
        QCOMPARE(items.at(2).summary, "День Победы");
        QCOMPARE(items.at(2).description, "  День Победы\nбез конца");
        // The uid is built from the key's digits, day first, then month.
        QCOMPARE(items.at(2).uid, "day-0509@dorvek");
    }

    void readsBack()
    {
        // The summary holds ";", "," and "\", which iCalendar text has to escape.
        const QList<ical::Item> items = dayTextItems(
            { "01 01", "Новый год; праздник, \\ выходной", "&END&;", "29 02", "Високосный", "&END&;" }, 2026);
        const QByteArray file = ical::writeCalendar(
            items, QTimeZone("Europe/Moscow"), QDateTime(QDate(2026, 12, 17), QTime(9, 0), QTimeZone::utc()));
        QVERIFY(file.contains("DTSTART;VALUE=DATE:20260101\r\n"));
        QVERIFY(file.contains("BEGIN:VTIMEZONE\r\nTZID:Europe/Moscow\r\n"));

        // The read must parse with no errors and give back the same summaries, dates, all-day
        // flags and yearly rules.
        const ical::Read read = ical::readCalendar(file, QTimeZone("Europe/Moscow"));
        QVERIFY(read.parsed);
        QCOMPARE(read.errors, 0);
        QCOMPARE(read.items.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(read.items.at(i).summary, items.at(i).summary);
            QCOMPARE(read.items.at(i).start.date(), items.at(i).start.date());
            QVERIFY(read.items.at(i).allDay);
            QCOMPARE(read.items.at(i).rule, items.at(i).rule);
        }

        QString why;
        bool failed = false;
        // failed marks a reader that ran and broke, which fails the test; an empty result with no
        // failure means that reader is not there, so the test is skipped.
        const QStringList lines = icalcheck::readWithPython(file, &why, &failed);
        QVERIFY2(!failed, qPrintable(why));
        if (lines.isEmpty())
            QSKIP(qPrintable(why));
        // Each line is the component, the start date, a dash, the rule and the summary, which
        // comes back unescaped.
        QCOMPARE(lines,
            (QStringList { "VTIMEZONE Europe/Moscow", "VEVENT 20260101 - FREQ=YEARLY Новый год; праздник, \\ выходной",
                "VEVENT 20280229 - FREQ=YEARLY Високосный" }));
    }
};

QTEST_GUILESS_MAIN(TestDayTextsICal)
#include "testdaytextsical.moc"
