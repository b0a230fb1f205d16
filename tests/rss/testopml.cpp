// The RSS tree as OPML: the export read back, a feed reader's file merged
// into a tree (folders found by name, channels already there skipped), and
// files that are not OPML or break off.
#include "core/textfile.h"
#include "rss/opml.h"

#include <QTest>
#include <QTimeZone>

namespace {

// Flattens the OPML outline tree depth-first, each node followed by its children one level deeper,
// into the depth-tagged list the RSS tree uses. A folder with one channel becomes { 0, folder }, {
// 1, url }, so a read can be compared with a tree directly.
QList<RssTreeNode> flat(const QList<OpmlNode>& nodes, int depth = 0)
{
    QList<RssTreeNode> out;
    for (const OpmlNode& n : nodes) {
        out << RssTreeNode { depth, n.text };
        out << flat(n.children, depth + 1);
    }
    return out;
}

} // namespace

class TestOpml : public QObject
{
    Q_OBJECT
private slots:
    void exportReadsBack()
    {
        // The tree holds XML special characters (&, <, >, quotes) in a folder name and in an
        // address, Cyrillic text, a folder nested under a channel at depth 2, a folder with no
        // children and a channel at the top. The write and read must carry all of them through
        // unchanged.
        const QList<RssTreeNode> tree { { 0, "Новости & <события>" }, { 1, "https://example.ru/rss?a=1&b=\"2\"" },
            { 2, "Подпапка канала" }, { 3, "http://deep.example/rss" }, { 0, "Пустая" }, { 0, "http://top.example/" } };
        // A fixed UTC time makes dateCreated predictable: 17 December 2026, 09:05 UTC must appear
        // as "Thu, 17 Dec 2026 09:05:00 GMT".
        const QByteArray file = writeOpml(tree, QDateTime(QDate(2026, 12, 17), QTime(9, 5), QTimeZone::utc()));
        QVERIFY(file.contains("<opml version=\"2.0\">"));
        QVERIFY(file.contains("<dateCreated>Thu, 17 Dec 2026 09:05:00 GMT</dateCreated>"));
        // A folder is written as an open outline with text and title both set to the escaped name.
        QVERIFY(
            file.contains("<outline text=\"Новости &amp; &lt;события&gt;\" title=\"Новости &amp; &lt;события&gt;\">"));
        // A channel is a self-closing outline with type "rss", and its text and xmlUrl are both
        // the address.
        QVERIFY(file.contains("<outline type=\"rss\" text=\"http://top.example/\" xmlUrl=\"http://top.example/\"/>"));
        const OpmlRead read = readOpml(file);
        QVERIFY2(read.ok, qPrintable(read.error));
        // Reading the export back must give the same names at the same depths, so nesting and
        // escaping survive the round trip.
        QCOMPARE(flat(read.outlines), tree);
    }

    void feedReaderFile()
    {
        QByteArray bytes;
        QVERIFY(readFileBytes(QStringLiteral(DORVEK_TEST_DATA "/feedreader.opml"), &bytes));
        const QList<RssTreeNode> tree { { 0, "новости" }, { 1, "https://example.ru/rss" }, { 0, "Программа" },
            { 1, "http://dorvek.example/news" } };
        // The reader's file is merged into a tree that already has the folders "новости" and
        // "Программа". Channels in a folder of the same name land after that folder's existing
        // channels. New folders ("Спорт" inside "новости", and "Tech") are created, and a
        // top-level channel stays at the top.
        const OpmlMerge merge = mergeOpml(tree, readOpml(bytes));
        QCOMPARE(merge.nodes,
            (QList<RssTreeNode> { { 0, "новости" }, { 1, "https://example.ru/rss" },
                { 1, "http://weather.example.org/feed.xml" }, { 1, "Спорт" },
                { 2, "http://sport.example.com/football" }, { 0, "Программа" }, { 1, "http://dorvek.example/news" },
                { 0, "Tech" }, { 1, "https://blog.example.com/atom.xml" }, { 0, "http://top.example.net/rss" } }));
        // Four channels are new: weather, football, atom and the top-level one. One is already in
        // the tree, and one is refused for its itpc: scheme. The two new folders are "Спорт" and
        // "Tech".
        QCOMPARE(merge.summary.added, 4);
        QCOMPARE(merge.summary.duplicates, 1);
        QCOMPARE(merge.summary.refused, 1);
        QCOMPARE(merge.summary.refusedWhy, QStringList { "адрес не http(s): itpc://podcast.example.com/feed" });
        QCOMPARE(merge.foldersAdded, 2);
        // Merged again: everything is there already.
        const OpmlMerge again = mergeOpml(merge.nodes, readOpml(bytes));
        QCOMPARE(again.nodes, merge.nodes);
        QCOMPARE(again.summary.added, 0);
        // On the second merge the four added channels and the earlier duplicate are all found,
        // which makes 5 duplicates and no change to the tree.
        QCOMPARE(again.summary.duplicates, 5);
    }

    void channelKeys_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("scheme case") << "HTTP://x.ru/rss"
                                     << "http://x.ru/rss" << true;
        QTest::newRow("trailing slash") << "http://x.ru/rss/"
                                        << "http://x.ru/rss" << true;
        QTest::newRow("www") << "http://www.x.ru/rss"
                             << "http://X.ru/rss" << true;
        QTest::newRow("bare host") << "http://x.ru/"
                                   << "http://www.x.ru" << true;
        QTest::newRow("other scheme") << "https://x.ru/rss"
                                      << "http://x.ru/rss" << false;
        QTest::newRow("path case") << "http://x.ru/RSS"
                                   << "http://x.ru/rss" << false;
        QTest::newRow("www inside") << "http://news.www.x.ru/"
                                    << "http://news.x.ru/" << false;
    }
    void channelKeys()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QTEST(channelKey(a) == channelKey(b), "same");
    }

    void shapes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("nodes");
        // An outline inside an HTML page does not make it OPML, so the read fails and yields
        // nothing.
        QTest::newRow("html page") << QByteArray("<html><body><outline xmlUrl='http://a/'/></body></html>") << false
                                   << 0;
        QTest::newRow("not xml") << QByteArray("just text") << false << 0;
        QTest::newRow("empty") << QByteArray() << false << 0;
        // A valid OPML file with no body, or with outlines only in the head, reads as ok with no
        // nodes.
        QTest::newRow("no body") << QByteArray("<opml version='2.0'><head/></opml>") << true << 0;
        QTest::newRow("outline outside the body")
            << QByteArray("<opml><head><outline xmlUrl='http://a/'/></head><body/></opml>") << true << 0;
        // A file that breaks off mid-body keeps the folder and channel read so far, which is 2
        // nodes, and still counts as ok.
        QTest::newRow("cut off keeps what came")
            << QByteArray("<opml><body><outline text='A'><outline xmlUrl='http://a/'/>") << true << 2;
        // Malformed XML after a complete outline fails the whole read and keeps none of it.
        QTest::newRow("broken after the first")
            << QByteArray("<opml><body><outline xmlUrl='http://a/'/><oops</body>") << false << 0;
        // Tab, CR, LF and spaces around a folder name and an address are stripped. The test below
        // checks that no name keeps them.
        QTest::newRow("control characters and blanks in a name")
            << QByteArray("<opml><body><outline text='&#9; Папка&#13;&#10; '>"
                          "<outline xmlUrl=' http://a/&#10;'/></outline></body></opml>")
            << true << 2;
    }
    void shapes()
    {
        QFETCH(QByteArray, bytes);
        const OpmlRead read = readOpml(bytes);
        QTEST(read.ok, "ok");
        // The error text is empty exactly when the read succeeded.
        QCOMPARE(read.ok, read.error.isEmpty());
        const QList<RssTreeNode> nodes = flat(read.outlines);
        QTEST(int(nodes.size()), "nodes");
        for (const RssTreeNode& n : nodes) {
            QVERIFY(!n.text.isEmpty());
            QVERIFY(!n.text.contains(QLatin1Char('\n')) && n.text.trimmed() == n.text);
        }
    }
};

QTEST_GUILESS_MAIN(TestOpml)
#include "testopml.moc"
