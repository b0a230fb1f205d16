// The feed tree and its file: reading odd files, the round trip, the kind of
// a node, and the create, delete and move commands.
#include "core/textfile.h"
#include "rss/rsstree.h"

#include <QTest>

namespace {

// "depth:text" a node.
QStringList shape(const QList<RssTreeNode>& nodes)
{
    QStringList out;
    for (const RssTreeNode& n : nodes)
        out << QString::number(n.depth) + ':' + n.text;
    return out;
}

RssTree sample()
{
    // Новости
    //   Мир
    //     http://a/
    //   http://b/
    // Спорт
    //   http://c/
    return RssTree(
        RssTree::read(text1251::encode("Новости\r\n\tМир\r\n\t\thttp://a/\r\n\thttp://b/\r\nСпорт\r\n\thttp://c/\r\n"))
            .nodes);
}

} // namespace

class TestRssTree : public QObject
{
    Q_OBJECT
private slots:
    void kind_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("channel");
        QTest::newRow("http") << "http://example.org/rss" << true;
        QTest::newRow("https") << "https://example.org/rss" << true;
        QTest::newRow("scheme alone") << "http://" << false;
        QTest::newRow("https scheme alone") << "https://" << false;
        QTest::newRow("other case") << "HTTP://example.org/" << false;
        QTest::newRow("ftp") << "ftp://example.org/" << false;
        QTest::newRow("folder") << "Новости" << false;
    }
    void kind()
    {
        QFETCH(QString, text);
        QFETCH(bool, channel);
        QCOMPARE(isRssChannel(text), channel);
    }

    // badLine is the zero-based index of the first line that was not read, or -1 when the file is
    // whole.
    void read_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("nodes");
        QTest::addColumn<int>("badLine");
        QTest::newRow("tabs, CR LF") << QByteArray("a\r\n\tb\r\n\t\tc\r\nd\r\n")
                                     << QStringList { "0:a", "1:b", "2:c", "0:d" } << -1;
        QTest::newRow("spaces read as tabs")
            << QByteArray("a\n b\n  c\n d\n") << QStringList { "0:a", "1:b", "2:c", "1:d" } << -1;
        QTest::newRow("CR, LF and CR LF mixed")
            << QByteArray("a\r\tb\n\tc\r\nd") << QStringList { "0:a", "1:b", "1:c", "0:d" } << -1;
        QTest::newRow("first line always top-level")
            << QByteArray("\t\ta\r\n\tb\r\n") << QStringList { "0:a", "1:b" } << -1;
        QTest::newRow("end-of-file byte ignored")
            << QByteArray("a\r\n\x1A\r\n\tb\r\n") << QStringList { "0:a", "1:b" } << -1;
        QTest::newRow("indented end-of-file byte on the first line")
            << QByteArray("\t\x1A\n\n_d\t\td\n") << QStringList { "0:", "0:_d\t\td" } << -1;
        QTest::newRow("empty line is a node")
            << QByteArray("a\r\n\r\nb\r\n") << QStringList { "0:a", "0:", "0:b" } << -1;
        // c jumps from depth 1 to depth 3, more than one level deeper than the line before, so
        // reading stops at line index 2 and d is lost too.
        QTest::newRow("too deep: the nodes before kept")
            << QByteArray("a\r\n\tb\r\n\t\t\tc\r\nd\r\n") << QStringList { "0:a", "1:b" } << 2;
        QTest::newRow("Windows-1251") << text1251::encode("Погода\r\n\thttp://example.org/\r\n")
                                      << QStringList { "0:Погода", "1:http://example.org/" } << -1;
        QTest::newRow("empty file") << QByteArray() << QStringList {} << -1;
    }
    // The round trip runs on damaged input as well, so the nodes that were kept must always form a
    // writable tree.
    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, nodes);
        QFETCH(int, badLine);
        const RssTree::ReadResult r = RssTree::read(file);
        QCOMPARE(shape(r.nodes), nodes);
        QCOMPARE(r.damaged, badLine >= 0);
        QCOMPARE(r.badLine, badLine);
        // What is kept writes out with tabs and CR LF and reads back the same.
        const QByteArray written = RssTree::write(r.nodes);
        QCOMPARE(RssTree::read(written).nodes, r.nodes);
    }

    // Writing encodes the text as Windows-1251, puts one tab per depth level and ends every line
    // with CR LF.
    void writesTabsAndCrLf()
    {
        QCOMPARE(RssTree::write(sample().nodes()),
            text1251::encode("Новости\r\n\tМир\r\n\t\thttp://a/\r\n\thttp://b/\r\nСпорт\r\n\thttp://c/\r\n"));
    }

    void create()
    {
        RssTree t = sample();
        QCOMPARE(t.addSibling(2, "x"), 3); // after the last sibling of http://a/ (inside Мир)
        QCOMPARE(t.addSibling(1, "y"), 5); // after http://b/, at Мир's level
        // A new child goes after the parent's whole subtree, here after y at 5.
        QCOMPARE(t.addChild(0, "https://z/"), 6); // last child of Новости
        // With -1 as the reference, both a sibling and a child go to the end of the list as
        // top-level nodes.
        QCOMPARE(t.addSibling(-1, "top"), 9);
        QCOMPARE(t.addChild(-1, "http://top/"), 10);
        QCOMPARE(shape(t.nodes()),
            (QStringList { "0:Новости", "1:Мир", "2:http://a/", "2:x", "1:http://b/", "1:y", "1:https://z/", "0:Спорт",
                "1:http://c/", "0:top", "0:http://top/" }));
        QCOMPARE(t.addSibling(7, "last"), 11); // a top-level node: after the last top-level node
    }

    // remove(0) takes Новости with its three descendants, which leaves two nodes.
    void removeWithDescendants()
    {
        RssTree t = sample();
        t.remove(0);
        QCOMPARE(shape(t.nodes()), (QStringList { "0:Спорт", "1:http://c/" }));
        // An index beyond the end changes nothing.
        t.remove(5);
        QCOMPARE(t.size(), 2);
    }

    void move_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("subtree up, one level out")
            << 1 << 0 << true
            << QStringList { "0:Мир", "1:http://a/", "0:Новости", "1:http://b/", "0:Спорт", "1:http://c/" };
        QTest::newRow("down, one level in")
            << 4 << 2 << true
            << QStringList { "0:Новости", "1:Мир", "2:Спорт", "3:http://c/", "2:http://a/", "1:http://b/" };
        QTest::newRow("before a later node")
            << 2 << 5 << true
            << QStringList { "0:Новости", "1:Мир", "1:http://b/", "0:Спорт", "1:http://a/", "1:http://c/" };
        // A refused move must leave the tree unchanged, which is checked by comparing the written
        // bytes.
        QTest::newRow("on itself") << 1 << 1 << false << QStringList {};
        QTest::newRow("on its descendant") << 0 << 2 << false << QStringList {};
        QTest::newRow("outside") << 0 << 99 << false << QStringList {};
    }
    void move()
    {
        QFETCH(int, node);
        QFETCH(int, target);
        QFETCH(bool, moved);
        QFETCH(QStringList, after);
        RssTree t = sample();
        const QByteArray before = RssTree::write(t.nodes());
        QCOMPARE(t.moveBefore(node, target), moved);
        if (moved)
            QCOMPARE(shape(t.nodes()), after);
        else
            QCOMPARE(RssTree::write(t.nodes()), before);
        // After any move, no node may sit more than one level below the node before it; otherwise
        // reading the written file back would drop lines.
        QCOMPARE(RssTree::read(RssTree::write(t.nodes())).nodes, t.nodes());
    }

    void badInput_data()
    {
        QTest::addColumn<QByteArray>("file");
        // A count of -1 skips the size check and keeps only the round-trip and edit checks.
        QTest::addColumn<int>("nodes");
        QByteArray binary;
        for (int i = 0; i < 70000; ++i)
            binary += char((i * 7919 + 13) % 256);
        QTest::newRow("invalid bytes") << binary << -1;
        QTest::newRow("1 MB line") << QByteArray("a\r\n\t") + QByteArray(1 << 20, 'x') + "\r\nb" << 3;
        // A last line without a line end still becomes a node.
        QTest::newRow("no line end") << QByteArray("a\r\n\tb") << 2;
        QByteArray many;
        for (int i = 0; i < 10000; ++i)
            many += "folder " + QByteArray::number(i) + "\r\n\thttp://example.org/" + QByteArray::number(i) + "\r\n";
        QTest::newRow("10,000 folders") << many << 20000;
        QTest::newRow("10,000 levels deep") << [] {
            QByteArray deep;
            // Each line is exactly one level deeper than the one before, so none is too deep and
            // all 10,000 are kept.
            for (int i = 0; i < 10000; ++i)
                deep += QByteArray(i, '\t') + "n\n";
            return deep;
        }() << 10000;
    }
    void badInput()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, nodes);
        const RssTree::ReadResult r = RssTree::read(file);
        if (nodes >= 0)
            QCOMPARE(r.nodes.size(), nodes);
        QCOMPARE(RssTree::read(RssTree::write(r.nodes)).nodes, r.nodes);
        RssTree t(r.nodes);
        // The last node is moved before the first and then removed, to exercise moving and
        // removing on whatever the read produced; a single node has nothing to move before.
        if (t.size() > 1) {
            QVERIFY(t.moveBefore(t.size() - 1, 0));
            t.remove(0);
        }
    }
};

QTEST_GUILESS_MAIN(TestRssTree)
#include "testrsstree.moc"
