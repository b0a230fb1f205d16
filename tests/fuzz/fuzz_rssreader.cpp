// The feed reader on any bytes. The first byte picks a declaration put in
// front of the rest (none, UTF-8, KOI8-R, Windows-1251), so that the body is
// read in each code page. Every buffer line is one token: a text token holds
// no "<", a tag token starts with "<" and holds no ">" but at its end; the
// tokens of a line give back the line without its leading spaces (and a "<"
// that ended it); the list numbers its entries 1, 2, 3 ... and never lists
// more items than there are "<item>" lines; every item before "</rss>" is
// read; a pair that
// replaces a text by itself changes nothing. A description's cut lies
// within its limit, never splits a surrogate pair, and stops before a "<"
// when one begins in the limit's second half.

#include "fuzz/fuzzcheck.h"
#include "rss/rssreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const QByteArray kDecls[] = { QByteArray(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n",
        "<?xml version=\"1.0\" encoding=\"koi8-r\"?>\n", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n" };
    const QByteArray body = fuzz::bytes(data + 1, size - 1);
    const QByteArray feed = kDecls[data[0] % 4] + body;

    RssLines lines;
    rssLoadBytes(feed, lines);
    qsizetype items = 0; // "<item>" lines before "</rss>"
    qsizetype allItems = 0;
    bool ended = false;
    for (const QByteArray& l : lines) {
        FUZZ_CHECK(!l.isEmpty());
        if (l.front() == '<') {
            const qsizetype gt = l.indexOf('>');
            FUZZ_CHECK(gt < 0 || gt == l.size() - 1);
        } else {
            FUZZ_CHECK(!l.contains('<'));
        }
        ended = ended || l == "</rss>";
        if (l == "<item>") {
            ++allItems;
            if (!ended)
                ++items;
        }
    }

    // One line through the tokeniser gives back its text.
    const QByteArray first = body.left(body.indexOf('\n') < 0 ? body.size() : body.indexOf('\n'));
    for (const QByteArray& encoding : { QByteArray(), QByteArray("utf-8"), QByteArray("koi8-r") }) {
        const QByteArray line = rssConvertLine(first, encoding);
        if (encoding != "utf-8")
            FUZZ_CHECK(line.size() == first.size());
        RssLines tokens;
        rssTokenizeLine(line, tokens);
        QByteArray stripped = line;
        while (stripped.startsWith(' '))
            stripped.remove(0, 1);
        if (stripped.size() <= 2) {
            FUZZ_CHECK(tokens.isEmpty());
        } else {
            const QByteArray joined = tokens.join();
            FUZZ_CHECK(joined == stripped || joined + '<' == stripped);
        }
    }

    const DelStr pairs;
    const QStringList entries = Read_Rss_LB(lines, pairs);
    FUZZ_CHECK(entries.size() <= allItems); // a title may run past "</rss>"

    for (qsizetype i = 0; i < entries.size(); ++i)
        FUZZ_CHECK(entries.at(i).startsWith(QString::number(i + 1) + QStringLiteral(" - ")));
    FUZZ_CHECK(rssItems(lines, pairs).size() == items);
    RssView view;
    Read_Rss_Last(lines, 0, pairs, view);
    if (!entries.isEmpty())
        Read_Rss_LBN(lines, entries.last(), pairs, view);

    const QString text = QString::fromUtf8(body);
    for (const qsizetype asked : { qsizetype(0), qsizetype(7), text.size() / 2, text.size() }) {
        const qsizetype cut = rssDescriptionCut(text, asked);
        const qsizetype limit = qMax<qsizetype>(asked, 1);
        if (text.size() <= limit) {
            FUZZ_CHECK(cut == text.size());
            continue;
        }
        FUZZ_CHECK(cut >= 0 && cut <= limit);
        FUZZ_CHECK(!text.at(cut).isLowSurrogate() || cut == 0);
        const qsizetype tag = text.lastIndexOf(QLatin1Char('<'), limit);
        if (tag > limit / 2)
            FUZZ_CHECK(cut == tag);
    }

    const QByteArray search = body.left(3);
    FUZZ_CHECK(Rss_Replace(body, search, search) == body);
    FUZZ_CHECK(DelStr(QList<QByteArray> { QByteArray(), "x" }).clean(body) == body);
    return 0;
}
