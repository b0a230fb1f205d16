// The alarm clocks' rules: when each alarm is due, the editors' wrapping
// texts, the blink rule and the stored keys.

#include "alarms/alarmrules.h"
#include "core/settingsstore.h"

#include <QTemporaryDir>
#include <QTest>

#include <climits>

using namespace Alarms;

// Qt Test runs each private slot in the order declared. A slot that has a matching _data slot runs
// once for each row added there, and QFETCH reads that row's columns by name.
class TestAlarmRules : public QObject
{
    Q_OBJECT

private slots:
    void alarm1Due_data();
    void alarm1Due();
    void alarm2Due_data();
    void alarm2Due();
    void spinWraps_data();
    void spinWraps();
    void blinkRule_data();
    void blinkRule();
    void refreshLeavesSwitchedOnAlone();
    void storedAlarmLoads();
    void storedOffLoadsNothing();
    void switchedOnWritesKeysInOrder();
    void nextRing_data();
    void nextRing();
    void lastDueInAGap();
};

namespace {

// Builds an AlarmState whose four editors hold the given texts through setStored, leaving
// weekdays, task and flags at their defaults. nextRing also uses it for alarm 2 rows, passing
// empty day and month texts.
AlarmState alarm1(const QString& day, const QString& month, const QString& hour, const QString& minute)
{
    AlarmState a;
    a.day.setStored(day);
    a.month.setStored(month);
    a.hour.setStored(hour);
    a.minute.setStored(minute);
    return a;
}

// No time spec is given, so the result is in Qt's default local time. The seconds default to 0, so
// only the within-minute rows need to pass them.
QDateTime at(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

} // namespace

void TestAlarmRules::alarm1Due_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("due");

    // Stored texts follow the editors' own formats: day, month and minute have two digits, while
    // the hour has no leading zero (see spinWraps). A row is due only when all four match the
    // clock fields of now.
    QTest::newRow("exact minute") << "05"
                                  << "03"
                                  << "7"
                                  << "30" << at(2005, 3, 5, 7, 30, 0) << true;
    // Any second inside the matching minute counts. A check made at 07:30:59 still finds the alarm
    // due, while 07:29:59 does not.
    QTest::newRow("last second of the minute") << "05"
                                               << "03"
                                               << "7"
                                               << "30" << at(2005, 3, 5, 7, 30, 59) << true;
    // The year is not part of the match, so the alarm comes back every year on the same day and
    // month.
    QTest::newRow("any year") << "05"
                              << "03"
                              << "7"
                              << "30" << at(2031, 3, 5, 7, 30) << true;
    QTest::newRow("minute before") << "05"
                                   << "03"
                                   << "7"
                                   << "30" << at(2005, 3, 5, 7, 29, 59) << false;
    QTest::newRow("minute after") << "05"
                                  << "03"
                                  << "7"
                                  << "30" << at(2005, 3, 5, 7, 31) << false;
    QTest::newRow("other day") << "05"
                               << "03"
                               << "7"
                               << "30" << at(2005, 3, 6, 7, 30) << false;
    QTest::newRow("other month") << "05"
                                 << "03"
                                 << "7"
                                 << "30" << at(2005, 4, 5, 7, 30) << false;
    // The hour text "07" does not match 7 o'clock, which reads "7". A stored hour with a leading
    // zero is never due.
    QTest::newRow("hour is compared without leading zero") << "05"
                                                           << "03"
                                                           << "07"
                                                           << "30" << at(2005, 3, 5, 7, 30) << false;
    QTest::newRow("19 hours") << "05"
                              << "03"
                              << "19"
                              << "30" << at(2005, 3, 5, 19, 30) << true;
    QTest::newRow("midnight") << "01"
                              << "01"
                              << "0"
                              << "00" << at(2006, 1, 1, 0, 0) << true;
    // The clock's minute reads "05", so a stored one-digit "5" never equals it.
    QTest::newRow("one-digit minute text never matches") << "05"
                                                         << "03"
                                                         << "7"
                                                         << "5" << at(2005, 3, 5, 7, 5) << false;
    QTest::newRow("29 February in a leap year") << "29"
                                                << "02"
                                                << "12"
                                                << "00" << at(2024, 2, 29, 12, 0) << true;
    // Day 31 of a month with 30 days and 31 February never come.
    QTest::newRow("30 April is not 31 April") << "31"
                                              << "04"
                                              << "12"
                                              << "00" << at(2005, 4, 30, 12, 0) << false;
    // A date that does not exist never rolls over into the next month. 31 April is not due on 1
    // May, and 31 February is not due on 1 March.
    QTest::newRow("1 May is not 31 April") << "31"
                                           << "04"
                                           << "12"
                                           << "00" << at(2005, 5, 1, 12, 0) << false;
    QTest::newRow("1 March is not 31 February") << "31"
                                                << "02"
                                                << "12"
                                                << "00" << at(2005, 3, 1, 12, 0) << false;
}

void TestAlarmRules::alarm1Due()
{
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QDateTime, now);
    QFETCH(bool, due);
    QCOMPARE(Alarms::alarm1Due(alarm1(day, month, hour, minute), now), due);
}

void TestAlarmRules::alarm2Due_data()
{
    QTest::addColumn<QString>("weekdays"); // "1" per ticked day, Monday first
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("due");

    // 7 March 2005 was a Monday.
    QTest::newRow("Monday ticked") << "1000000"
                                   << "7"
                                   << "30" << at(2005, 3, 7, 7, 30) << true;
    QTest::newRow("Tuesday not ticked") << "1000000"
                                        << "7"
                                        << "30" << at(2005, 3, 8, 7, 30) << false;
    // The seven characters map index 0 to Monday through index 6 to Sunday. These rows use the
    // week from Monday 7 to Sunday 13 March 2005.
    QTest::newRow("Sunday is the last box") << "0000001"
                                            << "7"
                                            << "30" << at(2005, 3, 13, 7, 30) << true;
    QTest::newRow("Saturday") << "0000010"
                              << "7"
                              << "30" << at(2005, 3, 12, 7, 30) << true;
    QTest::newRow("Saturday box, Sunday") << "0000010"
                                          << "7"
                                          << "30" << at(2005, 3, 13, 7, 30) << false;
    // With no box ticked, the alarm is never due at any time.
    QTest::newRow("no weekday ticked") << "0000000"
                                       << "7"
                                       << "30" << at(2005, 3, 7, 7, 30) << false;
    QTest::newRow("weekdays, Friday") << "1111100"
                                      << "7"
                                      << "30" << at(2005, 3, 11, 7, 30) << true;
    QTest::newRow("wrong minute") << "1111111"
                                  << "7"
                                  << "30" << at(2005, 3, 11, 7, 31) << false;
    QTest::newRow("wrong hour") << "1111111"
                                << "7"
                                << "30" << at(2005, 3, 11, 8, 30) << false;
    // Here too the seconds of now are ignored: 23:59:30 is inside the 23:59 minute.
    QTest::newRow("23:59") << "1111111"
                           << "23"
                           << "59" << at(2005, 3, 11, 23, 59, 30) << true;
}

void TestAlarmRules::alarm2Due()
{
    QFETCH(QString, weekdays);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QDateTime, now);
    QFETCH(bool, due);
    AlarmState a;
    // Reads exactly seven characters. Every alarm2Due row supplies seven, so at(i) stays in range.
    for (int i = 0; i < 7; ++i)
        a.weekdays[i] = weekdays.at(i) == QLatin1Char('1');
    a.hour.setStored(hour);
    a.minute.setStored(minute);
    QCOMPARE(Alarms::alarm2Due(a, now), due);
}

void TestAlarmRules::spinWraps_data()
{
    QTest::addColumn<int>("field"); // 0 day, 1 month, 2 hour, 3 minute
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");

    // Step wraps past either end of each field's range: day 1–31, month 1–12, hour 0–23, minute
    // 0–59. Position holds the number and text holds its formatted form.
    QTest::newRow("day up from 31 wraps to 01") << 0 << 31 << 1 << "01" << 1;
    QTest::newRow("day down from 1 wraps to 31") << 0 << 1 << -1 << "31" << 31;
    QTest::newRow("month up from 12") << 1 << 12 << 1 << "01" << 1;
    QTest::newRow("hour up from 23") << 2 << 23 << 1 << "0" << 0;
    QTest::newRow("hour down from 0") << 2 << 0 << -1 << "23" << 23;
    QTest::newRow("hour has no leading zero") << 2 << 8 << 1 << "9" << 9;
    QTest::newRow("minute up from 59") << 3 << 59 << 1 << "00" << 0;
    QTest::newRow("minute keeps two digits") << 3 << 4 << 1 << "05" << 5;
    // A stored text that is not a number reads as position 0, which is below the day's range.
    // Stepping up from it gives 1, shown as "01".
    QTest::newRow("not a number reads 0, then steps") << 0 << 0 << 1 << "01" << 1;
    // A stored text can put the position at either end of the 32-bit range.
    QTest::newRow("largest stored number steps up to the first") << 2 << INT_MAX << 1 << "0" << 0;
    QTest::newRow("smallest stored number steps down to the last") << 3 << INT_MIN << -1 << "59" << 59;
}

void TestAlarmRules::spinWraps()
{
    QFETCH(int, field);
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(QString, text);
    QFETCH(int, position);
    AlarmState a;
    // The array order matches the field column: 0 day, 1 month, 2 hour, 3 minute.
    Spin* spins[] = { &a.day, &a.month, &a.hour, &a.minute };
    Spin& s = *spins[field];
    QCOMPARE(s.text, QStringLiteral("00")); // every editor first shows "00"
    // Position is set directly while text still reads "00". The expected text after step therefore
    // comes from the new position, not from the old text.
    s.position = start;
    s.step(delta);
    QCOMPARE(s.text, text);
    QCOMPARE(s.position, position);
}

void TestAlarmRules::blinkRule_data()
{
    QTest::addColumn<int>("task1");
    QTest::addColumn<bool>("armed1");
    QTest::addColumn<int>("task2");
    QTest::addColumn<bool>("armed2");
    QTest::addColumn<bool>("stops");

    // Rows name task 2 as the blinking one, and armed false marks an alarm that has already fired.
    // For example, in row four alarm 1 on task 2 has fired while alarm 2 on task 0 is still armed,
    // and blinkStops gives true.
    QTest::newRow("both blink, both armed") << 2 << true << 2 << true << true;
    QTest::newRow("both blink, alarm 1 fired, 2 armed") << 2 << false << 2 << true << false;
    QTest::newRow("both blink, both fired") << 2 << false << 2 << false << false;
    QTest::newRow("1 blinks and fired, 2 armed with a program") << 2 << false << 0 << true << true;
    QTest::newRow("1 blinks and fired, 2 off") << 2 << false << 0 << false << false;
    QTest::newRow("2 blinks and fired, 1 armed with no task") << -1 << true << 2 << false << true;
}

void TestAlarmRules::blinkRule()
{
    QFETCH(int, task1);
    QFETCH(bool, armed1);
    QFETCH(int, task2);
    QFETCH(bool, armed2);
    QFETCH(bool, stops);
    AlarmState a1, a2;
    a1.task = task1;
    a1.armed = armed1;
    a2.task = task2;
    a2.armed = armed2;
    // The argument order matters: the first is alarm 1 and the second is alarm 2, matching the
    // column names.
    QCOMPARE(blinkStops(a1, a2), stops);
}

// refreshAlarm on an alarm that is off loads now into its editors. On an alarm switched on, it
// leaves the editors at their starting "00".
void TestAlarmRules::refreshLeavesSwitchedOnAlone()
{
    AlarmState off, on;
    on.on = true;
    const QDateTime now = at(2005, 3, 5, 9, 5);
    refreshAlarm(off, 1, now);
    refreshAlarm(on, 1, now);
    // 5 March 09:05 gives "05" + "03" + "9" + "05", which is the concatenation "0503905".
    QCOMPARE(off.day.text + off.month.text + off.hour.text + off.minute.text,
        QStringLiteral("050390"
                       "5"));
    // The positions follow the texts as numbers, not as the texts themselves.
    QCOMPARE(off.hour.position, 9);
    QCOMPARE(off.day.position, 5);
    QCOMPARE(on.day.text + on.hour.text, QStringLiteral("0000"));
}

// readStoredAlarm takes the alarm number and builds its key names from it. It returns true only
// when the budila key holds exactly "true".
void TestAlarmRules::storedAlarmLoads()
{
    SettingsStore s;
    s.Ini_Write(QStringLiteral("budila2"), QStringLiteral("true"));
    s.Ini_Write(QStringLiteral("bud2.tm1"), QStringLiteral("7"));
    s.Ini_Write(QStringLiteral("bud2.tm2"), QStringLiteral("x5")); // no number: position 0, text kept
    s.Ini_Write(QStringLiteral("bud2.zd1"), QStringLiteral("1"));
    // bud2.zd2 absent: the media path is "NO_VAL".
    s.Ini_Write(QStringLiteral("bud2.pn"), QStringLiteral("1"));
    s.Ini_Write(QStringLiteral("bud2.vt"), QStringLiteral("0"));
    s.Ini_Write(QStringLiteral("bud2.vs"), QStringLiteral("yes"));
    AlarmState a;
    a.weekdays[6] = true; // a box whose key holds anything but "1" keeps its state
    QVERIFY(readStoredAlarm(s, 2, a));
    QCOMPARE(a.hour.text, QStringLiteral("7"));
    QCOMPARE(a.hour.position, 7);
    QCOMPARE(a.minute.text, QStringLiteral("x5"));
    QCOMPARE(a.minute.position, 0);
    // A zd1 value of "1" selects PlayMedia, and the media path is then read from zd2.
    QCOMPARE(a.task, int(PlayMedia));
    QCOMPARE(a.media, SettingsStore::NoValue);
    QVERIFY(a.mediaButtons);
    // Box 0 is ticked by pn="1", and box 6 keeps the true set before the read. The boxes in
    // between stay at their defaults.
    QCOMPARE(a.weekdays, (std::array<bool, 7> { true, false, false, false, false, false, true }));

    // An index the list does not have selects no task and reads no path.
    s.Ini_Write(QStringLiteral("bud2.zd1"), QStringLiteral("9"));
    // A fresh state is used so that nothing read into a can leak into the result.
    AlarmState b;
    QVERIFY(readStoredAlarm(s, 2, b));
    QCOMPARE(b.task, int(NoTask));
    QVERIFY(b.media.isEmpty());
}

void TestAlarmRules::storedOffLoadsNothing()
{
    SettingsStore s;
    // The key holds "True", which is not exactly "true", so the read reports false.
    s.Ini_Write(QStringLiteral("budila1"), QStringLiteral("True")); // only "true" exactly
    s.Ini_Write(QStringLiteral("bud1.tm1"), QStringLiteral("7"));
    AlarmState a;
    QVERIFY(!readStoredAlarm(s, 1, a));
    // Once the read returns false, the editors keep their starting "00".
    QCOMPARE(a.hour.text, QStringLiteral("00"));
}

void TestAlarmRules::switchedOnWritesKeysInOrder()
{
    // Keys missing from the file are appended in the order they are written.
    SettingsStore s;
    // The store starts with only the section header, so every key written after it is new and is
    // appended in write order.
    s.setLines({ QStringLiteral("[Bud2]") });
    AlarmState a;
    a.hour.setValue(7);
    a.minute.setValue(5);
    // StartProgram is written as zd1=0, and for it zd2 gets the program path. The media path set
    // below does not appear in the output.
    a.task = StartProgram;
    a.program = QStringLiteral("/opt/Мой будильник/run.sh");
    a.media = QStringLiteral("/ignored.wav");
    // These boxes come out as pn=1, vt=0, sr=1, cht=0, ptn=1, sb=0, vs=0.
    a.weekdays = { true, false, true, false, true, false, false };
    writeAlarmOn(s, 2, a);
    QCOMPARE(s.lines(),
        QStringList({ "[Bud2]", "budila2=true", "bud2.tm1=7", "bud2.tm2=05", "bud2.zd1=0", "bud2.pn=1", "bud2.vt=0",
            "bud2.sr=1", "bud2.cht=0", "bud2.ptn=1", "bud2.sb=0", "bud2.vs=0", "bud2.zd2=/opt/Мой будильник/run.sh" }));

    // Tasks other than 0 and 1 write no path; alarm 1 writes day and month.
    SettingsStore s1;
    s1.setLines({ QStringLiteral("[Bud1]") });
    AlarmState b;
    b.day.setValue(5);
    b.month.setValue(3);
    b.hour.setValue(19);
    b.minute.setValue(0);
    b.task = OpenCdTray;
    // Alarm 1 writes the day and month in two digits but no weekday keys. OpenCdTray is written as
    // 3 and has no zd2.
    writeAlarmOn(s1, 1, b);
    QCOMPARE(s1.lines(),
        QStringList(
            { "[Bud1]", "budila1=true", "bud1.d1=05", "bud1.d2=03", "bud1.tm1=19", "bud1.tm2=00", "bud1.zd1=3" }));
}

// Generates main, which runs this class under a QCoreApplication. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestAlarmRules)
#include "testalarmrules.moc"

void TestAlarmRules::nextRing_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("weekdays"); // "1" ticked, Monday first
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("text");
    // 2026-12-17 is a Thursday.
    QTest::newRow("alarm 2, tomorrow morning")
        << 2 << ""
        << ""
        << "7"
        << "00"
        << "0000100" << true << true << at(2026, 12, 17, 23, 45, 30) << "Прозвенит через 7 ч 15 мин, в пт 07:00";
    QTest::newRow("alarm 2, later today")
        << 2 << ""
        << ""
        << "13"
        << "05"
        << "0001000" << true << true << at(2026, 12, 17, 12, 25) << "Прозвенит через 40 мин, в чт 13:05";
    // Because the alarm is no longer armed, today does not count. The next Thursday, 24.12 at
    // 13:05, lies 6 d 23 h 59 min after 13:06, and this time the date is shown.
    QTest::newRow("alarm 2, rung today: next week") << 2 << ""
                                                    << ""
                                                    << "13"
                                                    << "05"
                                                    << "0001000" << true << false << at(2026, 12, 17, 13, 6)
                                                    << "Прозвенит через 6 д 23 ч 59 мин, в чт 24.12.2026 13:05";
    // When an alarm is switched off, the expected text says it will not ring, whatever its boxes
    // hold.
    QTest::newRow("alarm 2 off") << 2 << ""
                                 << ""
                                 << "7"
                                 << "00"
                                 << "1111111" << false << false << at(2026, 12, 17, 12, 0)
                                 << "Не прозвенит: будильник выключен";
    QTest::newRow("alarm 2, no weekday") << 2 << ""
                                         << ""
                                         << "7"
                                         << "00"
                                         << "0000000" << true << true << at(2026, 12, 17, 12, 0)
                                         << "Не прозвенит: не отмечен ни один день недели";
    // Alarm 1 matches only day and month. From 17 Dec 12:00, the next 01.01 at 00:00 falls in
    // 2027, which is 14 d 12 h later.
    QTest::newRow("alarm 1 next year") << 1 << "01"
                                       << "01"
                                       << "0"
                                       << "00"
                                       << "" << true << true << at(2026, 12, 17, 12, 0)
                                       << "Прозвенит через 14 д 12 ч 0 мин, в пт 01.01.2027 00:00";
    // 2027 has no 29 February, so the next one is in 2028. That date lies 365 + 14 + 31 + 29 = 439
    // days after 17 Dec 2026 at the same time.
    QTest::newRow("alarm 1, 29.02 in 2028")
        << 1 << "29"
        << "02"
        << "9"
        << "30"
        << "" << true << true << at(2026, 12, 17, 9, 30) << "Прозвенит через 439 д 0 ч 0 мин, в вт 29.02.2028 09:30";
    // 31 February exists in no year, so the text reports that no such date exists instead of
    // searching forever.
    QTest::newRow("alarm 1, 31.02") << 1 << "31"
                                    << "02"
                                    << "9"
                                    << "30"
                                    << "" << true << true << at(2026, 12, 17, 9, 30) << "Не прозвенит: такой даты нет";
}

void TestAlarmRules::nextRing()
{
    // QFETCH reads columns by name, so fetching them in a different order from the one they were
    // added in is fine.
    QFETCH(int, which);
    QFETCH(QString, weekdays);
    QFETCH(QDateTime, now);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    AlarmState a = alarm1(day, month, hour, minute);
    // The loop bound is the string's length, so alarm 1 rows with an empty weekdays string tick no
    // box.
    for (int i = 0; i < weekdays.size(); ++i)
        a.weekdays[size_t(i)] = weekdays.at(i) == QLatin1Char('1');
    QFETCH(bool, on);
    QFETCH(bool, armed);
    a.on = on;
    a.armed = armed;
    // QTEST compares the result with this row's "text" column directly.
    QTEST(nextRingText(a, which, now), "text");
}

// lastDue returns the latest moment at or before the given time at which the alarm is due. It
// returns an invalid QDateTime when there is none.
void TestAlarmRules::lastDueInAGap()
{
    AlarmState a = alarm1("18", "12", "7", "00");
    // The time is in UTC, so addDays and addYears move by whole days with no daylight-saving
    // shift.
    const QDateTime friday(QDate(2026, 12, 18), QTime(7, 0), Qt::UTC);
    QCOMPARE(lastDue(a, 1, friday), friday);
    // One minute before its ring, the latest past ring of alarm 1 is on the same date a year
    // earlier.
    QCOMPARE(lastDue(a, 1, friday.addSecs(-60)), friday.addYears(-1));
    a.weekdays[4] = true; // Friday
    // With Friday ticked, six days later the latest ring is still this Friday. Seven days later it
    // is the next Friday itself.
    QCOMPARE(lastDue(a, 2, friday.addDays(6)), friday);
    QCOMPARE(lastDue(a, 2, friday.addDays(7)), friday.addDays(7));
    a.hour.setStored("07"); // no clock shows a leading zero in the hour
    // The stored hour "07" never matches any clock hour, so no past ring exists.
    QVERIFY(!lastDue(a, 2, friday.addDays(1)).isValid());
}
