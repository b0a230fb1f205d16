// The daily copies of the data files: which sets are kept, which files are
// copied, and that a save never depends on its copy.

#include "core/dailybackup.h"
#include "core/textfile.h"
#include "support/fakeclock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds every date from `from` to `to` inclusive, oldest first, leaving out the ISO days named in
// `missing`; for example, from 2027-01-20 to 2027-02-03 without 2027-01-31 gives 15 days minus
// one, so 14 dates.
QList<QDate> days(const QString& from, const QString& to, const QStringList& missing = {})
{
    QList<QDate> out;
    for (QDate d = QDate::fromString(from, Qt::ISODate); d <= QDate::fromString(to, Qt::ISODate); d = d.addDays(1))
        if (!missing.contains(d.toString(Qt::ISODate)))
            out.append(d);
    return out;
}

// Keeps the given order, because the expected kept lists are written newest first and QCOMPARE on
// lists is order-sensitive.
QList<QDate> parse(const QStringList& list)
{
    QList<QDate> out;
    for (const QString& s : list)
        out.append(QDate::fromString(s, Qt::ISODate));
    return out;
}

// Returns a marker for a file that cannot be opened, so a failed comparison shows a missing copy
// apart from an empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// Checks the pure rules in backuprules (which sets stay, how names map), the copies DailyBackup
// makes when saveTextFile runs after install(), and backupfiles::keepCurrent.
class TestDailyBackup : public QObject
{
    Q_OBJECT

private slots:
    void keptSets_data();
    void keptSets();
    void names_data();
    void names();
    void firstSaveOfTheDayKeepsThePreviousVersion();
    void oldSetsGoAfterACopy();
    void aFailedCopyNeverFailsTheSaveAndIsToldOnce();
    void keepCurrentBeforeARestore();

private:
    static QString today(const FakeClock& clock) { return backuprules::setName(clock.now().date()); }
};

// Each row pairs the set days found, in any order, with the days that must stay, newest first;
// "fewer than seven" is given unsorted, so keptSets must sort as well as choose.
void TestDailyBackup::keptSets_data()
{
    QTest::addColumn<QList<QDate>>("sets");
    QTest::addColumn<QList<QDate>>("kept");

    QTest::newRow("fewer than seven") << parse({ "2026-12-15", "2026-12-17", "2026-12-16" })
                                      << parse({ "2026-12-17", "2026-12-16", "2026-12-15" });
    // Four sets are fewer than seven, so every one stays however far apart they lie.
    QTest::newRow("months apart") << parse({ "2026-01-05", "2026-06-10", "2026-06-11", "2026-12-17" })
                                  << parse({ "2026-12-17", "2026-06-11", "2026-06-10", "2026-01-05" });
    // Seven newest, then the Sundays of the three weeks before.
    QTest::newRow("a month of days") << days("2026-11-01", "2026-11-30")
                                     << parse({ "2026-11-30", "2026-11-29", "2026-11-28", "2026-11-27", "2026-11-26",
                                            "2026-11-25", "2026-11-24", "2026-11-22", "2026-11-15" });
    // The week of 28 December 2026 ends on 3 January 2027; 2 January is
    // missing, so the seven newest reach back to 30 December.
    QTest::newRow("year end, a day missing")
        << days("2026-12-01", "2027-01-06", { "2027-01-02" })
        << parse({ "2027-01-06", "2027-01-05", "2027-01-04", "2027-01-03", "2027-01-01", "2026-12-31", "2026-12-30",
               "2026-12-27", "2026-12-20" });
    // 3 February 2027 is a Wednesday, so its week began on 1 February. With 31 January missing,
    // the seven newest run back to 27 January. The week before that week ends on Sunday 24
    // January, which is kept. The next Sunday back, 17 January, lies before the first day given.
    QTest::newRow("month end, a day missing") << days("2027-01-20", "2027-02-03", { "2027-01-31" })
                                              << parse({ "2027-02-03", "2027-02-02", "2027-02-01", "2027-01-30",
                                                     "2027-01-29", "2027-01-28", "2027-01-27", "2027-01-24" });
    // Ten Thursdays, from 15 October to 17 December 2026, seven days apart.
    QList<QDate> weekly;
    for (int i = 0; i < 10; ++i)
        weekly.append(QDate(2026, 10, 15).addDays(7 * i));
    // None of these days is a Sunday, so only the seven newest stay, back to 5 November; 15, 22
    // and 29 October go.
    QTest::newRow("one a week") << weekly
                                << parse({ "2026-12-17", "2026-12-10", "2026-12-03", "2026-11-26", "2026-11-19",
                                       "2026-11-12", "2026-11-05" });
}

// The comparison is exact and ordered, so the result must be newest first with no extra days.
void TestDailyBackup::keptSets()
{
    QFETCH(QList<QDate>, sets);
    QFETCH(QList<QDate>, kept);
    QCOMPARE(backuprules::keptSets(sets), kept);
}

// The copy column is the name inside a day's set, and an empty value means the file is never
// copied. backFromCopy is the data path the copy maps back to.
void TestDailyBackup::names_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("backFromCopy");

    // The rows show which files are copied: the settings file and the .sav or .ini files lying
    // directly in saves. Copies drop the folder, and the folder comes back as lower-case "saves"
    // while the file name keeps its case. The error log, handed-over notes, import copies,
    // anything in a subfolder of saves (including earlier sets) and other files beside the program
    // are never copied.
    QTest::newRow("settings") << "dorvek.ini"
                              << "dorvek.ini"
                              << "dorvek.ini";
    QTest::newRow("notepad") << "saves/blocknot.sav"
                             << "blocknot.sav"
                             << "saves/blocknot.sav";
    QTest::newRow("feed list") << "saves/rss_list.ini"
                               << "rss_list.ini"
                               << "saves/rss_list.ini";
    QTest::newRow("other case") << "Saves/Napomnit.sav"
                                << "Napomnit.sav"
                                << "saves/Napomnit.sav";
    QTest::newRow("error log") << "saves/error.sav"
                               << ""
                               << "";
    QTest::newRow("note handed over") << "saves/message.msg"
                                      << ""
                                      << "";
    QTest::newRow("import copy") << "saves/telefon.sav.before-import"
                                 << ""
                                 << "";
    QTest::newRow("feed cache") << "saves/rss/abc.xml"
                                << ""
                                << "";
    QTest::newRow("a copy") << "saves/backup/2026-12-17/blocknot.sav"
                            << ""
                            << "";
    QTest::newRow("beside the program") << "readme.txt"
                                        << ""
                                        << "";
}

// dataFileOf must also accept a copy name with a time suffix, like the ".14-05-33" copies that
// keepCurrent makes.
void TestDailyBackup::names()
{
    QFETCH(QString, relative);
    QFETCH(QString, copy);
    QFETCH(QString, backFromCopy);
    QCOMPARE(backuprules::copyName(relative), copy);
    if (!copy.isEmpty()) {
        QCOMPARE(backuprules::dataFileOf(copy), backFromCopy);
        QCOMPARE(backuprules::dataFileOf(copy + QStringLiteral(".14-05-33")), backFromCopy);
    }
    // setDay accepts only a real date written as zero-padded ISO with nothing after it: month 13,
    // unpadded digits, words and trailing text all give an invalid date.
    QVERIFY(!backuprules::setDay(QStringLiteral("2026-12-17")).isNull());
    for (const char* bad : { "2026-13-01", "2026-2-1", "notes", "2026-12-17x" })
        QVERIFY2(!backuprules::setDay(QLatin1String(bad)).isValid(), bad);
}

// At 23:50, the first save of the day after install() copies the version on disk before it, v1.
// Later saves that day (v2, v3) leave that copy as it is.
void TestDailyBackup::firstSaveOfTheDayKeepsThePreviousVersion()
{
    QTemporaryDir dir;
    FakeClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 50)));
    const QString notepad = dir.filePath(QStringLiteral("saves/blocknot.sav"));
    const QString settings = dir.filePath(QStringLiteral("dorvek.ini"));
    const QString log = dir.filePath(QStringLiteral("saves/error.sav"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("saves")));
    QVERIFY(saveTextFile(notepad, "v1"));
    QVERIFY(saveTextFile(log, "log1"));

    // Both files already exist before install, so only the save that replaces them has a previous
    // version to keep.
    DailyBackup backup(dir.path(), clock);
    backup.install();
    QVERIFY(saveTextFile(notepad, "v2"));
    QVERIFY(saveTextFile(notepad, "v3"));
    QVERIFY(saveTextFile(settings, "first")); // a new file: nothing before it
    QVERIFY(saveTextFile(log, "log2"));
    // The test waits for pending copies before looking into the set. The log is never copied and
    // the new settings file had no previous version, so blocknot.sav is the only file in the set.
    backup.waitForDone();
    const QString set1 = backup.setFolder(QDate(2026, 12, 31));
    QCOMPARE(readAll(set1 + QStringLiteral("/blocknot.sav")), QByteArray("v1"));
    QCOMPARE(QDir(set1).entryList(QDir::Files), QStringList { QStringLiteral("blocknot.sav") });

    // Twenty minutes past midnight is a new day, so a new set named 2027-01-01 gets the versions
    // last saved the day before: v3, and "first" for the settings.
    clock.set(QDateTime(QDate(2027, 1, 1), QTime(0, 10)));
    QVERIFY(saveTextFile(notepad, "v4"));
    QVERIFY(saveTextFile(settings, "second"));
    backup.waitForDone();
    const QString set2 = backup.setFolder(QDate(2027, 1, 1));
    QCOMPARE(QFileInfo(set2).fileName(), QStringLiteral("2027-01-01"));
    QCOMPARE(readAll(set2 + QStringLiteral("/blocknot.sav")), QByteArray("v3"));
    QCOMPARE(readAll(set2 + QStringLiteral("/dorvek.ini")), QByteArray("first"));
    QCOMPARE(readAll(notepad), QByteArray("v4"));

    // A second run the same day finds the day's copy made and keeps it.
    DailyBackup again(dir.path(), clock);
    // A second DailyBackup on the same day and folder keeps the copy already in the day's set: v5
    // replaces the notepad, but the set still holds v3.
    again.install();
    QVERIFY(saveTextFile(notepad, "v5"));
    again.waitForDone();
    QCOMPARE(readAll(set2 + QStringLiteral("/blocknot.sav")), QByteArray("v3"));
}

// Twenty sets, 27 November to 16 December, plus a folder "mine". The pruning after today's copy on
// Thursday 17 December keeps 11–17 December, then the Sundays 6 December and 29 November (13
// December is already among the seven). It drops the rest and leaves "mine", which is no date,
// alone.
void TestDailyBackup::oldSetsGoAfterACopy()
{
    QTemporaryDir dir;
    FakeClock clock(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    DailyBackup backup(dir.path(), clock);
    QDir root(dir.path());
    for (int i = 1; i <= 20; ++i)
        QVERIFY(root.mkpath(backup.setFolder(QDate(2026, 12, 17).addDays(-i))));
    QVERIFY(root.mkpath(backup.folder() + QStringLiteral("/mine")));
    QVERIFY(saveTextFile(dir.filePath(QStringLiteral("saves/zametki.sav")), "a"));
    backup.install();
    QVERIFY(saveTextFile(dir.filePath(QStringLiteral("saves/zametki.sav")), "b"));
    backup.waitForDone();
    const QStringList left = QDir(backup.folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Today and the six days before, the Sundays of three weeks before, and
    // a folder that is no set.
    QCOMPARE(left,
        QStringList({ "2026-11-29", "2026-12-06", "2026-12-11", "2026-12-12", "2026-12-13", "2026-12-14", "2026-12-15",
            "2026-12-16", "2026-12-17", "mine" }));
}

// A plain file named saves/backup stands where the set folders should go, so every copy fails.
// Both saves must still write their bytes, and the handler hears of the failure once, not once per
// file.
void TestDailyBackup::aFailedCopyNeverFailsTheSaveAndIsToldOnce()
{
    QTemporaryDir dir;
    FakeClock clock;
    QDir(dir.path()).mkpath(QStringLiteral("saves"));
    const QString notes = dir.filePath(QStringLiteral("saves/zametki.sav"));
    const QString phones = dir.filePath(QStringLiteral("saves/telefon.sav"));
    QVERIFY(saveTextFile(notes, "n1"));
    QVERIFY(saveTextFile(phones, "p1"));
    // A file where the backup folder should be.
    QVERIFY(saveTextFile(dir.filePath(QStringLiteral("saves/backup")), "in the way"));

    DailyBackup backup(dir.path(), clock);
    QStringList told;
    QMutex lock;
    // The handler fills its list under a mutex, and the test reads the list only after
    // waitForDone().
    backup.setFailureHandler([&](const QString& message) {
        const QMutexLocker hold(&lock);
        told << message;
    });
    backup.install();
    QVERIFY(saveTextFile(notes, "n2"));
    QVERIFY(saveTextFile(phones, "p2"));
    backup.waitForDone();
    QCOMPARE(readAll(notes), QByteArray("n2"));
    QCOMPARE(readAll(phones), QByteArray("p2"));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].startsWith(QStringLiteral("Не удалось сделать резервную копию ")), qPrintable(told[0]));
}

// keepCurrent copies the file as it is now into the day's set. When that name is already taken,
// the new copy gets the clock's time as HH-mm-ss, here 14-05-33, and the earlier copy is left
// untouched.
void TestDailyBackup::keepCurrentBeforeARestore()
{
    QTemporaryDir dir;
    FakeClock clock(QDateTime(QDate(2026, 12, 17), QTime(14, 5, 33)));
    const QString notepad = dir.filePath(QStringLiteral("saves/blocknot.sav"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("saves")));
    QVERIFY(saveTextFile(notepad, "morning"));
    DailyBackup backup(dir.path(), clock);
    const auto keepCurrent = [&](const QString& file, QString* keptAs) {
        return backupfiles::keepCurrent(dir.path(), file, clock.now(), keptAs, nullptr);
    };

    QString keptAs;
    QVERIFY(keepCurrent(QStringLiteral("saves/blocknot.sav"), &keptAs));
    QCOMPARE(keptAs, backup.setFolder(QDate(2026, 12, 17)) + QStringLiteral("/blocknot.sav"));
    QVERIFY(saveTextFile(notepad, "afternoon"));
    QVERIFY(keepCurrent(QStringLiteral("saves/blocknot.sav"), &keptAs));
    QCOMPARE(keptAs, backup.setFolder(QDate(2026, 12, 17)) + QStringLiteral("/blocknot.sav.14-05-33"));
    QCOMPARE(readAll(keptAs), QByteArray("afternoon"));
    QCOMPARE(readAll(backup.setFolder(QDate(2026, 12, 17)) + QStringLiteral("/blocknot.sav")), QByteArray("morning"));

    // A file that does not exist counts as success with nothing kept, and keptAs is cleared.
    QVERIFY(keepCurrent(QStringLiteral("saves/Otlozh.sav"), &keptAs)); // missing: nothing kept
    QVERIFY(keptAs.isEmpty());
}

QTEST_GUILESS_MAIN(TestDailyBackup)
#include "testdailybackup.moc"
