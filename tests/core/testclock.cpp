// The system clock's zone is named in TZ once, at the start.
#include "core/clock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

class TestClock : public QObject
{
    Q_OBJECT
private slots:
    // The zone file is named in TZ, so the C library reads it once instead
    // of on every local time; replaced the way the system replaces it (a new
    // link renamed over the old one) while the program runs, it counts from
    // the next start: nothing changes TZ meanwhile.
    void zoneReadOnceAtStart()
    {
        const QString moscow = QStringLiteral("/usr/share/zoneinfo/Europe/Moscow");
        const QString tokyo = QStringLiteral("/usr/share/zoneinfo/Asia/Tokyo");
        if (!QFile::exists(moscow) || !QFile::exists(tokyo))
            QSKIP("no time zone files");
        QTemporaryDir dir;
        const QString zone = dir.filePath("localtime");
        QVERIFY(QFile::link(moscow, zone));
        qunsetenv("TZ");
        SystemClock::fixTimeZone(zone);
        const SystemClock clock;
        QCOMPARE(qgetenv("TZ"), ":" + QFile::encodeName(zone));
        QCOMPARE(clock.now().offsetFromUtc(), 3 * 3600);

        const QString next = dir.filePath("localtime.new");
        QVERIFY(QFile::link(tokyo, next));
        QCOMPARE(std::rename(QFile::encodeName(next).constData(), QFile::encodeName(zone).constData()), 0);
        QCOMPARE(clock.now().offsetFromUtc(), 3 * 3600);
        QCOMPARE(qgetenv("TZ"), ":" + QFile::encodeName(zone));
        qunsetenv("TZ");
    }

    void zoneChosenByTheUserIsKept()
    {
        qputenv("TZ", "Asia/Tokyo");
        SystemClock::fixTimeZone();
        QCOMPARE(qgetenv("TZ"), QByteArray("Asia/Tokyo"));
        qunsetenv("TZ");
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "testclock.moc"
