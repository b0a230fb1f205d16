// Progress arithmetic and the thinning of updates on long writes.
#include "core/progress.h"

#include <QTest>

namespace {
// Range, show and hide are recorded as strings in call order. Positions come in large numbers, so
// they are only counted and the latest one kept.
struct CountingSink : ProgressSink
{
    QStringList calls;
    int positions = 0;
    qint64 last = -1;
    void setRange(qint64 mi, qint64 ma) override { calls << QStringLiteral("range %1 %2").arg(mi).arg(ma); }
    void setPosition(qint64 p) override
    {
        ++positions;
        last = p;
    }
    void showProgress() override { calls << "show"; }
    void hideProgress() override { calls << "hide"; }
};
} // namespace

class TestProgress : public QObject
{
    Q_OBJECT
private slots:
    void percent_data()
    {
        QTest::addColumn<qint64>("minimum");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<int>("percent");
        // Equal ends, as for a single line, give 0 percent.
        QTest::newRow("one line: equal ends") << qint64(0) << qint64(0) << qint64(0) << 0;
        // A maximum below the minimum gives 0.
        QTest::newRow("empty range") << qint64(0) << qint64(-1) << qint64(0) << 0;
        QTest::newRow("half") << qint64(0) << qint64(200) << qint64(100) << 50;
        // (15 - 10) / (20 - 10) is half the range, so 50 percent.
        QTest::newRow("offset range") << qint64(10) << qint64(20) << qint64(15) << 50;
        // A position past the maximum is held at 100.
        QTest::newRow("past the end") << qint64(0) << qint64(9) << qint64(12) << 100;
    }
    void percent()
    {
        QFETCH(qint64, minimum);
        QFETCH(qint64, maximum);
        QFETCH(qint64, position);
        QFETCH(int, percent);
        QCOMPARE(progressPercent(minimum, maximum, position), percent);
    }

    void longJobReachesTheSinkRarely()
    {
        CountingSink sink;
        {
            // 100000 steps give the range 0 to 99999, the count minus one.
            ProgressReporter r(&sink, 100000);
            for (int i = 0; i < 100000; ++i)
                r.step();
            // Inside the scope the sink has only the range and show. hide comes when the reporter
            // is destroyed at the closing brace.
            QCOMPARE(sink.calls, (QStringList { "range 0 99999", "show" }));
        }
        QCOMPARE(sink.calls.last(), QStringLiteral("hide"));
        // Position 0 at the start, then a few points at a time, never per line.
        QVERIFY2(sink.positions <= 1 + 100 / ProgressReporter::kPercentStep + 10,
            qPrintable(QString::number(sink.positions)));
        // More than ten updates prove that the thinning does not drop all progress.
        QVERIFY(sink.positions > 10);
    }
};

QTEST_GUILESS_MAIN(TestProgress)
#include "testprogress.moc"
