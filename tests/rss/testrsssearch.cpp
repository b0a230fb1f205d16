// The cached feeds as the search over everything reads them: the text a
// description shows, two lines an item, a changed cache file or changed
// cleaning pairs read again, the tree's channels with or without a window.
#include "core/textfile.h"
#include "rss/rssdefaulttree.h"
#include "rss/rssdownload.h"
#include "rss/rsssearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kUrl = QStringLiteral("http://example.org/feed.xml");

QByteArray feed(const QByteArray& items)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<rss version=\"2.0\"><channel>\r\n"
           "<title>Канал</title><link>http://example.org/</link>\r\n"
        + items + "</channel></rss>\r\n";
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    return saveTextFile(path, bytes);
}

} // namespace

class TestRssSearch : public QObject
{
    Q_OBJECT
private slots:
    void plainText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        struct Row
        {
            const char* name;
            const char* html;
            const char* text;
        };
        const Row rows[] = {
            { "block tags keep words apart", "<p>Жёлтый</p><p>слон</p>", "Жёлтый слон" },
            { "inline tags do not", "сло<b>н</b> и <a href=\"x\">кот</a>", "слон и кот" },
            { "line breaks and blanks", "  a\r\n\t b<br/>c  ", "a b c" },
            { "named references", "A &amp; B &lt;i&gt; &laquo;ё&raquo;", "A & B <i> «ё»" },
            { "no-break space is a blank", "a&nbsp;&nbsp;b", "a b" },
            { "numeric references", "&#1078;&#x416;&#X436;", "жЖж" },
            { "a code no character has", "a&#0;b&#xD800;c&#1114112;d", "abcd" },
            { "not a reference", "&bogus; & &amp x;", "&bogus; & &amp x;" },
            { "script, style and comments hold no text",
                "a<script>if (x<p) y='<b>';</script>b<!-- <p>c</p> -->d<STYLE>p{}</STYLE>", "a bd" },
            { "a < that starts no tag", "1 < 2 <= 3 <", "1 < 2 <= 3 <" },
            { "an unclosed tag ends the text", "текст <a href=", "текст" },
            { "an unclosed comment ends the text", "a<!-- b", "a" },
            { "empty", "", "" },
        };
        for (const Row& r : rows)
            QTest::newRow(r.name) << QString::fromUtf8(r.html) << QString::fromUtf8(r.text);
    }
    void plainText()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(rssPlainText(html), text);
    }

    // Two lines an item, in order: an item without a title or a
    // description keeps its two places.
    void twoLinesAnItem()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("feed.xml"));
        QVERIFY(writeBytes(path,
            feed("<item><title>Первая</title><description>просто текст</description></item>\r\n"
                 "<item><description>без заголовка</description></item>\r\n"
                 "<item><title>Третья &amp;amp; последняя</title>\r\n"
                 "<description><![CDATA[<p>Жёлтый <b>слон</b></p>]]></description></item>\r\n")));
        const QStringList lines = rssSearchLines(path, DelStr());
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.at(0), QStringLiteral("Первая"));
        QCOMPARE(lines.at(1), QStringLiteral("просто текст"));
        QCOMPARE(lines.at(2), QString());
        QCOMPARE(lines.at(3), QStringLiteral("без заголовка"));
        QCOMPARE(lines.at(4), QStringLiteral("Третья amp; последняя")); // as the item list shows it
        QCOMPARE(lines.at(5), QStringLiteral("Жёлтый слон"));
        QCOMPARE(rssSearchItem(5), 2);
        QVERIFY(rssSearchLines(dir.filePath(QStringLiteral("missing")), DelStr()).isEmpty());
        QVERIFY(writeBytes(path, "not a feed at all"));
        QVERIFY(rssSearchLines(path, DelStr()).isEmpty());
    }

    // What the cache gives is never older than the file: a rewritten feed,
    // a removed one and new cleaning pairs are each read again.
    void cacheFollowsTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("feed.xml"));
        QVERIFY(writeBytes(path, feed("<item><title>Старое</title><description>x</description></item>\r\n")));
        RssSearchCache cache;
        QCOMPARE(cache.lines(path, DelStr()), QStringList({ "Старое", "x" }));
        QCOMPARE(cache.lines(path, DelStr()), QStringList({ "Старое", "x" }));
        QVERIFY(writeBytes(path, feed("<item><title>Новое</title><description>x</description></item>\r\n")));
        QCOMPARE(cache.lines(path, DelStr()), QStringList({ "Новое", "x" }));
        const DelStr pairs(QList<QByteArray> { "x", "y" });
        QCOMPARE(cache.lines(path, pairs), QStringList({ "Новое", "y" }));
        QVERIFY(QFile::remove(path));
        QVERIFY(cache.lines(path, pairs).isEmpty());
        QVERIFY(writeBytes(path, feed("<item><title>Снова</title><description>x</description></item>\r\n")));
        QCOMPARE(cache.lines(path, pairs), QStringList({ "Снова", "y" }));
    }

    // One chunk a channel, under "RSS: " and its address; the files are
    // read ahead before any search comes to them; the cache keeps nothing of
    // a channel that left the tree.
    void chunksOfTheChannels()
    {
        QTemporaryDir dir;
        const QString other = QStringLiteral("https://example.net/rss");
        QVERIFY(writeBytes(
            rssCachePath(dir.path(), kUrl), feed("<item><title>Один</title><description>a</description></item>\r\n")));
        QVERIFY(writeBytes(
            rssCachePath(dir.path(), other), feed("<item><title>Два</title><description>b</description></item>\r\n")));
        auto cache = std::make_shared<RssSearchCache>();
        const QList<SearchChunk> chunks = rssSearchChunks({ kUrl, other, kUrl }, dir.path(), DelStr(), cache);
        QCOMPARE(chunks.size(), 2);
        QCOMPARE(chunks.at(0).group, QStringLiteral("RSS: ") + kUrl);
        QCOMPARE(chunks.at(0).key, kUrl);
        QVERIFY(chunks.at(0).lines.isEmpty() && chunks.at(0).load);
        QTRY_COMPARE(cache->size(), 2);
        QCOMPARE(chunks.at(0).load(), QStringList({ "Один", "a" }));
        QCOMPARE(chunks.at(1).load(), QStringList({ "Два", "b" }));
        QCOMPARE(cache->size(), 2);
        (void)rssSearchChunks({ other }, dir.path(), DelStr(), cache);
        QCOMPARE(cache->size(), 1);
        QCOMPARE(
            rssChannels({ { 0, "Папка" }, { 1, kUrl }, { 2, "ftp://x" }, { 0, other } }), QStringList({ kUrl, other }));
    }

    // Without a window the tree file's channels, read again when it
    // changes; the built-in tree's while there is none; a large file on a
    // worker.
    void channelsOfTheTreeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rss_list.ini"));
        RssTreeChannels tree(path);
        QCOMPARE(tree.channels(), rssChannels(rssDefaultTree()));
        QVERIFY(writeTextLines(path, { "Новости", "\t" + kUrl }));
        QCOMPARE(tree.channels(), QStringList { kUrl });
        QVERIFY(writeTextLines(path, { "Новости", "\t" + kUrl, "https://example.net/rss" }));
        QCOMPARE(tree.channels(), QStringList({ kUrl, "https://example.net/rss" }));
        QVERIFY(writeTextLines(path, {}));
        QCOMPARE(tree.channels(), rssChannels(rssDefaultTree()));

        tree.largeFile = 10;
        QVERIFY(writeTextLines(path, { "http://large.example/rss" }));
        QTRY_COMPARE(tree.channels(), QStringList { "http://large.example/rss" });
    }
};

QTEST_GUILESS_MAIN(TestRssSearch)
#include "testrsssearch.moc"
