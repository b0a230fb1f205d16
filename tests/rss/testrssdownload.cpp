// The download of a feed and the automatic update against a server on
// 127.0.0.1: blocks counted per kilobyte, the cache replaced only by a
// success or the user's stop, redirects, bounds; `Rss_FileName`,
// `Rss_Compare`, the update list and the polling in turn.

#include "core/buildsettings.h"
#include "core/textfile.h"
#include "localhttp.h"
#include "rss/feedreader.h"
#include "rss/rssdownload.h"
#include "rss/rssupdate.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The bool from readFileBytes is dropped; the tests only compare the returned bytes.
QByteArray fileBytes(const QString& path)
{
    QByteArray b;
    readFileBytes(path, &b);
    return b;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // The parent directories are created first because the cache lives under "saves/rss" inside
    // the temporary directory. A failed QVERIFY here returns only from this helper.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds a feed of exactly `size` bytes: the XML declaration followed by `fill`. feedOf(2500) is
// 2,500 bytes in all, and different fills give feeds of the same size with other text.
QByteArray feedOf(int size, char fill = 'a')
{
    QByteArray head = "<?xml version=\"1.0\"?>\r\n";
    return head + QByteArray(size - head.size(), fill);
}

} // namespace

class TestRssDownload : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        qputenv("no_proxy", "127.0.0.1");
        qunsetenv("http_proxy");
        QVERIFY(m_dir.isValid());
        m_cache = m_dir.filePath(QStringLiteral("saves/rss/cache"));
        writeFile(m_cache, "previous feed");
    }

    void fileNameReplacesTheNineCharacters_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "http://a.ru/rss.xml"
                               << "http---a.ru-rss.xml";
        QTest::newRow("all nine") << "a/b\\c:d*e?f\"g<h>i|j"
                                  << "a-b-c-d-e-f-g-h-i-j";
        QTest::newRow("others stay") << "https://a.ru/x?y=1&z=%20"
                                     << "https---a.ru-x-y=1&z=%20";
    }
    void fileNameReplacesTheNineCharacters()
    {
        QFETCH(QString, url);
        QFETCH(QString, name);
        QCOMPARE(Rss_FileName(url), name);
    }

    void urlsDifferingInReplacedCharactersShareACacheFile()
    {
        // Since ':' and '/' both map to '-', two different addresses can land on one cache file.
        // rssCachePath puts the name under "<prefix>/saves/rss/".
        QCOMPARE(Rss_FileName(QStringLiteral("http://a.ru/b")), Rss_FileName(QStringLiteral("http://a.ru:b")));
        QCOMPARE(rssCachePath(QStringLiteral("/p"), QStringLiteral("http://a.ru/b")),
            QStringLiteral("/p/saves/rss/http---a.ru-b"));
    }

    // 2,500 bytes come as reads of 1024, 1024, 452 and the end: 4 blocks.
    void wholeFeedReplacesTheCacheAndCountsBlocks()
    {
        LocalHttp http;
        const QByteArray feed = feedOf(2500);
        http.set("/feed", feed);
        RssDownload d;
        QSignalSpy progress(&d, &RssDownload::progress);
        QSignalSpy finished(&d, &RssDownload::finished);
        QVERIFY(d.start(http.url(QStringLiteral("/feed")), m_cache));
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.at(0).at(0).value<RssDownload::Outcome>(), RssDownload::Outcome::Done);
        // Both the final count and the last progress signal must equal the 4 blocks of 2,500
        // bytes.
        QCOMPARE(d.blocks(), 4);
        QCOMPARE(progress.last().at(0).toInt(), 4);
        QCOMPARE(fileBytes(m_cache), feed);
        // The User-Agent is "RSS_Reader " followed by the site address from the build settings.
        QCOMPARE(http.lastUserAgent, QByteArray("RSS_Reader " DORVEK_SITE_URL));
        // Only the cache file is left in saves/rss, so no temporary file remains after it replaced
        // the old cache.
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("saves/rss"))).entryList(QDir::Files).size(), 1);
    }

    // Failures leave the previous feed in place, and no temporary file; the
    // reason is told in Russian.
    void failureKeepsThePreviousCache_data()
    {
        QTest::addColumn<QString>("path");
        // maxBytes counts units of 64 KB, multiplied at the limits: 1 gives 65,536 bytes, reported
        // as "64 КБ", and 16 gives 1,048,576, reported as "1 МБ". idleMs 300 is reported as "0,3
        // с", with a decimal comma.
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<int>("idleMs");
        QTest::addColumn<QString>("reason");
        QTest::newRow("404") << "/missing" << 1 << 60000 << "Сервер ответил: 404, страница не найдена";
        QTest::newRow("500 with a body") << "/error" << 1 << 60000 << "Сервер ответил: 500, внутренняя ошибка сервера";
        QTest::newRow("endless body over the cap") << "/endless" << 1 << 60000 << "Лента больше 64 КБ";
        QTest::newRow("cap in megabytes") << "/endless" << 16 << 60000 << "Лента больше 1 МБ";
        QTest::newRow("no answer") << "/silent" << 1 << 300 << "Сервер не присылает данных дольше 0,3 с";
        QTest::newRow("redirect loop") << "/loop" << 1 << 60000 << "Слишком много перенаправлений";
        QTest::newRow("refused connection") << "refused" << 1 << 60000 << "Сервер отказал в соединении";
    }
    void failureKeepsThePreviousCache()
    {
        QFETCH(QString, path);
        QFETCH(int, maxBytes);
        QFETCH(int, idleMs);
        QFETCH(QString, reason);
        LocalHttp http;
        // Every row registers every path; only the one in `path` is requested. The 500 reply
        // carries a full 3,000-byte feed, which must still not replace the cache.
        http.set("/error", LocalHttp::reply(500, feedOf(3000)));
        // The endless reply keeps sending 4,096-byte bodies every millisecond until the size cap
        // ends the download.
        LocalHttp::Reply endless = LocalHttp::reply(200, QByteArray(4096, 'x'));
        endless.endless = true;
        endless.stepMs = 1;
        http.set("/endless", endless);
        LocalHttp::Reply silent;
        silent.silent = true;
        http.set("/silent", silent);
        // /loop redirects to itself, so only the redirect limit can stop it.
        http.set("/loop", LocalHttp::reply(302, {}, "Location: /loop\r\n"));
        RssDownload d;
        RssDownload::Limits limits;
        limits.maxBytes = maxBytes * 64 * 1024;
        limits.idleMs = idleMs;
        d.setLimits(limits);
        QSignalSpy finished(&d, &RssDownload::finished);
        const QString url = path == QLatin1String("refused") ? QStringLiteral("http://127.0.0.1:1/x") : http.url(path);
        QVERIFY(d.start(url, m_cache));
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.at(0).at(0).value<RssDownload::Outcome>(), RssDownload::Outcome::Failed);
        QCOMPARE(d.error(), reason);
        QCOMPARE(fileBytes(m_cache), QByteArray("previous feed"));
        // The whole directory listing is exactly "cache": a failed download leaves no partial or
        // temporary file.
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("saves/rss"))).entryList(QDir::Files), QStringList { "cache" });
    }

    void redirectIsFollowed()
    {
        LocalHttp http;
        // A 301 is followed inside one download, and the cache receives the body of the target.
        http.set("/old", LocalHttp::reply(301, {}, "Location: /new\r\n"));
        http.set("/new", feedOf(100));
        RssDownload d;
        QSignalSpy finished(&d, &RssDownload::finished);
        QVERIFY(d.start(http.url(QStringLiteral("/old")), m_cache));
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.at(0).at(0).value<RssDownload::Outcome>(), RssDownload::Outcome::Done);
        QCOMPARE(fileBytes(m_cache), feedOf(100));
    }

    // A stop after the first block keeps what came: at most two blocks.
    void stopKeepsThePartReceived()
    {
        LocalHttp http;
        LocalHttp::Reply slow = LocalHttp::reply(200, feedOf(20 * 1024));
        // The server sends 1 KB every 100 ms. stop() is called from inside the progress signal for
        // the first block, so a second chunk may still arrive before it takes effect.
        slow.chunk = 1024;
        slow.stepMs = 100;
        http.set("/slow", slow);
        RssDownload d;
        connect(&d, &RssDownload::progress, &d, [&d](int blocks) {
            if (blocks == 1)
                d.stop();
        });
        QSignalSpy finished(&d, &RssDownload::finished);
        QVERIFY(d.start(http.url(QStringLiteral("/slow")), m_cache));
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.at(0).at(0).value<RssDownload::Outcome>(), RssDownload::Outcome::Stopped);
        const QByteArray kept = fileBytes(m_cache);
        // At least the first block and at most two, and always a prefix of the served feed.
        QVERIFY(kept.size() >= 1024 && kept.size() <= 2048);
        QVERIFY(feedOf(20 * 1024).startsWith(kept));
    }

    // The bytes short of a whole block that came before the stop are kept:
    // 1,500 bytes arrive, the next ones a second later, after the stop.
    void stopKeepsTheLastPartOfABlock()
    {
        LocalHttp http;
        LocalHttp::Reply slow = LocalHttp::reply(200, feedOf(20 * 1024));
        // A 1,500-byte chunk is one whole block (1,024) plus 476 bytes. The stop comes 300 ms
        // after the first progress signal, well before the next chunk a second later. All 1,500
        // bytes must be kept, not just the whole block.
        slow.chunk = 1500;
        slow.stepMs = 1000;
        http.set("/slow", slow);
        RssDownload d;
        connect(&d, &RssDownload::progress, &d, [&d](int blocks) {
            if (blocks == 1)
                QTimer::singleShot(300, &d, [&d] { d.stop(); });
        });
        QSignalSpy finished(&d, &RssDownload::finished);
        QVERIFY(d.start(http.url(QStringLiteral("/slow")), m_cache));
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.at(0).at(0).value<RssDownload::Outcome>(), RssDownload::Outcome::Stopped);
        QCOMPARE(fileBytes(m_cache), feedOf(20 * 1024).left(1500));
        QCOMPARE(d.bytes(), 1500);
    }

    void secondStartWhileRunningIsRefused()
    {
        LocalHttp http;
        LocalHttp::Reply silent;
        silent.silent = true;
        http.set("/silent", silent);
        RssDownload d;
        QVERIFY(d.start(http.url(QStringLiteral("/silent")), m_cache));
        // A second start while the first is still running returns false.
        QVERIFY(!d.start(http.url(QStringLiteral("/silent")), m_cache));
        // stop() ends the download at once, with no event loop in between, and zero received bytes
        // leave the old cache in place.
        d.stop();
        QVERIFY(!d.isRunning());
        QCOMPARE(fileBytes(m_cache), QByteArray("previous feed")); // nothing came
    }

    void compareRules_data()
    {
        // "-" stands for a missing file, since an empty array is itself a case to test.
        QTest::addColumn<QByteArray>("cache"); // "-" for no file
        QTest::addColumn<QByteArray>("fresh");
        QTest::addColumn<bool>("changed");
        // Rss_Compare reports a change only when the new file has content. A missing or empty new
        // file never counts as changed. A missing or empty cache always does when the new one has
        // text. Different sizes count as changed; equal sizes are compared by content.
        QTest::newRow("new missing") << QByteArray("a") << QByteArray("-") << false;
        QTest::newRow("new empty") << QByteArray("a") << QByteArray("") << false;
        QTest::newRow("cache missing") << QByteArray("-") << QByteArray("a") << true;
        QTest::newRow("cache empty") << QByteArray("") << QByteArray("a") << true;
        QTest::newRow("sizes differ") << QByteArray("ab\r\n") << QByteArray("ab\r\nc") << true;
        QTest::newRow("same") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n") << false;
        QTest::newRow("same size, other text") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nc\r\n") << true;
    }
    void compareRules()
    {
        QFETCH(QByteArray, cache);
        QFETCH(QByteArray, fresh);
        QFETCH(bool, changed);
        const QString c = m_dir.filePath(QStringLiteral("c"));
        const QString n = m_dir.filePath(QStringLiteral("n"));
        // m_dir is shared by every row, so files left by an earlier row are removed first.
        QFile::remove(c);
        QFile::remove(n);
        if (cache != "-")
            writeFile(c, cache);
        if (fresh != "-")
            writeFile(n, fresh);
        QCOMPARE(Rss_Compare(c, n), changed);
    }

    void updateListTogglesEveryCopy()
    {
        RssUpdateList list;
        list.setUrls({ "http://a", "http://b", "http://a", "http://c", "http://a" });
        QVERIFY(!list.toggle(QStringLiteral("http://a")));
        QCOMPARE(list.urls(), QStringList({ "http://b", "http://c" }));
        QVERIFY(list.toggle(QStringLiteral("http://a")));
        QCOMPARE(list.urls(), QStringList({ "http://b", "http://c", "http://a" }));
        const QString path = m_dir.filePath(QStringLiteral("saves/List_Update.ini"));
        QVERIFY(list.save(path));
        // Every line is saved with CRLF, including the last.
        QCOMPARE(fileBytes(path), QByteArray("http://b\r\nhttp://c\r\nhttp://a\r\n"));
        RssUpdateList again;
        QVERIFY(again.load(path));
        QCOMPARE(again.urls(), list.urls());
        // Loading a missing file succeeds and leaves the list empty.
        QVERIFY(again.load(m_dir.filePath(QStringLiteral("none"))));
        QVERIFY(again.urls().isEmpty());
    }

    // Bad input for the update list: no line is lost, and it comes back as read.
    void updateListBadInput_data()
    {
        // Each row must give its number of lines: invalid bytes, a 1 MB line, a missing last
        // terminator, bare LF ends and 10,000 lines. A save and a reload must then give back the
        // same list.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("lines");
        QTest::newRow("invalid bytes") << QByteArray("http://a\x98\xff\x00b\r\nhttp://c\r\n", 15) << 2;
        QTest::newRow("1 MB line") << QByteArray(1024 * 1024, 'h') + "\r\n" << 1;
        QTest::newRow("no last terminator") << QByteArray("http://a\r\nhttp://b") << 2;
        QTest::newRow("bare LF") << QByteArray("http://a\nhttp://b\n") << 2;
        QByteArray many;
        for (int i = 0; i < 10000; ++i)
            many += "http://host/" + QByteArray::number(i) + "\r\n";
        QTest::newRow("10,000 lines") << many << 10000;
    }
    void updateListBadInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, lines);
        const QString path = m_dir.filePath(QStringLiteral("List_Update.ini"));
        writeFile(path, bytes);
        RssUpdateList list;
        QVERIFY(list.load(path));
        QCOMPARE(list.urls().size(), lines);
        QVERIFY(list.save(path));
        RssUpdateList again;
        QVERIFY(again.load(path));
        QCOMPARE(again.urls(), list.urls());
    }

    // Three channels, one poll a tick: each in turn. A channel with no
    // cache is announced at its first poll, an unchanged feed never, a feed
    // of the same size with another text is, and an error status is not.
    void pollsTheChannelsInTurn()
    {
        LocalHttp http;
        http.set("/a", feedOf(500, 'a'));
        http.set("/b", feedOf(500, 'b'));
        http.set("/c", LocalHttp::reply(404, feedOf(500, 'c')));
        const QStringList urls
            = { http.url(QStringLiteral("/a")), http.url(QStringLiteral("/b")), http.url(QStringLiteral("/c")) };
        RssPoller poller(m_dir.path());
        // The poller asks this callback for the channel list on each tick.
        poller.urls = [&] { return urls; };
        QSignalSpy changed(&poller, &RssPoller::changed);
        QSignalSpy polled(&poller, &RssPoller::polled);
        auto poll = [&] {
            // Each poll asserts that one tick starts a request, that a second tick during it does
            // nothing, and then waits for exactly one more polled signal.
            const qsizetype before = polled.size();
            poller.tick();
            QVERIFY(poller.isRunning());
            poller.tick(); // a tick while one runs starts nothing
            QTRY_COMPARE_WITH_TIMEOUT(polled.size(), before + 1, 5000);
        };
        for (int i = 0; i < 3; ++i)
            poll();
        // One request per tick, in list order, shows that the extra ticks started nothing.
        QCOMPARE(http.paths, QList<QByteArray>({ "/a", "/b", "/c" }));
        QCOMPARE(changed.size(), 2); // a and b were new; c answered 404
        QCOMPARE(fileBytes(rssCachePath(m_dir.path(), urls.at(0))), feedOf(500, 'a'));
        // The 404 reply writes no cache file for channel c.
        QVERIFY(!QFile::exists(rssCachePath(m_dir.path(), urls.at(2))));

        // The fourth tick wraps back to the first channel.
        poll(); // a again, unchanged
        QCOMPARE(http.paths.last(), QByteArray("/a"));
        QCOMPARE(changed.size(), 2);
        // Channel b is served a feed of the same 500 bytes with another fill, so only the content
        // comparison can find the change.
        http.set("/b", feedOf(500, 'x')); // same size, other text
        poll();
        QCOMPARE(changed.size(), 3);
        QCOMPARE(changed.last().at(0).toString(), urls.at(1));
        QCOMPARE(fileBytes(rssCachePath(m_dir.path(), urls.at(1))), feedOf(500, 'x'));
    }

    // The charset of the header is kept beside the cache file, by a download
    // and by a poll that replaced it; a header without one forgets it.
    void contentTypeIsKeptWithTheFeed()
    {
        LocalHttp http;
        // Both replies return feeds; only the first carries a charset in its Content-Type.
        http.set("/koi", LocalHttp::reply(200, feedOf(500, 'k'), "Content-Type: text/xml; charset=koi8-r\r\n"));
        http.set("/plain", LocalHttp::reply(200, feedOf(500, 'p'), "Content-Type: text/xml\r\n"));
        RssDownload d;
        QSignalSpy finished(&d, &RssDownload::finished);
        QVERIFY(d.start(http.url(QStringLiteral("/koi")), m_cache));
        QVERIFY(finished.wait(5000));
        // The header value is stored in a file beside the cache, at rssContentTypePath.
        QCOMPARE(fileBytes(rssContentTypePath(m_cache)), QByteArray("text/xml; charset=koi8-r"));
        QVERIFY(d.start(http.url(QStringLiteral("/plain")), m_cache));
        QVERIFY(finished.wait(5000));
        // A later download whose header has no charset removes that file.
        QVERIFY(!QFile::exists(rssContentTypePath(m_cache)));

        const QString url = http.url(QStringLiteral("/koi"));
        RssPoller poller(m_dir.path());
        poller.urls = [&] { return QStringList { url }; };
        QSignalSpy changed(&poller, &RssPoller::changed);
        poller.tick();
        QVERIFY(changed.wait(5000));
        // The poller writes the same file for the cache path of the polled channel.
        QCOMPARE(
            fileBytes(rssContentTypePath(rssCachePath(m_dir.path(), url))), QByteArray("text/xml; charset=koi8-r"));
    }

    void pollSkipsAChannelBeingDownloaded()
    {
        LocalHttp http;
        http.set("/a", feedOf(500));
        const QStringList urls = { http.url(QStringLiteral("/a")) };
        RssPoller poller(m_dir.path());
        poller.urls = [&] { return urls; };
        // busy claims every channel is being downloaded, so the tick starts no poll and sends no
        // request.
        poller.busy = [](const QString&) { return true; };
        poller.tick();
        QVERIFY(!poller.isRunning());
        QVERIFY(http.paths.isEmpty());
    }

private:
    // One temporary directory serves every test of the object, so init rewrites the cache before
    // each one.
    QTemporaryDir m_dir;
    QString m_cache;
};

QTEST_GUILESS_MAIN(TestRssDownload)
#include "testrssdownload.moc"
