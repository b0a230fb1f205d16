// Polite polling of the automatic update: the poll store ("saves/rss_poll.ini")
// read from any bytes, the waits between polls (the channel's own interval,
// the back-off after failures), and the polls against a server on 127.0.0.1:
// validators sent back and kept across runs, 304 as unchanged, a permanent
// redirect moving the channel.

#include "core/textfile.h"
#include "localhttp.h"
#include "rss/rssdownload.h"
#include "rss/rsspollstate.h"
#include "rss/rssupdate.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A fixed UTC start time, the same moment as the last-poll field "2024-03-01T10:00:00Z" in the
// store lines below.
const QDateTime kStart(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);

QByteArray fileBytes(const QString& path)
{
    QByteArray b;
    readFileBytes(path, &b);
    return b;
}

// A minimal RSS feed with one item titled `item`. channelExtra goes right after the channel title,
// for example a <ttl> element.
QByteArray feedWith(const QByteArray& item, const QByteArray& channelExtra = {})
{
    return "<?xml version=\"1.0\"?>\r\n<rss><channel><title>T</title>" + channelExtra + "<item><title>" + item
        + "</title></item></channel></rss>\r\n";
}

} // namespace

class TestRssPoll : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        qputenv("no_proxy", "127.0.0.1");
        qunsetenv("http_proxy");
    }

    // Any line that does not read is skipped, the rest kept; what is written
    // reads back the same.
    void storeReadsAnyBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<int>("skipped");
        // The six tab-separated fields are the address, ETag, Last-Modified, the minimum seconds,
        // the failure count and the last poll in UTC, as the next test reads them. An empty
        // last-poll field is accepted, as the LF row shows.
        const QByteArray good = "http://a.ru/rss\t\"v1\"\tFri, 01 Mar 2024 10:00:00 GMT\t3600\t2\t2024-03-01T10:00:00Z";
        QTest::newRow("good line") << good + "\r\n" << QStringList { "http://a.ru/rss" } << 0;
        QTest::newRow("empty file") << QByteArray() << QStringList() << 0;
        QTest::newRow("LF ends, no last end") << QByteArray("http://b.ru\t\t\t0\t0\t\nhttp://c.ru\t\t\t0\t0\t")
                                              << QStringList { "http://b.ru", "http://c.ru" } << 0;
        // Five or seven fields, a non-http address, negative failures, an interval beyond int, an
        // unreadable time and a time without a zone each drop their own line.
        QTest::newRow("too few fields") << QByteArray("http://a.ru\t\t\t0\t0\r\n") << QStringList() << 1;
        QTest::newRow("too many fields") << QByteArray("http://a.ru\t\t\t0\t0\t\t\r\n") << QStringList() << 1;
        QTest::newRow("not a channel") << QByteArray("ftp://a.ru\t\t\t0\t0\t\r\n") << QStringList() << 1;
        QTest::newRow("negative failures") << QByteArray("http://a.ru\t\t\t0\t-1\t\r\n") << QStringList() << 1;
        QTest::newRow("huge interval") << QByteArray("http://a.ru\t\t\t99999999999\t0\t\r\n") << QStringList() << 1;
        QTest::newRow("bad time") << QByteArray("http://a.ru\t\t\t0\t0\tyesterday\r\n") << QStringList() << 1;
        QTest::newRow("local time") << QByteArray("http://a.ru\t\t\t0\t0\t2024-03-01T10:00:00\r\n") << QStringList()
                                    << 1;
        QTest::newRow("bad line among good ones") << good + "\r\ngarbage\r\n\x1A\r\nhttp://d.ru\t\t\t0\t0\t\r\n"
                                                  << QStringList { "http://a.ru/rss", "http://d.ru" } << 1;
        // The line is kept, but the control byte is removed from the validator; the loop below
        // checks this.
        QTest::newRow("control byte in a validator")
            << QByteArray("http://a.ru\t\"v\x01\"\t\t0\t0\t\r\n") << QStringList { "http://a.ru" } << 0;
    }
    void storeReadsAnyBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, urls);
        QFETCH(int, skipped);
        RssPollStore store;
        QCOMPARE(store.read(bytes).skipped, skipped);
        QCOMPARE(QStringList(store.states().keys()), urls);
        for (const RssPollState& s : store.states())
            QVERIFY(!s.etag.contains('\x01'));
        RssPollStore again;
        // Whatever was read must write out as a store that reads back with nothing skipped and
        // with equal states.
        QCOMPARE(again.read(store.write()).skipped, 0);
        QCOMPARE(again.states(), store.states());
        if (!urls.isEmpty())
            QVERIFY(store.write().endsWith("\r\n"));
    }

    void storeKeepsTheFields()
    {
        RssPollStore store;
        store.read("http://a.ru/rss\t\"v1\"\tFri, 01 Mar 2024 10:00:00 GMT\t3600\t2\t2024-03-01T10:00:00Z\r\n");
        const RssPollState s = store.value("http://a.ru/rss");
        QCOMPARE(s.etag, QByteArray("\"v1\""));
        QCOMPARE(s.lastModified, QByteArray("Fri, 01 Mar 2024 10:00:00 GMT"));
        QCOMPARE(s.minSeconds, 3600);
        QCOMPARE(s.failures, 2);
        QCOMPARE(s.lastPoll, kStart);
        // rename moves the whole state to the new address and removes the old key.
        store.rename("http://a.ru/rss", "https://a.ru/feed");
        QVERIFY(!store.contains("http://a.ru/rss"));
        QCOMPARE(store.value("https://a.ru/feed"), s);
    }

    void waitsBetweenPolls_data()
    {
        QTest::addColumn<int>("minSeconds");
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("interval");
        QTest::addColumn<qint64>("gap");
        // The gap is the channel's minimum seconds when it has no failures, so the tick interval
        // adds nothing. Each failure doubles the interval: 1 gives 120 s and 3 gives 480 s with 60
        // s. The larger of the two applies (7200 beats 120), and every result is capped at 86,400
        // s.
        QTest::newRow("nothing asked") << 0 << 0 << 60 << qint64(0);
        QTest::newRow("ttl of an hour") << 3600 << 0 << 60 << qint64(3600);
        QTest::newRow("one failure doubles") << 0 << 1 << 60 << qint64(120);
        QTest::newRow("three failures") << 0 << 3 << 60 << qint64(480);
        QTest::newRow("back-off at most a day") << 0 << 30 << 600 << qint64(86400);
        QTest::newRow("ttl beyond the back-off") << 7200 << 1 << 60 << qint64(7200);
        QTest::newRow("huge ttl held to a day") << 10 * 86400 << 0 << 60 << qint64(86400);
    }
    void waitsBetweenPolls()
    {
        QFETCH(int, minSeconds);
        QFETCH(int, failures);
        QFETCH(int, interval);
        QFETCH(qint64, gap);
        RssPollState s;
        s.minSeconds = minSeconds;
        s.failures = failures;
        QCOMPARE(rssPollGap(s, interval), gap);
        s.lastPoll = kStart;
        // A channel is due exactly at lastPoll plus the gap and not one second before.
        QCOMPARE(rssPollDue(s, kStart.addSecs(gap), interval), true);
        if (gap > 0)
            QCOMPARE(rssPollDue(s, kStart.addSecs(gap - 1), interval), false);
    }

    void intervalsAsked_data()
    {
        QTest::addColumn<QByteArray>("cacheControl");
        QTest::addColumn<int>("maxAge");
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<int>("ttl");
        // rssMaxAge reads max-age case-insensitively, with or without quotes, and gives -1 when it
        // is missing or empty. s-maxage does not count.
        QTest::newRow("max-age") << QByteArray("public, max-age=600") << 600 << feedWith("a", "<ttl>30</ttl>") << 30;
        QTest::newRow("s-maxage is not max-age") << QByteArray("s-maxage=600") << -1 << feedWith("a") << -1;
        QTest::newRow("quoted, capitals") << QByteArray("MAX-AGE=\"90\"") << 90 << feedWith("a", "<ttl> 5 </ttl>") << 5;
        // rssTtlMinutes reads only the channel's <ttl>, trimming spaces. An item's ttl, or a value
        // that is not a number, gives -1.
        QTest::newRow("ttl of an item only")
            << QByteArray() << -1 << QByteArray("<rss><channel><item><ttl>9</ttl></item></channel></rss>") << -1;
        QTest::newRow("ttl not a number") << QByteArray("max-age=") << -1 << feedWith("a", "<ttl>soon</ttl>") << -1;
    }
    void intervalsAsked()
    {
        QFETCH(QByteArray, cacheControl);
        QFETCH(int, maxAge);
        QFETCH(QByteArray, feed);
        QFETCH(int, ttl);
        QCOMPARE(rssMaxAge(cacheControl), maxAge);
        QCOMPARE(rssTtlMinutes(feed), ttl);
    }

    // The validators of an answer go with the next poll, also after a
    // restart; a 304 leaves the cache as it is and announces nothing.
    void validatorsSentBackAnd304IsUnchanged()
    {
        LocalHttp http;
        http.set("/f",
            LocalHttp::reply(200, feedWith("one"), "ETag: \"v1\"\r\nLast-Modified: Fri, 01 Mar 2024 10:00:00 GMT\r\n"));
        const QString url = http.url("/f");
        QTemporaryDir dir;
        QDateTime now = kStart;
        // A unique_ptr lets a second poller replace the first on the same directory, as a new run
        // of the program would.
        auto poller = std::make_unique<RssPoller>(dir.path());
        poller->urls = [&] { return QStringList { url }; };
        // A settable clock makes each tick's due time predictable.
        poller->now = [&] { return now; };
        QSignalSpy changed(poller.get(), &RssPoller::changed);
        QSignalSpy polled(poller.get(), &RssPoller::polled);
        poller->tick();
        QVERIFY(polled.wait(5000));
        QCOMPARE(changed.size(), 1);
        // The first request has no stored validators, so it sends no If-None-Match.
        QVERIFY(!http.requests.last().contains("If-None-Match"));
        const QString cache = rssCachePath(dir.path(), url);
        QCOMPARE(fileBytes(cache), feedWith("one"));

        // Another run of the program reads the store.
        poller = std::make_unique<RssPoller>(dir.path());
        poller->urls = [&] { return QStringList { url }; };
        poller->now = [&] { return now; };
        QVERIFY(poller->loadStore());
        QSignalSpy changed2(poller.get(), &RssPoller::changed);
        QSignalSpy polled2(poller.get(), &RssPoller::polled);
        // The 304 reply carries neither a body nor validators.
        http.set("/f", LocalHttp::reply(304, {}));
        now = now.addSecs(60);
        poller->tick();
        QVERIFY(polled2.wait(5000));
        QVERIFY(http.requests.last().contains("If-None-Match: \"v1\"\r\n"));
        QVERIFY(http.requests.last().contains("If-Modified-Since: Fri, 01 Mar 2024 10:00:00 GMT\r\n"));
        QCOMPARE(changed2.size(), 0);
        QCOMPARE(fileBytes(cache), feedWith("one"));
        QCOMPARE(poller->store().value(url).failures, 0);
        QCOMPARE(poller->store().value(url).etag, QByteArray("\"v1\"")); // a 304 without validators keeps them

        // Without its cache file the channel asks for the whole feed.
        QVERIFY(QFile::remove(cache));
        http.set("/f", feedWith("two"));
        now = now.addSecs(60);
        poller->tick();
        QVERIFY(polled2.wait(5000));
        QVERIFY(!http.requests.last().contains("If-None-Match"));
        QCOMPARE(fileBytes(cache), feedWith("two"));
    }

    // 301 and 308 move the channel (once the move is said, it is polled at
    // its new address with its cache file there); 302 and 307 do not.
    void permanentRedirectMovesTheChannel_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("moves");
        QTest::newRow("301") << 301 << true;
        QTest::newRow("308") << 308 << true;
        QTest::newRow("302") << 302 << false;
        QTest::newRow("307") << 307 << false;
    }
    void permanentRedirectMovesTheChannel()
    {
        QFETCH(int, status);
        QFETCH(bool, moves);
        LocalHttp http;
        // The old address answers with the status under test and a Location pointing to /new.
        http.set("/old", LocalHttp::reply(status, {}, "Location: /new\r\n"));
        http.set("/new", feedWith("moved"));
        QStringList urls { http.url("/old") };
        QTemporaryDir dir;
        RssPoller poller(dir.path());
        poller.urls = [&] { return urls; };
        QSignalSpy moved(&poller, &RssPoller::moved);
        QSignalSpy changed(&poller, &RssPoller::changed);
        QSignalSpy polled(&poller, &RssPoller::polled);
        // The list follows the move, as the feature makes it follow.
        connect(&poller, &RssPoller::moved, this, [&](const QString&, const QString& to) { urls = { to }; });
        poller.tick();
        QVERIFY(polled.wait(5000));
        QCOMPARE(moved.size(), moves ? 1 : 0);
        const QString address = moves ? http.url("/new") : http.url("/old");
        if (moves)
            QCOMPARE(moved.first(), (QVariantList { http.url("/old"), address }));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), address);
        QCOMPARE(fileBytes(rssCachePath(dir.path(), address)), feedWith("moved"));
        QVERIFY(poller.store().contains(address));
        // The store entry moves with a permanent redirect and stays at the old address otherwise.
        QCOMPARE(poller.store().contains(http.url("/old")), !moves);
        poller.tick();
        QVERIFY(polled.wait(5000));
        QCOMPARE(http.paths.last(), QByteArray("/new"));
        // A moved channel asks /old, /new, then /new directly, which makes 3 requests. An unmoved
        // one asks /old and /new on both ticks, which makes 4.
        QCOMPARE(http.paths.size(), moves ? 3 : 4);
    }

    // The step of the back-off is a round of the list: with two channels a
    // tick a minute, one failure holds the channel four minutes, and its
    // turns meanwhile go to the other one.
    void backOffStepIsARoundOfTheList()
    {
        LocalHttp http;
        http.set("/bad", LocalHttp::reply(500, "down"));
        http.set("/good", feedWith("fine"));
        const QStringList urls { http.url("/bad"), http.url("/good") };
        QTemporaryDir dir;
        QDateTime now = kStart;
        RssPoller poller(dir.path());
        // With two channels and 60 s per tick, a round is 120 s, and one failure doubles it to 240
        // s. Minute 0 /bad fails. Minutes 1 to 3 go to /good, which has no failures and no ttl, so
        // it is due at every tick. At minute 4, 240 s have passed and /bad is asked again.
        poller.setIntervalSeconds(60);
        poller.urls = [&] { return urls; };
        poller.now = [&] { return now; };
        QSignalSpy polled(&poller, &RssPoller::polled);
        for (int minute = 0; minute <= 4; ++minute) {
            now = kStart.addSecs(minute * 60);
            poller.tick();
            QVERIFY(polled.wait(5000));
        }
        QCOMPARE(http.paths, QList<QByteArray>({ "/bad", "/good", "/good", "/good", "/bad" }));
    }

    // Failures space the polls out (doubling the interval) and mark the
    // channel after three; an answer ends both. A channel's ttl holds its
    // turn until it passed.
    void failuresBackOffAndTtlWaits()
    {
        LocalHttp http;
        http.set("/f", LocalHttp::reply(500, "down"));
        const QString url = http.url("/f");
        QTemporaryDir dir;
        QDateTime now = kStart;
        RssPoller poller(dir.path());
        poller.setIntervalSeconds(60);
        poller.urls = [&] { return QStringList { url }; };
        poller.now = [&] { return now; };
        QSignalSpy polled(&poller, &RssPoller::polled);
        QSignalSpy failing(&poller, &RssPoller::failingChanged);
        // Returns whether the tick at `seconds` after the last poll polled.
        auto tickAfter = [&](int seconds) {
            now = now.addSecs(seconds);
            poller.tick();
            if (!poller.isRunning())
                return false;
            return polled.wait(5000);
        };
        QVERIFY(tickAfter(0));
        // With one channel a round is 60 s. After failures 1 and 2 the gaps are 120 s and 240 s.
        // The third failure marks the channel as failing, and three requests have been made.
        QVERIFY(!tickAfter(119)); // 2 x 60 s after one failure
        QVERIFY(tickAfter(1));
        QVERIFY(!tickAfter(239));
        QVERIFY(tickAfter(1));
        QCOMPARE(failing.size(), 1);
        QCOMPARE(poller.failingChannels(), QStringList { url });
        QCOMPARE(http.paths.size(), 3);

        http.set("/f", feedWith("back", "<ttl>60</ttl>"));
        // After three failures the gap is 60 × 8 = 480 s. The success clears the failing mark,
        // which signals a second time.
        QVERIFY(tickAfter(480));
        QCOMPARE(failing.size(), 2);
        QVERIFY(poller.failingChannels().isEmpty());
        // The feed's ttl of 60 minutes then holds the next poll for 3,600 s.
        QVERIFY(!tickAfter(3599)); // the feed's ttl: an hour
        QVERIFY(tickAfter(1));
        QCOMPARE(http.paths.size(), 5);
        // The store on disk starts with the channel's address and a tab.
        QVERIFY(fileBytes(poller.storePath()).startsWith(url.toLatin1() + "\t"));
    }
};

QTEST_GUILESS_MAIN(TestRssPoll)
#include "testrsspoll.moc"
