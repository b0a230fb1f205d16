// The reminders as iCalendar: the rule each mode means, read back by libical
// and by a second reader; the import of a calendar program's file, what maps
// onto a mode and what does not; export and import as a round trip.
#include "common/icalcheck.h"
#include "core/textfile.h"
#include "reminders/remindersical.h"

#include <QTest>

namespace {

const QTimeZone kZone("Europe/Moscow");
const QDate kToday(2026, 12, 17); // a Thursday
// Noon in Moscow is 09:00 UTC, and that is the DTSTAMP the export is expected to write.
const QDateTime kNow(kToday, QTime(12, 0), kZone);

// Removes iCalendar line folding (CRLF followed by a space), so that long lines can be searched
// whole.
QByteArray unfolded(QByteArray ics)
{
    return ics.replace("\r\n ", "");
}

// Builds one stored record: the two header lines, the text lines, then the end marker.
QStringList record(const QString& h1, const QString& h2, const QStringList& text)
{
    return QStringList { h1, h2 } + text + QStringList { "&END&;" };
}

} // namespace

class TestRemindersICal : public QObject
{
    Q_OBJECT
private slots:
    // Expected first starts follow from kToday. Yearly dates take kToday's year even if already
    // past, except 29.02, which takes the next leap year. Weekly and monthly rules take the next
    // matching day on or after kToday. Minute, hourly and daily rules start on kToday itself, e.g.
    // "mes 05" gives 5 January 2027.
    void exportModes_data()
    {
        QTest::addColumn<QString>("h1");
        QTest::addColumn<QString>("h2");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("rule");
        QTest::newRow("set date") << "25.12"
                                  << "9:07" << QByteArray("20261225T090700") << QByteArray("FREQ=YEARLY");
        QTest::newRow("set date passed this year")
            << "01.02"
            << "9:07" << QByteArray("20260201T090700") << QByteArray("FREQ=YEARLY");
        QTest::newRow("29 February") << "29.02"
                                     << "8:00" << QByteArray("20280229T080000") << QByteArray("FREQ=YEARLY");
        QTest::newRow("every 5 minutes") << "$"
                                         << "time05" << QByteArray("20261217T000000")
                                         << QByteArray("FREQ=MINUTELY;INTERVAL=5");
        QTest::newRow("every 10 minutes")
            << "$"
            << "timet7" << QByteArray("20261217T000700") << QByteArray("FREQ=MINUTELY;INTERVAL=10");
        QTest::newRow("hourly") << "$"
                                << "hour 07" << QByteArray("20261217T000700") << QByteArray("FREQ=HOURLY");
        QTest::newRow("daily") << "$"
                               << "day 9:07" << QByteArray("20261217T090700") << QByteArray("FREQ=DAILY");
        QTest::newRow("weekly") << "$"
                                << "dayw Mo 23:59" << QByteArray("20261221T235900")
                                << QByteArray("FREQ=WEEKLY;BYDAY=MO");
        QTest::newRow("weekly today") << "$"
                                      << "dayw Th 9:00" << QByteArray("20261217T090000")
                                      << QByteArray("FREQ=WEEKLY;BYDAY=TH");
        QTest::newRow("monthly") << "$"
                                 << "mes 05 9:07" << QByteArray("20270105T090700")
                                 << QByteArray("FREQ=MONTHLY;BYMONTHDAY=5");
        QTest::newRow("monthly on the 31st, last day of short months")
            << "$"
            << "mes 31 9:07" << QByteArray("20261231T090700")
            << QByteArray("FREQ=MONTHLY;BYMONTHDAY=28,29,30,31;BYSETPOS=-1");
        QTest::newRow("monthly of older records: every day")
            << "$"
            << "mes 9:07" << QByteArray("20261217T090700") << QByteArray("FREQ=DAILY");
    }
    void exportModes()
    {
        QFETCH(QString, h1);
        QFETCH(QString, h2);
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, rule);
        // The text line " &END&;" carries the store's escaping space. The exported description
        // drops that space, joins the text lines with newlines, and its first line becomes the
        // SUMMARY.
        const QStringList lines = record(h1, h2, { "Позвонить маме", " &END&;" });
        // Records that cannot be exported would be listed here; none of these rows has one.
        QStringList skipped;
        const QList<ical::Item> items = reminderItems(lines, kToday, kZone, &skipped);
        QCOMPARE(skipped, QStringList {});
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).description, "Позвонить маме\n&END&;");
        const QByteArray file = unfolded(ical::writeCalendar(items, kZone, kNow));
        QVERIFY2(file.contains("\r\nDTSTART;TZID=Europe/Moscow:" + start + "\r\n"), file.constData());
        QVERIFY2(file.contains("\r\nRRULE:" + rule + "\r\n"), file.constData());
        QVERIFY(file.contains("\r\nSUMMARY:Позвонить маме\r\n"));
        QVERIFY(file.contains("\r\nDTSTAMP:20261217T090000Z\r\n"));

        // libical's reader gives the same item back.
        const ical::Read read = ical::readCalendar(file, kZone);
        QCOMPARE(read.errors, 0);
        QCOMPARE(read.items.size(), 1);
        QCOMPARE(read.items.at(0).start, items.at(0).start);
        QCOMPARE(read.items.at(0).rule, items.at(0).rule);
        QCOMPARE(read.items.at(0).description, items.at(0).description);
    }

    // A zone libical does not name writes UTC times; the rule's days go
    // with them, and come back in the user's zone.
    void utcTimesMoveTheDays()
    {
        const QTimeZone plus3(3 * 3600);
        const QDateTime now(kToday, QTime(12, 0), plus3);
        // Monday 21 December at 1:00 in +3 is Sunday 20 December at 22:00 UTC, so BYDAY becomes
        // SU. Likewise 5 January at 2:30 is 4 January at 23:30 UTC, so BYMONTHDAY becomes 4.
        const QStringList lines = record("$", "dayw Mo 1:00", { "рано" }) + record("$", "mes 05 2:30", { "пятое" });
        const QByteArray file = unfolded(ical::writeCalendar(reminderItems(lines, kToday, plus3), plus3, now));
        QVERIFY(!file.contains("VTIMEZONE"));
        QVERIFY(file.contains("\r\nDTSTART:20261220T220000Z\r\nRRULE:FREQ=WEEKLY;BYDAY=SU\r\n"));
        QVERIFY(file.contains("\r\nDTSTART:20270104T233000Z\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=4\r\n"));
        // Importing into an empty store in the same zone shifts the days back and must give
        // exactly the original lines.
        ReminderStore store;
        for (const ReminderEntry& e : planICalImport({}, file, now).entries)
            QVERIFY(store.add(e.mode, e.fields, e.text));
        QCOMPARE(store.lines(), lines);
    }

    // One file of every mode through the independent reader; records that
    // say no time are named, not written.
    void secondReader()
    {
        QStringList lines;
        // The first text holds ';', ',' and '\', which iCalendar must escape. 31.02 never occurs
        // and "nonsense" is no mode, so both records go to skipped as header, header, dash, text.
        lines << record("25.12", "9:07", { "Ёлка; подарки, \\ игрушки" }) << record("$", "dayw Fr 18:30", { "Бассейн" })
              << record("$", "mes 31 9:07", { "Отчёт" }) << record("$", "com_on", { "Проверить почту" })
              << record("31.02", "9:00", { "Никогда" }) << record("$", "nonsense", { "Чужая строка" });
        QStringList skipped;
        const QList<ical::Item> items = reminderItems(lines, kToday, kZone, &skipped);
        QCOMPARE(skipped, (QStringList { "31.02 9:00 - Никогда", "$ nonsense - Чужая строка" }));
        const QByteArray file = ical::writeCalendar(items, kZone, kNow);
        // The program-start record has no time and is written as a VTODO.
        QVERIFY(file.contains("BEGIN:VTODO\r\n"));
        QString why;
        bool failed = false;
        // A failure of the reader fails the test, while an empty result without failure skips it
        // and reports the reason.
        const QStringList read = icalcheck::readWithPython(file, &why, &failed);
        QVERIFY2(!failed, qPrintable(why));
        if (read.isEmpty())
            QSKIP(qPrintable(why));
        // Each line gives component, start, zone, rule and summary, and the to-do shows "-" for
        // the three it lacks. The weekly Friday record starts on 18 December, the first Friday
        // after kToday.
        QCOMPARE(read,
            (QStringList { "VTIMEZONE Europe/Moscow",
                "VEVENT 20261225T090700 Europe/Moscow FREQ=YEARLY Ёлка; подарки, \\ игрушки",
                "VEVENT 20261218T183000 Europe/Moscow FREQ=WEEKLY;BYDAY=FR Бассейн",
                "VEVENT 20261231T090700 Europe/Moscow FREQ=MONTHLY;BYMONTHDAY=28,29,30,31;BYSETPOS=-1 Отчёт",
                "VTODO - - - Проверить почту" }));
    }

    // A calendar program's export: what maps onto a mode, in the user's
    // zone, and what is named as not mapped.
    void googleCalendar()
    {
        QByteArray bytes;
        // The fixture comes from the directory that DORVEK_TEST_DATA names.
        QVERIFY(readFileBytes(QStringLiteral(DORVEK_TEST_DATA "/google-calendar.ics"), &bytes));
        // The import goes into an empty store, so nothing can count as a duplicate.
        const ReminderImportPlan plan = planICalImport({}, bytes, kNow);
        QVERIFY(plan.parsed);
        QStringList headers;
        for (const ReminderEntry& e : plan.entries)
            headers << ReminderStore::headerLines(e.mode, e.fields).join(' ');
        // All expected headers are in Moscow time. A weekly event on several days yields one
        // weekly record per day, and a one-time date and a monthly record follow.
        QCOMPARE(headers,
            (QStringList { "$ dayw Mo 11:00", "$ dayw We 11:00", "$ dayw Fr 11:00", "14.03 0:00", "15.01 10:00",
                "$ mes 10 22:00" }));
        QCOMPARE(plan.entries.at(0).text,
            (QStringList { "Планёрка", "Короткая встреча, 15 минут.", "Ссылка в приглашении." }));
        QCOMPARE(plan.summary.added, 6);
        QCOMPARE(plan.summary.notMapped, 4);
        // Each event that does not map is named with its reason, and notMapped counts them.
        QCOMPARE(plan.summary.notMappedWhy,
            (QStringList { "«Прошедшая встреча»: уже прошло (01.03.2026)", "«Клуб»: каждый месяц, с уточнениями",
                "«Курсы»: каждую неделю, до даты или числа раз", "«Пробежка»: каждый день, раз в 2" }));
        QCOMPARE(plan.summary.unencodable, QStringList {});

        // The same file again into the store it filled adds nothing.
        ReminderStore store;
        for (const ReminderEntry& e : plan.entries)
            QVERIFY(store.add(e.mode, e.fields, e.text));
        // Importing the same file against the store it filled finds all six records as duplicates
        // and adds none.
        const ReminderImportPlan again = planICalImport(store.lines(), bytes, kNow);
        QCOMPARE(again.entries.size(), 0);
        QCOMPARE(again.summary.duplicates, 6);
    }

    // Each row is the body of one VEVENT. "headers" lists the expected records, "notMapped" counts
    // events whose rule fits no mode, and "refused" counts events without a usable start.
    void importShapes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<int>("notMapped");
        QTest::addColumn<int>("refused");
        // 06:00 UTC is 9:00 in Moscow, and all seven weekdays collapse into one daily record.
        QTest::newRow("every day of the week is daily")
            << QByteArray("DTSTART:20261201T060000Z\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR,SA,SU\r\n")
            << QStringList { "$ day 9:00" } << 0 << 0;
        // A daily rule limited to certain weekdays splits into one weekly record per day.
        QTest::newRow("daily on weekdays: weekly per day")
            << QByteArray("DTSTART:20261201T060000Z\r\nRRULE:FREQ=DAILY;BYDAY=SA,SU\r\n")
            << QStringList { "$ dayw Sa 9:00", "$ dayw Su 9:00" } << 0 << 0;
        // A time without a zone is taken as written. A weekly rule without BYDAY uses the start's
        // weekday, and 22 December 2026 is a Tuesday.
        QTest::newRow("floating time, weekly without BYDAY")
            << QByteArray("DTSTART:20261222T183000\r\nRRULE:FREQ=WEEKLY\r\n") << QStringList { "$ dayw Tu 18:30" } << 0
            << 0;
        // BYMONTHDAY=-1 becomes day 31, which the due check moves to the last day of shorter
        // months.
        QTest::newRow("last day of the month")
            << QByteArray("DTSTART:20261231T090000\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=-1\r\n")
            << QStringList { "$ mes 31 9:00" } << 0 << 0;
        // A five-minute interval starting at minute 05 maps to "time05".
        QTest::newRow("every 5 and 10 minutes")
            << QByteArray("DTSTART:20261217T000500\r\nRRULE:FREQ=MINUTELY;INTERVAL=5\r\n") << QStringList { "$ time05" }
            << 0 << 0;
        // 23:30 on Monday 7 December in New York is 07:30 on Tuesday in Moscow, eight hours ahead
        // in winter. So Monday and Sunday become Tuesday and Monday.
        QTest::newRow("weekday moves with the start over midnight")
            << QByteArray("DTSTART;TZID=America/New_York:20261207T233000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,SU\r\n")
            << QStringList { "$ dayw Mo 7:30", "$ dayw Tu 7:30" } << 0 << 0;
        // The same eight-hour shift moves the 10th of the month to the 11th.
        QTest::newRow("day of the month too")
            << QByteArray("DTSTART;TZID=America/New_York:20261210T233000\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=10\r\n")
            << QStringList { "$ mes 11 7:30" } << 0 << 0;
        // A 15-minute interval fits neither the five-minute nor the ten-minute mode, so it is not
        // mapped.
        QTest::newRow("every 15 minutes")
            << QByteArray("DTSTART:20261217T000500\r\nRRULE:FREQ=MINUTELY;INTERVAL=15\r\n") << QStringList {} << 1 << 0;
        QTest::newRow("yearly on two months")
            << QByteArray("DTSTART:20261217T000500\r\nRRULE:FREQ=YEARLY;BYMONTH=6,12\r\n") << QStringList {} << 1 << 0;
        // Without DTSTART the event is refused rather than counted as not mapped.
        QTest::newRow("no start") << QByteArray("RRULE:FREQ=DAILY\r\n") << QStringList {} << 0 << 1;
        // libical leaves out values it cannot parse, so neither a start nor a rule remains and the
        // event is refused.
        QTest::newRow("bad values left out by libical")
            << QByteArray("DTSTART:garbage\r\nRRULE:FREQ=NOPE\r\n") << QStringList {} << 0 << 1;
        // An RDATE next to the rule adds dates no mode can hold, so the event is not mapped.
        QTest::newRow("two rules") << QByteArray(
            "DTSTART:20261217T000500\r\nRRULE:FREQ=DAILY\r\nRDATE:20261230T000000\r\n")
                                   << QStringList {} << 1 << 0;
    }
    void importShapes()
    {
        QFETCH(QByteArray, body);
        // Wraps the row's body into a minimal calendar with one event, whose SUMMARY becomes the
        // record's text.
        const QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\nSUMMARY:Дело\r\n" + body
            + "END:VEVENT\r\nEND:VCALENDAR\r\n";
        const ReminderImportPlan plan = planICalImport({}, file, kNow);
        QVERIFY(plan.parsed);
        QStringList headers;
        for (const ReminderEntry& e : plan.entries)
            headers << ReminderStore::headerLines(e.mode, e.fields).join(' ');
        // QTEST compares each value with the row's column of the same name.
        QTEST(headers, "headers");
        QTEST(plan.summary.notMapped, "notMapped");
        QTEST(plan.summary.refused, "refused");
    }

    // Every mode out and in again gives the same records; a file that is no
    // calendar says so.
    void roundTrip()
    {
        QStringList lines;
        // The text line " 25.12 " is escaped and must come back with its escaping. The list covers
        // every mode, plus a leap-day date.
        lines << record("25.12", "9:07", { "Ёлка", " 25.12 " }) << record("$", "time05", { "a" })
              << record("$", "timet7", { "b" }) << record("$", "hour 07", { "c" }) << record("$", "day 9:07", { "d" })
              << record("$", "dayw Su 9:07", { "e" }) << record("$", "mes 30 9:07", { "f" })
              << record("$", "com_on", { "g" }) << record("29.02", "0:00", { "h" });
        // Exporting and importing with the same zone, today and now must reproduce the lines
        // exactly.
        const QByteArray file = ical::writeCalendar(reminderItems(lines, kToday, kZone), kZone, kNow);
        const ReminderImportPlan plan = planICalImport({}, file, kNow);
        QCOMPARE(plan.summary.notMapped, 0);
        ReminderStore store;
        for (const ReminderEntry& e : plan.entries)
            QVERIFY(store.add(e.mode, e.fields, e.text));
        QCOMPARE(store.lines(), lines);

        // A vCard and an empty input both leave parsed false.
        QVERIFY(!planICalImport({}, "BEGIN:VCARD\r\nFN:x\r\nEND:VCARD\r\n", kNow).parsed);
        QVERIFY(!planICalImport({}, QByteArray(), kNow).parsed);
    }
};

QTEST_GUILESS_MAIN(TestRemindersICal)
#include "testremindersical.moc"
