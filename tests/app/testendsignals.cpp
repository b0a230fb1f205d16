// The signals that ask the program to end reach it through the event loop,
// the process lives on, and the handlers in place before come back after.
#include "app/endsignals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

namespace {
volatile sig_atomic_t g_previousCalls = 0;
extern "C" void previousHandler(int)
{
    g_previousCalls = g_previousCalls + 1;
}
} // namespace

class TestEndSignals : public QObject
{
    Q_OBJECT
private slots:
    void signalsArriveThroughTheLoop_data()
    {
        QTest::addColumn<QList<int>>("raised");
        QTest::newRow("logout") << QList<int> { SIGTERM };
        QTest::newRow("interrupt") << QList<int> { SIGINT };
        QTest::newRow("hang-up") << QList<int> { SIGHUP };
        QTest::newRow("two at once, in order") << QList<int> { SIGHUP, SIGTERM };
    }
    void signalsArriveThroughTheLoop()
    {
        QFETCH(QList<int>, raised);
        EndSignals signals_;
        QVERIFY(signals_.isActive());
        QSignalSpy received(&signals_, &EndSignals::received);
        for (int s : raised)
            QCOMPARE(::raise(s), 0); // without a handler the test would end here
        QCOMPARE(received.count(), 0); // nothing runs inside the handler
        QTRY_COMPARE(received.count(), int(raised.size()));
        for (int i = 0; i < raised.size(); ++i)
            QCOMPARE(received.at(i).first().toInt(), raised.at(i));
    }

    void previousHandlersComeBack()
    {
        struct sigaction mine = {};
        mine.sa_handler = previousHandler;
        sigemptyset(&mine.sa_mask);
        struct sigaction saved = {};
        QCOMPARE(::sigaction(SIGTERM, &mine, &saved), 0);
        {
            EndSignals signals_;
            ::raise(SIGTERM);
            QCOMPARE(int(g_previousCalls), 0);
            QSignalSpy received(&signals_, &EndSignals::received);
            QVERIFY(received.wait(2000));
        }
        ::raise(SIGTERM);
        QCOMPARE(int(g_previousCalls), 1);
        // A second watcher after the first works the same.
        EndSignals again;
        QSignalSpy received(&again, &EndSignals::received);
        ::raise(SIGTERM);
        QVERIFY(received.wait(2000));
        ::sigaction(SIGTERM, &saved, nullptr);
    }
};

QTEST_GUILESS_MAIN(TestEndSignals)
#include "testendsignals.moc"
