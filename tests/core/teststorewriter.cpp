// Writes of a store's lines on a worker: one at a time, in order, from the
// lines as they were when the write started; results to every asker.
#include "core/storewriter.h"
#include "core/textfile.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <memory>
#include <optional>

class TestStoreWriter : public QObject
{
    Q_OBJECT

private:
    static QStringList fileLines(const QString& path)
    {
        QStringList lines;
        readTextLines(path, &lines);
        return lines;
    }

private slots:
    // A write asked for while one runs follows it with the lines as they are
    // by then; the writes asked for meanwhile share it, and the first write
    // keeps the lines it started with.
    void writesFollowInOrderFromCopies()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.sav"));
        QStringList lines { QStringLiteral("первая") };
        StoreWriter writer(path, [&] { return lines; });
        QSignalSpy done(&writer, &StoreWriter::writesDone);
        QStringList results;
        QList<QStringList> seen; // the file as each asker found it
        auto asker = [&](const QString& tag) {
            return [&, tag](const QString& error) {
                results << tag + error;
                seen << fileLines(path);
            };
        };
        writer.write(asker(QStringLiteral("a")));
        lines << QStringLiteral("вторая");
        writer.write(asker(QStringLiteral("b")));
        lines << QStringLiteral("третья");
        writer.write(asker(QStringLiteral("c")));
        QVERIFY(writer.isWriting());
        QVERIFY(done.wait(5000));
        QCOMPARE(results, (QStringList { "a", "b", "c" }));
        QCOMPARE(seen.at(0), QStringList { "первая" });
        QCOMPARE(seen.at(1), (QStringList { "первая", "вторая", "третья" }));
        QCOMPARE(seen.at(2), seen.at(1));
        QCOMPARE(done.count(), 1);
        QVERIFY(!writer.isWriting());
    }

    // A failed write reaches its asker with the reason and tells the waiter
    // that the file does not hold the store; a later good write does.
    void failureReachesAskerAndWaiter()
    {
        QTemporaryDir dir;
        auto writer = std::make_unique<StoreWriter>(
            dir.filePath(QStringLiteral("missing/list.sav")), [] { return QStringList { QStringLiteral("x") }; });
        QSignalSpy done(writer.get(), &StoreWriter::writesDone);
        QString error;
        std::optional<bool> written;
        writer->write([&](const QString& e) { error = e; });
        writer->whenWritten([&](bool ok) { written = ok; });
        QVERIFY(done.wait(5000));
        QVERIFY(!error.isEmpty());
        QCOMPARE(*written, false);

        std::optional<bool> idle;
        writer->whenWritten([&](bool ok) { idle = ok; });
        QCOMPARE(idle, std::optional<bool>(true)); // nothing runs: at once

        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("missing")));
        writer->write();
        written.reset();
        writer->whenWritten([&](bool ok) { written = ok; });
        QVERIFY(done.wait(5000));
        QCOMPARE(written, std::optional<bool>(true));
    }

    // At the end of the program, with no event loop to come: the write that
    // runs and the one that waits both end on the spot, every asker told.
    void finishNowEndsEveryWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.sav"));
        QStringList lines { QStringLiteral("1") };
        StoreWriter writer(path, [&] { return lines; });
        QSignalSpy done(&writer, &StoreWriter::writesDone);
        int told = 0;
        writer.write([&](const QString& e) { told += e.isEmpty(); });
        lines << QStringLiteral("2");
        writer.write([&](const QString& e) { told += e.isEmpty(); });
        writer.finishNow();
        QCOMPARE(told, 2);
        QVERIFY(!writer.isWriting());
        QCOMPARE(done.count(), 1);
        QCOMPARE(fileLines(path), (QStringList { "1", "2" }));
        // The finished signal of the write that was waited for comes to nothing.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(told, 2);
        QCOMPARE(done.count(), 1);
    }

    // A writer that goes away while its write runs makes no late call.
    void goneWriterMakesNoLateCall()
    {
        QTemporaryDir dir;
        bool called = false;
        auto writer = std::make_unique<StoreWriter>(
            dir.filePath(QStringLiteral("list.sav")), [] { return QStringList { QStringLiteral("x") }; });
        writer->write([&](const QString&) { called = true; });
        writer.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        QVERIFY(!called);
        QCOMPARE(fileLines(dir.filePath(QStringLiteral("list.sav"))), QStringList { "x" });
    }
};

QTEST_GUILESS_MAIN(TestStoreWriter)
#include "teststorewriter.moc"
