// The digit clock's rules: the digits of a time and the theme pictures that
// show it, the theme folder check and the files of the spoken time.

#include "alarms/clockface.h"
#include "core/programpaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Creates an empty file; if the open fails, QVERIFY records the failure and returns from this
// helper only.
void touch(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

} // namespace

class TestClockFace : public QObject
{
    Q_OBJECT

private slots:
    void digits_data();
    void digits();
    void themeFolder_data();
    void themeFolder();
    void spokenTimeSounds();
};

void TestClockFace::digits_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("digits");
    // Seconds are ignored: 9:05:59 yields the digits 0, 9, 0, 5.
    QTest::newRow("09:05 has a leading zero") << QTime(9, 5, 59) << "0905";
    QTest::newRow("midnight") << QTime(0, 0) << "0000";
    QTest::newRow("23:59") << QTime(23, 59) << "2359";
    QTest::newRow("10:30") << QTime(10, 30) << "1030";
}

void TestClockFace::digits()
{
    QFETCH(QTime, time);
    QFETCH(QString, digits);
    QString got;
    for (int d : ClockFace::digitsFor(time))
        got += QString::number(d);
    QCOMPARE(got, digits);

    // The theme pictures for the same time, the separator in the middle.
    QStringList theme;
    // Eleven paths indexed by picture number, 0..9 for the digits and 10 for the separator.
    for (int i = 0; i <= 10; ++i)
        theme << QStringLiteral("/t/%1.bmp").arg(i);
    // The order is hour tens, hour units, separator, minute tens, minute units; for "0905" that is
    // 0, 9, 10, 0, 5.
    const QStringList expected { "/t/" + digits.mid(0, 1) + ".bmp", "/t/" + digits.mid(1, 1) + ".bmp", "/t/10.bmp",
        "/t/" + digits.mid(2, 1) + ".bmp", "/t/" + digits.mid(3, 1) + ".bmp" };
    QCOMPARE(ClockFace::timePictures(theme, time), expected);
    // With only ten entries there is no separator picture, and timePictures returns nothing
    // instead of a partial list.
    theme.removeLast();
    QVERIFY(ClockFace::timePictures(theme, time).isEmpty()); // not a complete theme
}

void TestClockFace::themeFolder_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("complete");
    QStringList all;
    for (int i = 0; i <= 10; ++i)
        all << QStringLiteral("%1.bmp").arg(i);
    QTest::newRow("all eleven") << all << true;
    QStringList no10 = all;
    no10.removeLast();
    QTest::newRow("no 10.bmp") << no10 << false;
    QStringList no0 = all;
    no0.removeFirst();
    QTest::newRow("no 0.bmp") << no0 << false;
    QStringList upper;
    for (const QString& n : all)
        upper << n.toUpper();
    QTest::newRow("names in capitals") << upper << true;
    QTest::newRow("empty folder") << QStringList() << false;
}

void TestClockFace::themeFolder()
{
    QFETCH(QStringList, names);
    QFETCH(bool, complete);
    QTemporaryDir dir;
    for (const QString& n : names)
        touch(dir.filePath(n));
    // themeFiles returns either all eleven paths, indexed by picture number, or an empty list.
    const QStringList files = ClockFace::themeFiles(dir.path());
    QCOMPARE(!files.isEmpty(), complete);
    if (complete) {
        QCOMPARE(files.size(), 11);
        // Names are lowercased before comparing, because the capitals row creates "10.BMP", which
        // still counts.
        QCOMPARE(QFileInfo(files.at(10)).fileName().toLower(), QStringLiteral("10.bmp"));
        QCOMPARE(QFileInfo(files.at(3)).fileName().toLower(), QStringLiteral("3.bmp"));
    }
    // An empty folder path gives an empty list.
    QVERIFY(ClockFace::themeFiles(QString()).isEmpty());
}

void TestClockFace::spokenTimeSounds()
{
    QTemporaryDir dir;
    ProgramPaths paths(dir.path());
    // Spoken time needs sound/0.wav through sound/20.wav, 21 files in all; with none, or with only
    // 0..19, it reports them missing.
    QVERIFY(!ClockFace::spokenTimeSoundsPresent(paths));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sound")));
    for (int i = 0; i <= 19; ++i)
        touch(dir.filePath(QStringLiteral("sound/%1.wav").arg(i)));
    QVERIFY(!ClockFace::spokenTimeSoundsPresent(paths)); // "20.wav" missing
    touch(dir.filePath(QStringLiteral("sound/20.wav")));
    QVERIFY(ClockFace::spokenTimeSoundsPresent(paths));
    // "$say" is the Time.Zvuk value that spoken time stores (see testdigitclock); any other value,
    // such as "NO_VAL", does not speak at start.
    QVERIFY(ClockFace::speaksAtStart(QStringLiteral("$say")));
    QVERIFY(!ClockFace::speaksAtStart(QStringLiteral("NO_VAL")));
}

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestClockFace)
#include "testclockface.moc"
