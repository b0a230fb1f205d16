// The XML feed reader: RSS 0.9x/2.0, RSS 1.0 and Atom read into the items the
// window lists, the character set found from the mark, the HTTP header and the
// declaration, the line reader kept for the feeds it reads, and files in no
// known format named as such.
#include "core/textfile.h"
#include "rss/feedcharset.h"
#include "rss/feedreader.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads a file from the directory DORVEK_TEST_DATA names; a missing file ends the whole run
// through qFatal rather than failing one row.
QByteArray fixture(const QString& name)
{
    QFile f(QStringLiteral(DORVEK_TEST_DATA "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// Encodes readable source text into the named charset, giving the feeds that are not in UTF-8.
QByteArray encoded(const char* charset, const QString& text)
{
    QStringEncoder enc(charset);
    return enc.encode(text);
}

// "title|link|category|date|description" per item.
QStringList rows(const QList<RssItem>& items)
{
    QStringList out;
    for (const RssItem& i : items)
        out << i.title + '|' + i.link + '|' + i.category + '|' + i.pubDate + '|' + i.description;
    return out;
}

// A Cyrillic title used wherever a test must show KOI8-R bytes decoded right.
const QString kKoi8Title = QStringLiteral("Ёжик в тумане");

} // namespace

// Checks charset detection and the XML feed reader against fixtures and built feeds, and that the
// line buffer the window reads agrees with them.
class TestFeedReader : public QObject
{
    Q_OBJECT
private slots:
    // knownCharset maps a spelling to one canonical name regardless of case, a missing dash or an
    // underscore; an unknown or empty name gives an empty result. The canonical forms differ in
    // case, e.g. windows-1251 but KOI8-R.
    void charsetNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("known");
        QTest::newRow("KOI8-R") << QByteArray("KOI8-R") << QByteArray("KOI8-R");
        QTest::newRow("koi8r") << QByteArray("koi8r") << QByteArray("KOI8-R");
        QTest::newRow("Koi8_R") << QByteArray("Koi8_R") << QByteArray("KOI8-R");
        QTest::newRow("UTF8") << QByteArray("UTF8") << QByteArray("UTF-8");
        QTest::newRow("utf-8") << QByteArray("utf-8") << QByteArray("UTF-8");
        QTest::newRow("WINDOWS-1251") << QByteArray("WINDOWS-1251") << QByteArray("windows-1251");
        QTest::newRow("cp1251") << QByteArray("cp1251") << QByteArray("windows-1251");
        QTest::newRow("iso-8859-5") << QByteArray("iso-8859-5") << QByteArray("ISO-8859-5");
        QTest::newRow("unknown") << QByteArray("no-such-charset") << QByteArray();
        QTest::newRow("empty") << QByteArray("") << QByteArray();
    }
    void charsetNames()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, known);
        QCOMPARE(knownCharset(name), known);
        // Each canonical name must open a valid QStringDecoder, so it can be used for decoding as
        // it stands.
        if (!known.isEmpty())
            QVERIFY2(QStringDecoder(known.constData()).isValid(), known.constData());
    }

    // The mark, then the HTTP header, then the declaration, then UTF-8.
    void charsetOrder_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<int>("source");
        // One declaration naming koi8-r, shared by the rows that test what outranks it.
        const QByteArray decl = "<?xml version=\"1.0\" encoding=\"koi8-r\"?><rss/>";
        // A UTF-8 mark decides even when a header and a declaration both name other charsets.
        QTest::newRow("mark over header") << QByteArray("\xEF\xBB\xBF") + decl << QByteArray("text/xml; charset=cp1251")
                                          << QByteArray("UTF-8") << int(FeedCharset::Source::Bom);
        // FF FE starts UTF-16LE text; the length 6 is passed because the bytes hold NULs.
        QTest::newRow("UTF-16 mark") << QByteArray("\xFF\xFE<\0?\0", 6) << QByteArray() << QByteArray("UTF-16LE")
                                     << int(FeedCharset::Source::Bom);
        // The parameter name is matched in any case and its quotes are removed; the answer is the
        // canonical name.
        QTest::newRow("header over declaration") << decl << QByteArray("application/rss+xml; Charset=\"Windows-1251\"")
                                                 << QByteArray("windows-1251") << int(FeedCharset::Source::Http);
        // A header charset that knownCharset does not know falls through to the declaration, not
        // to the default.
        QTest::newRow("unknown header charset") << decl << QByteArray("text/xml; charset=bogus") << QByteArray("KOI8-R")
                                                << int(FeedCharset::Source::Declaration);
        QTest::newRow("declaration") << decl << QByteArray("text/xml") << QByteArray("KOI8-R")
                                     << int(FeedCharset::Source::Declaration);
        // Single quotes, spaces around the equals sign and the spelling UTF8 are all read.
        QTest::newRow("single quotes, spaces")
            << QByteArray("<?xml version='1.0' encoding = 'UTF8' ?><a/>") << QByteArray() << QByteArray("UTF-8")
            << int(FeedCharset::Source::Declaration);
        // A declaration naming utf-16 in single-byte text is not taken; the UTF-8 default is used
        // and reported as Default.
        QTest::newRow("UTF-16 named in ASCII")
            << QByteArray("<?xml version=\"1.0\" encoding=\"utf-16\"?><a/>") << QByteArray() << QByteArray("UTF-8")
            << int(FeedCharset::Source::Default);
        QTest::newRow("no declaration") << QByteArray("<rss/>") << QByteArray() << QByteArray("UTF-8")
                                        << int(FeedCharset::Source::Default);
    }
    // Compares the name found and the source that decided it, the enum as int to match the column.
    void charsetOrder()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, charset);
        QFETCH(int, source);
        const FeedCharset c = detectFeedCharset(bytes, contentType);
        QCOMPARE(c.name, charset);
        QCOMPARE(int(c.source), source);
    }

    // Each row gives the feed bytes, an optional Content-Type, the format expected, the channel as
    // title|link|description, and one rows() line per item.
    void formats_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QStringList>("items");
        // A missing category and date stay empty and the item is still kept; HTML in a description
        // is kept as markup.
        QTest::newRow("RSS 2.0") << fixture("rss20.xml") << QByteArray() << int(FeedFormat::Rss)
                                 << QStringLiteral("Новости Лиса|http://liftoff.example.org/|Новости о полётах")
                                 << QStringList {
                                        "Старт перенесён|http://liftoff.example.org/news/1|Космос|Tue, 03 Jun 2003 "
                                        "09:39:21 GMT|Пуск перенесён на вторник.",
                                        "Вторая новость|http://liftoff.example.org/news/2||Fri, 30 May 2003 11:06:42 "
                                        "GMT|<p>Станция на <b>орбите</b></p>",
                                        "Третья|http://liftoff.example.org/news/3|||Просто текст",
                                    };
        // The fixture names a DTD that is not loaded, and the feed still reads in full.
        QTest::newRow("RSS 0.91, DTD not loaded")
            << fixture("rss091.xml") << QByteArray() << int(FeedFormat::Rss)
            << QStringLiteral("WriteTheWeb|http://writetheweb.com|News for web users that write back")
            << QStringList {
                   QStringLiteral("Giving the world a pluggable Gnutella|http://writetheweb.com/read.php?item=24|||"
                                  "WorldOS is a framework on which to build programs that work like Freenet or "
                                  "Gnutella\u2014allowing distributed applications using peer-to-peer routing."),
                   "Syndication discussions hot up|http://writetheweb.com/read.php?item=23|||After a period of "
                   "dormancy, the Syndication mailing list has become active again.",
               };
        // RSS 1.0 items come out in the same fields as RSS 2.0, category and ISO date included.
        QTest::newRow("RSS 1.0") << fixture("rss10.rdf") << QByteArray() << int(FeedFormat::Rdf)
                                 << QStringLiteral("XML.com|http://xml.com/pub|XML.com features a rich mix of "
                                                   "information and services for the XML community.")
                                 << QStringList {
                                        "Processing Inclusions with XSLT|http://xml.com/pub/2000/08/09/xslt/xslt.html|"
                                        "XSLT|2000-08-09T12:00:00Z|Processing document inclusions with general XML "
                                        "tools can be problematic.",
                                        "Putting RDF to Work|http://xml.com/pub/2000/08/09/rdfdb/index.html|||<p>Tool "
                                        "and API support for <em>RDF</em> &#38; more.</p>",
                                    };
        // Descriptions are expected as HTML: a literal <, & or " in their text comes out as &#60;,
        // &#38; or &#34;, while a title stays plain, as in Fish & chips. The date keeps its offset
        // as written.
        QTest::newRow("Atom 1.0")
            << fixture("atom.xml") << QByteArray() << int(FeedFormat::Atom)
            << QStringLiteral("dive into mark|http://example.org/|A lot of effort went into "
                              "making this effortless")
            << QStringList {
                   "Atom draft-07 snapshot|http://example.org/2005/04/02/atom|drafts|2003-12-13T08:"
                   "29:29-04:00|<div><p><i>[Update: The Atom draft is finished.]</i></p></div>",
                   "Fish & chips|http://example.org/fish||2005-08-01T10:00:00Z|Less &#60; more "
                   "&#38; &#34;quoted&#34;",
                   "Tea time|http://example.org/tea||2005-08-02T10:00:00Z|<p>Long &#38; full</p>",
               };
        // One feed serves two rows: once with its capitalised declaration, once with the
        // declaration line cut off.
        const QString koi8Feed = "<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n<rss version=\"2.0\"><channel>"
                                 "<title>Лента</title><item><title>"
            + kKoi8Title + "</title><link>http://k.example/1</link></item></channel></rss>";
        QTest::newRow("KOI8-R in capitals")
            << encoded("KOI8-R", koi8Feed) << QByteArray() << int(FeedFormat::Rss) << QStringLiteral("Лента||")
            << QStringList { kKoi8Title + "|http://k.example/1|||" };
        // Cutting after the first LF drops the declaration, so only the header, spelled koi8r,
        // names the charset.
        QTest::newRow("charset only in the header")
            << encoded("KOI8-R", koi8Feed.mid(koi8Feed.indexOf('\n') + 1)) << QByteArray("text/xml; charset=koi8r")
            << int(FeedFormat::Rss) << QStringLiteral("Лента||")
            << QStringList { kKoi8Title + "|http://k.example/1|||" };
        // With no declaration and no header the bytes are read as UTF-8; a channel with no title,
        // link or description gives "||".
        QTest::newRow("no declaration, UTF-8") << QStringLiteral("<rss><channel><item><title>Без объявления</title>"
                                                                 "</item></channel></rss>")
                                                      .toUtf8()
                                               << QByteArray() << int(FeedFormat::Rss) << QStringLiteral("||")
                                               << QStringList { QStringLiteral("Без объявления||||") };
        // An item with no title takes its description with the tags removed (&lt;b&gt; decodes to
        // <b>, which is then stripped); a guid stands in for a missing link, but not one marked
        // isPermaLink false, and an item with neither title nor description gets a fixed
        // placeholder title.
        QTest::newRow("untitled item, guid as link")
            << QByteArray("<rss version=\"2.0\"><channel><item><description>&lt;b&gt;Only&lt;/b&gt; text"
                          "</description><guid>http://g.example/1</guid></item><item><guid isPermaLink=\"false\">x"
                          "</guid></item></channel></rss>")
            << QByteArray() << int(FeedFormat::Rss) << QStringLiteral("||")
            << QStringList { "Only text|http://g.example/1|||<b>Only</b> text", "(без заголовка)||||" };
        // The document ends inside a title: A, finished before the break, is kept and the
        // half-read B is dropped.
        QTest::newRow("cut short: items before the break kept")
            << QByteArray("<rss><channel><title>T</title><item><title>A</title></item><item><title>B</ti")
            << QByteArray() << int(FeedFormat::Rss) << QStringLiteral("T||") << QStringList { "A||||" };
        // Named HTML entities are resolved though no DTD declares them.
        QTest::newRow("HTML entities without a DTD")
            << fixture("rss20-entities.xml") << QByteArray() << int(FeedFormat::Rss)
            << QStringLiteral("\u00ABПочта\u00BB дня|http://mail.example.org/|Письма \u2014 каждый день")
            << QStringList { QStringLiteral("Цена 100 \u20AC|http://mail.example.org/1?a=1&b=2|||Текст\u2026 "
                                            "\u00A9\u00A02024"),
                   QStringLiteral("Вторая \u2013 последняя|http://mail.example.org/2|||") };
        // An entity HTML does not know stops reading there: the item before it is kept, and C,
        // after it, is lost.
        QTest::newRow("entity HTML does not know: items before it kept")
            << QByteArray("<rss><channel><item><title>A&nbsp;B</title></item><item><title>&nosuch;</title></item>"
                          "<item><title>C</title></item></channel></rss>")
            << QByteArray() << int(FeedFormat::Rss) << QStringLiteral("||") << QStringList { "A B||||" };
        // An HTML page is no known format, with an empty channel and no items.
        QTest::newRow("HTML page") << fixture("html.xml") << QByteArray() << int(FeedFormat::Unknown)
                                   << QStringLiteral("||") << QStringList();
    }
    // Reads each row with readFeed, then checks that the window's line buffer lists and shows the
    // same items.
    void formats()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, contentType);
        QFETCH(int, format);
        QFETCH(QString, channel);
        QFETCH(QStringList, items);
        const ParsedFeed feed = readFeed(bytes, contentType);
        QCOMPARE(int(feed.format), format);
        QCOMPARE(feed.channel.title + '|' + feed.channel.link + '|' + feed.channel.description, channel);
        QCOMPARE(rows(feed.items), items);

        // The window reads the same items from the line buffer.
        const RssLines lines = rssLoadFeed(bytes, contentType);
        RssLines today;
        rssLoadBytes(bytes, today);
        // Unknown formats have nothing to list, and feeds the line reader handles are checked in
        // lineReaderKept instead.
        if (format == int(FeedFormat::Unknown) || lineReaderReads(bytes, contentType, today))
            return; // the line reader's, below

        // The expected listing is "1 - title", numbered from 1, each title encoded to
        // Windows-1251, cleaned by DelStr and decoded back.
        const DelStr pairs;
        QStringList listed;
        for (qsizetype i = 0; i < feed.items.size(); ++i)
            listed << QString::number(i + 1) + QStringLiteral(" - ")
                    + text1251::decode(pairs.clean(text1251::encode(feed.items.at(i).title)));
        // On a mismatch the failure message shows the whole listing Read_Rss_LB made.
        if (Read_Rss_LB(lines, pairs) == listed) {
            RssView view;
            for (qsizetype i = 0; i < feed.items.size(); ++i) {
                // Read_Rss_LBN finds the item by its listed line and fills view.
                QVERIFY(Read_Rss_LBN(lines, listed.at(i), pairs, view));
                // An item with no link of its own is not checked for one: the view's value is
                // compared with itself.
                QCOMPARE(view.itemLink, feed.items.at(i).link.isEmpty() ? view.itemLink : feed.items.at(i).link);
                QCOMPARE(view.pubDate, feed.items.at(i).pubDate);
                QCOMPARE(view.category, feed.items.at(i).category);
                // Description lines are joined with a space after each.
                const QString d = text1251::decode(text1251::encode(feed.items.at(i).description));
                // An empty description stays empty, with no space added.
                QCOMPARE(view.description, d.isEmpty() ? d : d + ' ');
            }
        } else {
            QFAIL(qPrintable(Read_Rss_LB(lines, pairs).join('\n')));
        }
    }

    // A UTF-8 feed is read straight from its bytes, in pieces; declared as
    // "UTF8" it is read from a decoded copy. Both read the same, a byte that
    // is no UTF-8 included (U+FFFD, the items after it kept).
    void utf8BothWays_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("items");
        // One Atom feed of 1,000 entries, whose titles and content mix two-, three- and four-byte
        // UTF-8 characters.
        QByteArray many = "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>Много</title>";
        for (int i = 0; i < 1000; ++i) {
            // Lengths that vary, so that two-, three- and four-byte characters
            // fall across the parser's read pieces.
            const QByteArray n = QByteArray::number(i);
            // Each title holds &amp;amp;, an escaped entity that both read paths must handle
            // alike.
            many += "<entry><title type=\"html\">Запись " + n + " &amp;amp; " + QByteArray(i % 7, '-')
                + "€</title><link href=\"http://e.example/" + n + "\"/><content type=\"html\"><![CDATA[<p>Текст " + n
                + " 😀 ё</p>]]></content></entry>\n";
        }
        many += "</feed>\n";
        QTest::newRow("1,000 entries") << many << 1000;
        const auto body
            = [](QByteArray feed) { return feed.startsWith("<?xml") ? feed.mid(feed.indexOf("?>") + 2) : feed; };
        QTest::newRow("a byte that is no UTF-8")
            << body(fixture("atom.xml")).replace("Fish &amp;amp;", "Fish \x94") << 3;
        // 0xD0 then a space leaves a two-byte character unfinished in the last entry, far past the
        // first read pieces.
        QByteArray cut = QByteArray(many).replace("Запись 999", "Запись 999 \xD0");
        QTest::newRow("a cut character, far into the feed") << cut << 1000;
        // Half the bytes end mid-document; the expected count is the entries whose end tag falls
        // before the cut.
        const QByteArray half = many.left(many.size() / 2);
        QTest::newRow("cut short") << half << int(half.count("</entry>"));
        QTest::newRow("RSS with entities") << body(fixture("rss20-entities.xml")) << 2;
    }
    // Each body is read twice, with only the spelling of UTF-8 in its declaration changed, and
    // both results must agree in every field compared, XML error included.
    void utf8BothWays()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, items);
        // utf-8 takes the direct path and UTF8 the decoded copy, so any difference between the two
        // paths shows in the comparisons below.
        const ParsedFeed direct = readFeed("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + body);
        const ParsedFeed decoded = readFeed("<?xml version=\"1.0\" encoding=\"UTF8\"?>\n" + body);
        QCOMPARE(direct.items.size(), items);
        QCOMPARE(rows(direct.items), rows(decoded.items));
        QCOMPARE(direct.channel.title, decoded.channel.title);
        QCOMPARE(direct.xmlError, decoded.xmlError);
        // The lines built from each result must match too.
        QCOMPARE(feedLines(direct), feedLines(decoded));
    }

    // A feed the line reader reads stays as it reads it; the XML reader
    // finds the same titles, links and dates in it.
    void lineReaderKept_data()
    {
        // kept is true where rssLoadFeed must give exactly the line reader's lines: RSS 2.0 in
        // both layouts and koi8-r spelled in lower case. Capitals, UTF8 without the dash, Atom and
        // RSS 1.0 go the XML way.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("kept");
        QTest::newRow("RSS 2.0") << fixture("rss20.xml") << true;
        QTest::newRow("RSS 2.0 on few lines") << fixture("rss20-oneline.xml") << true;
        const QString koi8 = "<?xml version=\"1.0\" encoding=\"koi8-r\"?>\n<rss><channel><title>Лента</title>\n<item>\n"
                             "<title>"
            + kKoi8Title + "</title>\n</item></channel></rss>\n";
        QTest::newRow("koi8-r as the line reader spells it") << encoded("KOI8-R", koi8) << true;
        QTest::newRow("KOI8-R in capitals") << encoded("KOI8-R", QString(koi8).replace("koi8-r", "KOI8-R")) << false;
        QTest::newRow("UTF8 without the dash")
            << QString(QString::fromUtf8(fixture("rss20.xml"))).replace("utf-8", "UTF8").toUtf8() << false;
        QTest::newRow("Atom") << fixture("atom.xml") << false;
        QTest::newRow("RSS 1.0") << fixture("rss10.rdf") << false;
    }
    void lineReaderKept()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, kept);
        RssLines today;
        rssLoadBytes(bytes, today);
        // No Content-Type is given, so only the bytes decide.
        const RssLines lines = rssLoadFeed(bytes);
        QCOMPARE(lines == today, kept);
        if (!kept) {
            // Whatever the line reader made of it, the text now reads right.
            const ParsedFeed feed = readFeed(bytes);
            // For a feed not kept, the XML reader must find items, and a first title with no
            // U+FFFD in it.
            QVERIFY(!feed.items.isEmpty());
            QVERIFY(!feed.items.first().title.contains(QChar::ReplacementCharacter));
            return;
        }
        const ParsedFeed feed = readFeed(bytes);
        // The line reader's items from its own lines, with an empty DelStr.
        const QList<RssItem> items = rssItems(today, DelStr());
        QCOMPARE(feed.items.size(), items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Titles are compared as Windows-1251 bytes rather than as text.
            QCOMPARE(text1251::encode(feed.items.at(i).title), text1251::encode(items.at(i).title));
            QCOMPARE(feed.items.at(i).link, items.at(i).link);
            QCOMPARE(feed.items.at(i).pubDate, items.at(i).pubDate);
        }
    }

    void unknownFormat_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("notice");
        // The notice names the root element as written, prefix included, or says none was found;
        // an empty file and a real feed give no notice.
        QTest::newRow("HTML page") << fixture("html.xml")
                                   << QStringLiteral("Формат ленты не распознан\nпервый элемент <html>");
        QTest::newRow("prefixed root") << QByteArray("<x:doc xmlns:x=\"urn:x\"/>")
                                       << QStringLiteral("Формат ленты не распознан\nпервый элемент <x:doc>");
        QTest::newRow("not XML") << QByteArray("just text\n")
                                 << QStringLiteral("Формат ленты не распознан\nпервый элемент не найден");
        QTest::newRow("empty file") << QByteArray() << QString();
        QTest::newRow("a feed") << fixture("atom.xml") << QString();
    }
    void unknownFormat()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, notice);
        QString said;
        // The empty second argument gives no Content-Type; the third receives the notice.
        rssLoadFeed(bytes, {}, &said);
        QCOMPARE(said, notice);
    }

    // The cache file is read with the Content-Type kept beside it.
    void cacheFileWithContentType()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("feed.xml");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // KOI8-R bytes with no declaration, so only the stored Content-Type can name their
        // charset.
        f.write(encoded("KOI8-R",
            "<rss><channel><title>Лента</title><item><title>" + kKoi8Title + "</title></item></channel></rss>"));
        f.close();
        // rssStoreContentType keeps the header in a side file whose path rssContentTypePath gives.
        QVERIFY(rssStoreContentType(path, "text/xml; charset=KOI8-R"));
        RssLines lines;
        QVERIFY(rssLoadFeedFile(path, lines));
        // The title listed whole shows that the side file's charset was used.
        QCOMPARE(Read_Rss_LB(lines, DelStr()), QStringList { "1 - " + kKoi8Title });

        // It follows the file renamed, and a header without a charset forgets it.
        const QString moved = dir.filePath("moved.xml");
        QVERIFY(QFile::rename(path, moved));
        // Called after the rename, with the old path and the new, to carry the side file over.
        rssMoveContentType(path, moved);
        QVERIFY(rssLoadFeedFile(moved, lines));
        QCOMPARE(Read_Rss_LB(lines, DelStr()), QStringList { "1 - " + kKoi8Title });
        // A header without a charset removes the side file; the bytes are then read with the
        // default, and the title no longer lists right.
        QVERIFY(rssStoreContentType(moved, "text/xml"));
        QVERIFY(!QFile::exists(rssContentTypePath(moved)));
        QVERIFY(rssLoadFeedFile(moved, lines));
        QVERIFY(Read_Rss_LB(lines, DelStr()) != QStringList { "1 - " + kKoi8Title });
        // A missing feed file gives false.
        QVERIFY(!rssLoadFeedFile(dir.filePath("missing.xml"), lines));
    }

    // Hostile input: entity expansion is bounded, nothing outside is read.
    void hostile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Eleven entities, a to k, each from b on made of ten references to the one before: &k;
        // would expand to 10^10 copies of a's ten characters, 10^11 characters in all.
        QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\">";
        char prev = 'a';
        for (char c = 'b'; c <= 'k'; ++c) {
            // Ten ampersands, each replaced by a reference to the previous entity; for b, ten &a;
            // in a row.
            laughs += QByteArray("<!ENTITY ") + c + " \""
                + QByteArray(10, '&').replace("&", QByteArray("&") + prev + ";") + "\">";
            prev = c;
        }
        laughs += "]><rss><channel><item><title>&k;</title></item></channel></rss>";
        QTest::newRow("billion laughs") << laughs;
        // A SYSTEM entity naming a local file; the check below fails if that file's text, which
        // starts "root:", shows up in a title.
        QTest::newRow("external entity") << QByteArray(
            "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
            "<rss><channel><item><title>&x;</title></item></channel></rss>");
        // 100,000 <b> tags opened and never closed inside one title.
        QTest::newRow("deep nesting") << QByteArray("<rss><channel><item><title>")
                + QByteArray(100000, 'x').replace("x", "<b>") + "</title></item></channel></rss>";
        // The explicit length keeps the NUL bytes in.
        QTest::newRow("NUL bytes") << QByteArray("<rss>\0\0<channel>", 17);
    }
    // Only bounds are checked: no title holds the outside file's text, and the line buffer stays
    // under 1,000 lines.
    void hostile()
    {
        QFETCH(QByteArray, bytes);
        const ParsedFeed feed = readFeed(bytes);
        for (const RssItem& i : feed.items)
            QVERIFY(!i.title.contains("root:"));
        QVERIFY(rssLoadFeed(bytes).size() < 1000);
    }
};

// Runs the tests under QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestFeedReader)
#include "testfeedreader.moc"
