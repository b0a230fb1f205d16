// The feed reader: the line buffer, the declaration, the code pages, the
// cleaning pairs and the items the window lists, plus odd and hostile files.
#include "core/textfile.h"
#include "rss/rssreader.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <iconv.h>

namespace {

// Uses the same text1251 codec that the tests use to decode, so Windows-1251 feed bytes and
// expected strings share one mapping.
QByteArray cp1251(const QString& s)
{
    return text1251::encode(s);
}

// Takes KOI8-R from Qt's own codec rather than from koi8rTable, so the feed rows check the
// reader's table against a second source.
QByteArray koi8r(const QString& s)
{
    QStringEncoder enc("KOI8-R");
    return enc.encode(s);
}

// Each call builds a fresh RssLines from raw bytes, so rows never share tokens; the return value
// of rssLoadBytes is ignored here.
RssLines load(const QByteArray& bytes)
{
    RssLines lines;
    rssLoadBytes(bytes, lines);
    return lines;
}

// Put in front of bodies passed through cp1251(); the CRLF checks that the line end is split off
// the declaration.
const QByteArray kDecl1251 = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n";

// A line per item field: "title|link|pubDate|description".
QStringList itemRows(const QList<RssItem>& items)
{
    QStringList rows;
    for (const RssItem& i : items)
        rows << i.title + '|' + i.link + '|' + i.pubDate + '|' + i.description;
    return rows;
}

} // namespace

// Qt Test cases; each *_data slot fills a table whose rows the slot of the same name reads back
// with QFETCH.
class TestRssReader : public QObject
{
    Q_OBJECT
private slots:
    void header_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QByteArray>("encoding");
        // Attribute values may be in double or single quotes, and the second row shows that
        // encoding may come before version.
        QTest::newRow("both") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") << QByteArray("1.0")
                              << QByteArray("UTF-8");
        QTest::newRow("encoding first") << QByteArray("<?xml encoding='koi8-r' version='1.0'?>") << QByteArray("1.0")
                                        << QByteArray("koi8-r");
        // With another attribute between version and encoding, the encoding is not found, though
        // it is present; the version still is.
        QTest::newRow("other attribute hides encoding")
            << QByteArray("<?xml version=\"1.0\" standalone=\"yes\" encoding=\"utf-8\"?>") << QByteArray("1.0")
            << QByteArray();
        QTest::newRow("version only") << QByteArray("<?xml version=\"1.0\"?>") << QByteArray("1.0") << QByteArray();
        // A version attribute written as v=1 yields neither value.
        QTest::newRow("too short") << QByteArray("<?xml v=1?>") << QByteArray() << QByteArray();
        QTest::newRow("no declaration") << QByteArray("<rss version=\"2.0\">") << QByteArray() << QByteArray();
        // A version with no value gives empty results for both fields, not just for the version.
        QTest::newRow("empty value") << QByteArray("<?xml version= ?>") << QByteArray() << QByteArray();
    }
    void header()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, version);
        QFETCH(QByteArray, encoding);
        // An empty QByteArray in either field of the result means that attribute was not found.
        const RssHeaderInfo h = Rss_Header(line);
        QCOMPARE(h.version, version);
        QCOMPARE(h.encoding, encoding);
    }

    // Checks the table that the reader uses for KOI8-R feeds; it is indexed by a KOI8-R byte and
    // holds the Windows-1251 byte for it.
    void koi8rTableMatchesTheCodePages()
    {
        const QByteArray& t = koi8rTable();
        QCOMPARE(t.size(), 256);
        // QByteArray::operator[] returns char, which may be signed; the cast keeps bytes above
        // 0x7F comparable with literals such as 0xE0.
        auto at = [&](int b) { return uchar(t[b]); };
        // The lower 128 bytes must map to themselves.
        for (int b = 0; b < 0x80; ++b)
            QCOMPARE(at(b), uchar(b));
        QCOMPARE(at(0xC1), 0xE0); // а
        QCOMPARE(at(0xE1), 0xC0); // А
        QCOMPARE(at(0xDA), 0xE7); // з
        QCOMPARE(at(0xFF), 0xDA); // Ъ
        QCOMPARE(at(0xA3), 0xB8); // ё
        QCOMPARE(at(0xB3), 0xA8); // Ё
        QCOMPARE(at(0x9C), 0xB0); // degree sign
        QCOMPARE(at(0x9E), 0xB7); // middle dot
        // Each pair is a KOI8-R byte followed by the Windows-1251 byte the table must hold for it.
        const int extras[][2] = { { 0x9A, 0xDA }, { 0xA4, 0xBA }, { 0xA7, 0xBF }, { 0xB0, 0x9C }, { 0xB4, 0xAA },
            { 0xB7, 0xAF }, { 0xBF, 0xB9 } };
        for (const auto& e : extras)
            QCOMPARE(at(e[0]), uchar(e[1]));
        // These bytes are left unchanged by the table.
        for (int b : { 0x80, 0x95, 0x9F, 0xA0, 0xA5, 0xBE })
            QCOMPARE(at(b), uchar(b));
        QSet<uchar> letters;
        for (int b = 0xC0; b <= 0xFF; ++b)
            letters.insert(at(b));
        // 64 distinct values whose smallest is 0xC0 can only be 0xC0 to 0xFF, so the 64 letter
        // bytes fill that range with none repeated.
        QCOMPARE(letters.size(), 64); // every letter once
        QCOMPARE(*std::min_element(letters.begin(), letters.end()), 0xC0);
        // The system's iconv agrees on the bytes both code pages have.
        iconv_t cd = iconv_open("WINDOWS-1251", "KOI8-R");
        // iconv_open returns iconv_t(-1) when it cannot make the conversion; the test stops here
        // instead of using a bad descriptor.
        QVERIFY(cd != iconv_t(-1));
        // Bytes present in both code pages, so iconv has an answer for each of them.
        for (int b : { 0xA3, 0xB3, 0x9C, 0x9E, 0xC0, 0xD5, 0xE0, 0xF7, 0xFF }) {
            // The buffers are one byte each; iconv moves src and dst forward and counts inLeft and
            // outLeft down.
            char in = char(b), out = 0;
            char* src = &in;
            char* dst = &out;
            size_t inLeft = 1, outLeft = 1;
            // A return of size_t(-1) means the byte could not be converted.
            QVERIFY(iconv(cd, &src, &inLeft, &dst, &outLeft) != size_t(-1));
            QCOMPARE(at(b), uchar(out));
        }
        // Closes the descriptor opened above once every byte has been checked.
        iconv_close(cd);
    }

    void tokens_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QList<QByteArray>>("tokens");
        // The CDATA opener stays joined to the tag after it, while "]]>" becomes a token of its
        // own.
        QTest::newRow("cdata six tokens")
            << QByteArray("<description><![CDATA[<p>word</p>]]></description>")
            << QList<QByteArray> { "<description>", "<![CDATA[<p>", "word", "</p>", "]]>", "</description>" };
        // Leading spaces are dropped and trailing ones kept in the text token; the next row shows
        // that a leading tab is kept as a token.
        QTest::newRow("leading spaces, not tabs") << QByteArray("   <a> b ") << QList<QByteArray> { "<a>", " b " };
        QTest::newRow("tab kept") << QByteArray("\t<a>") << QList<QByteArray> { "\t", "<a>" };
        // A tag that is cut at the end of the line is kept whole as one token, and the rest on the
        // next line, including the closing ">", is read as text.
        QTest::newRow("tag cut by the line end") << QByteArray("<link href=") << QList<QByteArray> { "<link href=" };
        QTest::newRow("rest of a cut tag") << QByteArray("\"x\">text") << QList<QByteArray> { "\"x\">text" };
        QTest::newRow("lone < at the end dropped") << QByteArray("abc<") << QList<QByteArray> { "abc" };
        // After the leading spaces go, "ab" has two characters and yields no token; "abc" in the
        // next row is kept.
        QTest::newRow("two characters dropped") << QByteArray("  ab") << QList<QByteArray> {};
        QTest::newRow("three kept") << QByteArray("abc") << QList<QByteArray> { "abc" };
        // Text made only of spaces between two tags is kept as a token.
        QTest::newRow("spaces-only text") << QByteArray("<a>   <b>") << QList<QByteArray> { "<a>", "   ", "<b>" };
    }
    void tokens()
    {
        QFETCH(QByteArray, line);
        QFETCH(QList<QByteArray>, tokens);
        // Starts from an empty RssLines so the comparison sees only this line's tokens.
        RssLines lines;
        rssTokenizeLine(line, lines);
        QCOMPARE(lines, tokens);
    }

    void replace_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("search");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<QByteArray>("result");
        // A one-character text comes back unchanged even though it matches the search.
        QTest::newRow("single character unchanged")
            << QByteArray("a") << QByteArray("a") << QByteArray("b") << QByteArray("a");
        QTest::newRow("every occurrence")
            << QByteArray("abab") << QByteArray("ab") << QByteArray("x") << QByteArray("xx");
        // After each replacement the scan goes on past it: "aaa" turns its first "aa" into "a" and
        // keeps the last "a", giving "aa", which is not searched again.
        QTest::newRow("not rescanned") << QByteArray("aaa") << QByteArray("aa") << QByteArray("a") << QByteArray("aa");
        QTest::newRow("text shorter than search")
            << QByteArray("ab") << QByteArray("abc") << QByteArray() << QByteArray("ab");
        // An empty search returns the text as it is.
        QTest::newRow("empty search ends") << QByteArray("abc") << QByteArray() << QByteArray("x") << QByteArray("abc");
    }
    void replace()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, search);
        QFETCH(QByteArray, replacement);
        QFETCH(QByteArray, result);
        QCOMPARE(Rss_Replace(text, search, replacement), result);
    }

    void cleaningPairs()
    {
        // A default DelStr holds the built-in pairs.
        const DelStr builtIn;
        // The doubly escaped less-than sign keeps "lt;": "&amp;" goes, it does not become "&".
        QCOMPARE(builtIn.clean("a &amp;lt; b &quot;c&quot; &lt;i&gt;"), QByteArray("a lt; b c <i>"));
        // Only the CDATA markers go; the space before "]]>" and the one after it both stay, giving
        // two trailing spaces.
        QCOMPARE(builtIn.clean("<![CDATA[<p> w </p> ]]> "), QByteArray("<p> w </p>  "));
        QCOMPARE(builtIn.clean("&"), QByteArray("&"));
        // From the file: an odd last line is ignored, an empty search text skipped.
        const DelStr file(QList<QByteArray> { "x", "y", "", "z", "b", "c", "odd" });
        // "x" becomes "y" and "b" becomes "c"; "odd" stays because no pair searches for it.
        QCOMPARE(file.clean("xbodd"), QByteArray("ycodd"));
        // A single line forms no pair, so nothing is replaced.
        QCOMPARE(DelStr(QList<QByteArray> { "x" }).clean("xx"), QByteArray("xx"));
    }

    void delstrFile()
    {
        QTemporaryDir dir;
        // Without saves/delstr.ini under the data directory, the built-in lines are used.
        QCOMPARE(DelStr::fromDataDir(dir.path()).lines(), DelStr::builtInLines());
        QVERIFY(QDir(dir.path()).mkdir("saves"));
        QFile f(dir.filePath("saves/delstr.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(cp1251("ё\r\nе\r\n\r\n&lt;\r\nlast"));
        f.close();
        const DelStr pairs = DelStr::fromDataDir(dir.path());
        // Lines are split at CRLF, an empty line keeps its place, and the bytes are kept as
        // Windows-1251.
        QCOMPARE(pairs.lines(), (QList<QByteArray> { cp1251("ё"), cp1251("е"), "", "&lt;", "last" }));
        // The file's pairs take the place of the built-in ones: "&lt;" is no longer changed to
        // "<", because its only pair here has an empty search and is skipped.
        QCOMPARE(pairs.clean(cp1251("ёлка &lt;")), cp1251("елка &lt;"));
    }

    // entries is what Read_Rss_LB lists as "n - title"; items are the rssItems rows built by
    // itemRows.
    void feeds_data()
    {
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("items");

        // The channel title is not an entry; a description gets a space after each of its lines,
        // so the first item ends in "Текст один ".
        QTest::newRow("rss 2.0, Windows-1251")
            << kDecl1251
                + cp1251(
                    "<rss version=\"2.0\">\r\n<channel>\r\n<title>Новости</title>\r\n"
                    "<item>\r\n<title>Первая</title>\r\n<link>http://example.org/1</link>\r\n"
                    "<description>Текст один</description>\r\n<pubDate>Wed, 16 Dec 2026</pubDate>\r\n</item>\r\n"
                    "<item><title>Вторая</title><link>http://example.org/2</link></item>\r\n</channel>\r\n</rss>\r\n")
            << QStringList { "1 - Первая", "2 - Вторая" }
            << QStringList { "Первая|http://example.org/1|Wed, 16 Dec 2026|Текст один ",
                   "Вторая|http://example.org/2||" };
        // An Atom feed uses <entry> elements, which are not read, so nothing is listed.
        QTest::newRow("atom: nothing") << QByteArray(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\">\n"
            "<title>Atom</title>\n<entry><title>E</title><link href=\"http://e/\"/></entry>\n</feed>\n")
                                       << QStringList {} << QStringList {};
        // An <item> tag with attributes is not recognised as an item.
        QTest::newRow("item with attributes: nothing")
            << QByteArray("<?xml version=\"1.0\"?>\n<rss><item rdf:about=\"x\"><title>A</title></item></rss>\n")
            << QStringList {} << QStringList {};
        // The tokens "<![CDATA[<p>", "word", "</p>" and "]]>" are each followed by a space, then
        // cleaned, giving "<p> word </p>  ".
        QTest::newRow("cdata description")
            << QByteArray("<?xml version=\"1.0\"?>\n<rss><item><title>T</title>\n"
                          "<description><![CDATA[<p>word</p>]]></description></item></rss>\n")
            << QStringList { "1 - T" } << QStringList { "T|||<p> word </p>  " };
        QTest::newRow("entities") << QByteArray(
            "<?xml version=\"1.0\"?>\n<rss><item><title>A &amp;lt; &quot;B&quot; &amp; C</title>"
            "</item></rss>\n") << QStringList { "1 - A lt; B  C" }
                                  << QStringList { "A lt; B  C|||" };
        // The lines of a title are joined with nothing between them, while the lines of a
        // description are joined with spaces.
        QTest::newRow("split title and description")
            << QByteArray("<?xml version=\"1.0\"?>\n<rss><item><title>Split\ntitle</title>\n"
                          "<description>one\ntwo</description></item></rss>\n")
            << QStringList { "1 - Splittitle" } << QStringList { "Splittitle|||one two " };
        // "✓" has no Windows-1251 byte and shows as "?"; the title whose only text line holds the
        // byte 0xFF comes out empty, yet that item still counts as entry 2.
        QTest::newRow("utf-8") << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss><item><title>")
                + QString("Привет ✓ ё").toUtf8()
                + QByteArray("</title></item>\n<item><title>\n\xff bad\n</title></item></rss>\n")
                               << QStringList { "1 - Привет ? ё", "2 - " } << QStringList { "Привет ? ё|||", "|||" };
        // The byte-order mark is skipped, so the declaration after it is still recognised.
        QTest::newRow("UTF-8 with a byte-order mark")
            << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss><item><title>")
                + QString("Ёж").toUtf8() + QByteArray("</title></item></rss>\n")
            << QStringList { "1 - Ёж" } << QStringList { "Ёж|||" };
        QTest::newRow("koi8-r") << QByteArray("<?xml version=\"1.0\" encoding=\"koi8-r\"?>\n<rss><item><title>")
                + koi8r("Привет ёЁ") + QByteArray("</title></item></rss>\n")
                                << QStringList { "1 - Привет ёЁ" } << QStringList { "Привет ёЁ|||" };
        // Only the lower-case name is converted; with "KOI8-R" the raw bytes are read as
        // Windows-1251, so the expected text is built the same way.
        QTest::newRow("KOI8-R not converted")
            << QByteArray("<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n<rss><item><title>") + koi8r("Да")
                + QByteArray("</title></item></rss>\n")
            << QStringList { "1 - " + text1251::decode(koi8r("Да")) }
            << QStringList { text1251::decode(koi8r("Да")) + "|||" };
        // Fields can run without end tags, and each <item> starts the next item.
        QTest::newRow("missing end lines")
            << QByteArray("<?xml version=\"1.0\"?>\n<rss>\n<item>\n<title>One\n<link>http://x/1\n"
                          "<description>Text\n<item>\n<title>Two\n</rss>\n")
            << QStringList { "1 - One", "2 - Two" } << QStringList { "One|http://x/1||Text ", "Two|||" };
        // Items without a title appear in rssItems but not in the list, so "1 - B" names the
        // second item.
        QTest::newRow("item without title: numbering shifts")
            << QByteArray("<?xml version=\"1.0\"?>\n<rss><item><link>http://a/</link></item>"
                          "<item><title>B</title></item></rss>\n")
            << QStringList { "1 - B" } << QStringList { "|http://a/||", "B|||" };
        // The tokenizer drops the two-character line "ab", which leaves the title empty.
        QTest::newRow("line of two characters lost")
            << QByteArray("<?xml version=\"1.0\"?>\n<rss><item><title>\nab\n</title></item></rss>\n")
            << QStringList { "1 - " } << QStringList { "|||" };
        QTest::newRow("one line") << QByteArray(
            "<?xml version=\"1.0\"?><rss><channel><title>C</title><item><title>A</title></item></channel></rss>")
                                  << QStringList { "1 - A" } << QStringList { "A|||" };
        // Without a declaration nothing is read, even from a well-formed feed.
        QTest::newRow("no declaration") << QByteArray("<rss><item><title>A</title></item></rss>\n") << QStringList {}
                                        << QStringList {};
        QTest::newRow("empty file") << QByteArray() << QStringList {} << QStringList {};
    }
    void feeds()
    {
        QFETCH(QByteArray, feed);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, items);
        const RssLines lines = load(feed);
        // A default DelStr, so the built-in cleaning pairs apply to every row.
        const DelStr pairs;
        QCOMPARE(Read_Rss_LB(lines, pairs), entries);
        QCOMPARE(itemRows(rssItems(lines, pairs)), items);
    }

    void channelAndChosenItem()
    {
        const QByteArray feed = kDecl1251
            + cp1251(
                "<rss version=\"2.0\"><channel>\r\n<title>Канал &amp;</title>\r\n<link>http://example.org/</link>\r\n"
                "<description>Лента\r\nновостей</description>\r\n"
                "<image><title>Logo</title><url>http://example.org/i.png</url><link>http://img/</link></image>\r\n"
                "<item><title>A</title><link>http://a/</link><category>Cat</category>"
                "<pubDate>Mon</pubDate><description>&lt;b&gt;da&lt;/b&gt;</description></item>\r\n"
                "<item><title>B</title><description>db</description></item>\r\n</channel></rss>");
        const RssLines lines = load(feed);
        const DelStr pairs;
        RssView view;
        // With 0 the view gets the channel fields and those of the first item.
        Read_Rss_Last(lines, 0, pairs, view);
        QCOMPARE(view.channelTitle, "Канал &amp;"); // the channel title is not cleaned
        QCOMPARE(view.channelLink, "http://example.org/");
        // The channel description is joined like an item description, with a space after each
        // line.
        QCOMPARE(view.channelDescription, "Лента новостей ");
        // The image block is read as part of the item; the item's values replace it.
        QCOMPARE(view.itemTitle, "A");
        QCOMPARE(view.itemLink, "http://a/");
        QCOMPARE(view.category, "Cat");
        QCOMPARE(view.pubDate, "Mon");
        // Unlike the channel title, the description is cleaned.
        QCOMPARE(view.description, "<b>da</b> ");

        // Read_Rss_LBN picks the item named by a "n - title" entry and returns true when it finds
        // it.
        QVERIFY(Read_Rss_LBN(lines, "2 - B", pairs, view));
        QCOMPARE(view.itemTitle, "B");
        QCOMPARE(view.description, "db ");
        QCOMPARE(view.itemLink, "http://a/"); // no link in B: the last one stays
        // An entry without a leading number is not found, and neither is one with a number beyond
        // the last item.
        QVERIFY(!Read_Rss_LBN(lines, "x - y", pairs, view));
        QVERIFY(!Read_Rss_LBN(lines, "9 - none", pairs, view));

        RssView few;
        // A feed of only a declaration and one more line leaves the channel fields empty.
        Read_Rss_Last(load(QByteArray("<?xml version=\"1.0\"?>\n<a>\n")), 0, pairs, few);
        QVERIFY(few.channelTitle.isEmpty());
    }

    void loadsFiles()
    {
        QTemporaryDir dir;
        RssLines lines;
        // A missing file returns false and leaves the lines empty.
        QVERIFY(!Rss_LoadLines(dir.filePath("missing.xml"), lines));
        QVERIFY(lines.isEmpty());
        QFile f(dir.filePath("feed.xml"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Leading spaces and a CRLF around the declaration.
        f.write("  <?xml version=\"1.0\"?>\r\n<rss><item><title>A</title></item></rss>");
        f.close();
        QVERIFY(Rss_LoadLines(f.fileName(), lines));
        // The first token is the declaration alone, without the spaces or the line end.
        QCOMPARE(lines.first(), QByteArray("<?xml version=\"1.0\"?>"));
        QCOMPARE(Read_Rss_LB(lines, DelStr()), QStringList { "1 - A" });
    }

    void pages()
    {
        const QByteArray head = "<html><head><link href=\"/opt/dorvek/rssstyle.css\" rel=\"stylesheet\" "
                                "type=\"text/css\"></head>";
        // The directory is placed before "/rssstyle.css".
        QCOMPARE(rssEmptyPage("/opt/dorvek"), head + "<body></body></html>");
        // A directory that ends in "/" gets no second slash; this page adds a CRLF before <body>
        // and writes the body as Windows-1251.
        QCOMPARE(rssDescriptionPage("/opt/dorvek/", "<p>Да</p>"),
            head + "\r\n<body>" + cp1251("<p>Да</p>") + "</body></html>");
    }

    // Where a long description is cut: never inside a tag, a character
    // reference or a surrogate pair; the whole length when it fits.
    void descriptionCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("shown");
        // A length of 9 with a limit of 9 fits, so all of it is kept.
        QTest::newRow("fits") << "<p>Да</p>" << 9 << "<p>Да</p>";
        QTest::newRow("before the tag the limit falls in")
            << "<p>Первый</p><p>Второй абзац</p>" << 16 << "<p>Первый</p>";
        // "<p>Первый</p>" is 13 characters, so the cut lands at 13, where the next tag starts.
        QTest::newRow("before a tag that starts at the limit") << "<p>Первый</p><p>Второй</p>" << 13 << "<p>Первый</p>";
        // The only tag is at 0, outside the second half of 25, so the cut goes back to the blank
        // at 22, after "четыре".
        QTest::newRow("no tag in the second half: at a blank")
            << "<p>один два три четыре пять шесть" << 25 << "<p>один два три четыре";
        // The 22 letters are followed by "&amp;" at 22 to 26, so a limit of 25 would fall inside
        // it and the cut moves back to 22.
        QTest::newRow("no tag, no blank: not inside a reference")
            << "abcdefghijklmnopqrstuv&amp;wxyz" << 25 << "abcdefghijklmnopqrstuv";
        // The emoji takes the UTF-16 units 10 and 11, so a limit of 11 would split it and the cut
        // is at 10.
        QTest::newRow("no tag, no blank: not inside a surrogate pair")
            << QString("abcdefghij") + QString::fromUcs4(U"\U0001F600") + "klmnop" << 11 << "abcdefghij";
        // "&amp;" ends at 21, before the limit, so all 25 characters are kept.
        QTest::newRow("a reference already closed stays")
            << "abcdefghijklmnopq&amp;rstuvwxyz" << 25 << "abcdefghijklmnopq&amp;rst";
    }
    void descriptionCut()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, shown);
        // rssDescriptionCut returns a length, which left() applies.
        QCOMPARE(text.left(rssDescriptionCut(text, limit)), shown);
    }

    void badInput_data()
    {
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<int>("entries");
        const QByteArray decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
        QByteArray binary = decl;
        // Bytes from (i * 7919 + 13) % 256: 13 for i = 0, 252 for i = 1, and so on through all
        // 70,000.
        for (int i = 0; i < 70000; ++i)
            binary += char((i * 7919 + 13) % 256);
        // -1 means the number of entries is not checked, only that reading ends.
        QTest::newRow("invalid bytes") << binary << -1;
        QTest::newRow("1 MB line") << decl + "<rss><item><title>" + QByteArray(1 << 20, 'x') + "</title></item></rss>"
                                   << 1;
        // A mebibyte of "<" on one line yields no entries.
        QTest::newRow("1 MB of tags on one line") << decl + "<rss>" + QByteArray(1 << 20, '<') << 0;
        QTest::newRow("no line end") << QByteArray("<?xml version=\"1.0\"?><rss><item><title>A</title>") << 1;
        QByteArray many = decl + "<rss><channel>\n";
        for (int i = 0; i < 10000; ++i)
            many += "<item><title>T" + QByteArray::number(i) + "</title><link>http://x/" + QByteArray::number(i)
                + "</link><description>d</description></item>\n";
        QTest::newRow("10,000 items") << many + "</channel></rss>\n" << 10000;
        QByteArray unclosed = decl + "<rss>\n";
        for (int i = 0; i < 10000; ++i)
            unclosed += "<item>\n<title>\nT" + QByteArray::number(i) + "\n";
        // The first title runs to the end: one entry, but every item is read.
        QTest::newRow("10,000 items, no end tags") << unclosed << 1;
        QByteArray cdata = decl + "<rss><item><title>T</title><description>";
        for (int i = 0; i < 10000; ++i)
            cdata += "<![CDATA[&amp;lt;]]>";
        // All 10,000 sections sit in one unclosed description on the last line.
        QTest::newRow("10,000 cdata sections") << cdata << 1;
    }
    void badInput()
    {
        QFETCH(QByteArray, feed);
        QFETCH(int, entries);
        const RssLines lines = load(feed);
        const DelStr pairs;
        const QStringList list = Read_Rss_LB(lines, pairs);
        const QList<RssItem> items = rssItems(lines, pairs);
        if (entries >= 0)
            QCOMPARE(list.size(), entries);
        // Items without a title are in rssItems but not in the list, so there can be more items
        // than entries, never fewer.
        QVERIFY(items.size() >= list.size());
        RssView view;
        Read_Rss_Last(lines, 0, pairs, view);
        // The last listed entry must be found again, whatever the input was.
        if (!list.isEmpty())
            QVERIFY(Read_Rss_LBN(lines, list.last(), pairs, view));
    }
};

// Runs the tests without a GUI application; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRssReader)
#include "testrssreader.moc"
