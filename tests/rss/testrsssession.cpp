// The RSS session without a window: the tree file taken (the built-in tree
// for a missing, unreadable or empty file, a damaged one kept from being
// written over), the current channel with its cache file and download, and
// the feed read for the window.

#include "core/textfile.h"
#include "localhttp.h"
#include "rss/rssdefaulttree.h"
#include "rss/rsssession.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(RssSession::TreeNotice)

class TestRssSession : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        qputenv("no_proxy", "127.0.0.1");
        qunsetenv("http_proxy");
    }

    void treeFileTaken_data()
    {
        QTest::addColumn<QByteArray>("file"); // "dir": a folder in its place
        QTest::addColumn<RssSession::TreeNotice>("notice");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("writable");
        QStringList builtIn;
        for (const RssTreeNode& n : rssDefaultTree())
            builtIn << n.text;
        QTest::newRow("a tree") << QByteArray("News\r\n\thttp://a.example/rss\r\n") << RssSession::TreeNotice::None
                                << QStringList { "News", "http://a.example/rss" } << true;
        QTest::newRow("empty file") << QByteArray() << RssSession::TreeNotice::Empty << builtIn << true;
        QTest::newRow("a line too deep") << QByteArray("News\r\n\t\t\tdeep\r\nlost\r\n")
                                         << RssSession::TreeNotice::Damaged << QStringList { "News" } << false;
        QTest::newRow("not readable") << QByteArray("dir") << RssSession::TreeNotice::ReadFailed << builtIn << false;
    }
    void treeFileTaken()
    {
        QFETCH(QByteArray, file);
        QFETCH(RssSession::TreeNotice, notice);
        QFETCH(QStringList, texts);
        QFETCH(bool, writable);
        QTemporaryDir dir;
        RssSession session(dir.path());
        QVERIFY(QDir().mkpath(QFileInfo(session.treePath()).absolutePath()));
        if (file == "dir") {
            QVERIFY(QDir().mkpath(session.treePath()));
        } else {
            QFile f(session.treePath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        QCOMPARE(session.takeTreeRead(RssSession::readTreeFile(session.treePath())), notice);
        QStringList taken;
        for (const RssTreeNode& n : session.tree().nodes())
            taken << n.text;
        QCOMPARE(taken, texts);
        QCOMPARE(session.mayWriteTree(), writable);
        if (!writable) {
            session.acceptDamagedTree(); // the user's "Да"
            QVERIFY(session.mayWriteTree());
        }
        // Written back as the file format has it.
        const QString copy = dir.filePath("copy.ini");
        QString error;
        QVERIFY2(session.writeTree(copy, &error), qPrintable(error));
        QByteArray bytes;
        QVERIFY(readFileBytes(copy, &bytes));
        QCOMPARE(bytes, RssTree::write(session.tree().nodes()));
        // A large file being read is not written over.
        session.setTreeLoading(true);
        QVERIFY(!session.mayWriteTree());
    }

    // The current channel is downloaded into its cache file, read for the
    // window, and its cache goes when the channel is deleted.
    void channelDownloadedAndRead()
    {
        LocalHttp http;
        http.set("/feed",
            QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<rss><channel>\r\n<title>T</title>"
                       "\r\n<item>\r\n<title>One</title>\r\n</item>\r\n<item>\r\n<title>Two</title>\r\n"
                       "</item>\r\n</channel></rss>\r\n"));
        QTemporaryDir dir;
        RssSession session(dir.path());
        session.loadPairs();
        QVERIFY(!session.startDownload()); // no channel yet
        const QString url = http.url("/feed");
        session.setChannel(url);
        QCOMPARE(session.file(), rssCachePath(dir.path(), url));
        QVERIFY(QDir().mkpath(QFileInfo(session.file()).absolutePath()));
        QSignalSpy finished(&session.download(), &RssDownload::finished);
        QVERIFY(session.startDownload());
        QVERIFY(session.writes(session.file()));
        QVERIFY(!session.startDownload()); // one at a time
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.first().first().value<RssDownload::Outcome>(), RssDownload::Outcome::Done);
        QVERIFY(!session.writes(session.file()));

        QStringList entries;
        QString channel;
        session.readFeed(session.file(), RssView(), [&](RssSession::FeedRead& r) {
            entries = r.entries;
            channel = r.view.channelTitle;
        });
        QTRY_VERIFY_WITH_TIMEOUT(!entries.isEmpty(), 5000);
        QCOMPARE(entries, (QStringList { "1 - One", "2 - Two" }));
        QCOMPARE(channel, QStringLiteral("T"));

        session.removeCache(url);
        QVERIFY(!QFileInfo::exists(session.file()));
    }
};

QTEST_GUILESS_MAIN(TestRssSession)
#include "testrsssession.moc"
