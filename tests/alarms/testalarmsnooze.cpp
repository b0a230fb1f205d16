// The snoozed alarms' file and the rule of when a snooze comes back.

#include "alarms/alarmsnooze.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Alarms;

namespace {

QDateTime wall(int d, int h, int mi)
{
    return QDateTime(QDate(2026, 12, d), QTime(h, mi), Qt::UTC);
}

} // namespace

class TestAlarmSnooze : public QObject
{
    Q_OBJECT

private slots:
    void fileBytes();
    void badRecordsAreSkippedAndCounted();
    void comesBackOnce_data();
    void comesBackOnce();
};

// Written in time order, CR LF; read back the same; a missing file is empty.
void TestAlarmSnooze::fileBytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saves/OtlozhBud.sav"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("saves"))));
    AlarmSnoozeStore store;
    QVERIFY(store.load(path));
    QVERIFY(store.items().isEmpty());
    store.add({ wall(18, 7, 15), 2 });
    store.add({ wall(18, 7, 5), 1 });
    store.add({ wall(18, 7, 15), 1 });
    QVERIFY(store.write(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(),
        QByteArray("2026-12-18 07:05\r\n1\r\n&END&;\r\n2026-12-18 07:15\r\n2\r\n&END&;\r\n"
                   "2026-12-18 07:15\r\n1\r\n&END&;\r\n"));
    AlarmSnoozeStore again;
    QVERIFY(again.load(path));
    QCOMPARE(again.items(), store.items());
}

void TestAlarmSnooze::badRecordsAreSkippedAndCounted()
{
    int skipped = 0;
    const QList<Snooze> items = AlarmSnoozeStore::parse(
        "вчера\r\n1\r\n&END&;\r\n2026-12-18 07:05\r\n3\r\n&END&;\r\n2026-12-18 07:05\r\n1\r\nx\r\n&END&;\r\n"
        "\r\n2026-12-18 07:10\r\n2\r\n",
        &skipped);
    QCOMPARE(skipped, 3);
    QCOMPARE(items, (QList<Snooze> { { wall(18, 7, 10), 2 } })); // the last one, unterminated
}

// One snooze at 07:05 on the 18th, checked at a minute: due at its minute,
// missed when its minute went by unseen (a restart or a wake after it, up to
// a week), kept before it (a restart inside it, a clock put back), dropped
// when more than a week old.
void TestAlarmSnooze::comesBackOnce_data()
{
    QTest::addColumn<QDateTime>("minute");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("awake at its minute") << wall(18, 7, 5) << "due";
    QTest::newRow("restart inside it") << wall(18, 7, 3) << "kept";
    QTest::newRow("clock put back before it") << wall(17, 23, 0) << "kept";
    QTest::newRow("restart after it") << wall(18, 7, 20) << "missed";
    QTest::newRow("asleep six days") << wall(24, 7, 5) << "missed";
    QTest::newRow("a week offline") << wall(25, 7, 5) << "dropped";
}

void TestAlarmSnooze::comesBackOnce()
{
    QFETCH(QDateTime, minute);
    QFETCH(QString, outcome);
    const QList<Snooze> snoozes { { wall(18, 7, 5), 2 }, { wall(30, 7, 0), 1 } };
    const SnoozeCheck c = checkSnoozes(snoozes, minute);
    const QList<int> first { 0 };
    QCOMPARE(c.due, outcome == "due" ? first : QList<int>());
    QCOMPARE(c.missed, outcome == "missed" ? first : QList<int>());
    QCOMPARE(c.done, outcome == "kept" ? QList<int>() : first);
}

QTEST_GUILESS_MAIN(TestAlarmSnooze)
#include "testalarmsnooze.moc"
