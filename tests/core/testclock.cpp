// The system clock reads the time zone once and again when it changes.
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
    // link renamed over the old one), it is read again.
    void zoneReadOnceAndAgainWhenItChanges()
    {
        const QString moscow = QStringLiteral("/usr/share/zoneinfo/Europe/Moscow");
        const QString tokyo = QStringLiteral("/usr/share/zoneinfo/Asia/Tokyo");
        if (!QFile::exists(moscow) || !QFile::exists(tokyo))
            QSKIP("no time zone files");
        QTemporaryDir dir;
        const QString zone = dir.filePath("localtime");
        QVERIFY(QFile::link(moscow, zone));
        qunsetenv("TZ");
        SystemClock clock(nullptr, zone);
        QCOMPARE(qgetenv("TZ"), ":" + QFile::encodeName(zone));
        QCOMPARE(clock.now().offsetFromUtc(), 3 * 3600);

        const QString next = dir.filePath("localtime.new");
        QVERIFY(QFile::link(tokyo, next));
        QCOMPARE(std::rename(QFile::encodeName(next).constData(), QFile::encodeName(zone).constData()), 0);
        QTRY_COMPARE(clock.now().offsetFromUtc(), 9 * 3600);
    }

    void zoneChosenByTheUserIsKept()
    {
        qputenv("TZ", "Asia/Tokyo");
        SystemClock clock;
        QCOMPARE(qgetenv("TZ"), QByteArray("Asia/Tokyo"));
        qunsetenv("TZ");
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "testclock.moc"
