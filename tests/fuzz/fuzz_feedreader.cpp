// The XML feed reader on any bytes. The first byte picks the HTTP
// Content-Type the feed came with and a start put in front of the rest (none,
// a UTF-8 mark, a declaration, the start of an RSS or an Atom feed). The
// charset found is one the decoder knows; every item of a feed has a one-line
// title and is listed once from the line buffer the window reads; the line
// reader's buffer is kept exactly when it reads the feed; a file in no known
// format is told as such.

#include "fuzz/fuzzcheck.h"
#include "rss/feedcharset.h"
#include "rss/feedreader.h"

#include <QStringDecoder>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const QByteArray kTypes[] = { QByteArray(), "text/xml; charset=koi8-r", "application/atom+xml; charset=UTF8",
        "text/xml; charset=\"bogus\"" };
    static const QByteArray kStarts[] = { QByteArray(), "\xEF\xBB\xBF", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n",
        "<rss version=\"2.0\"><channel><item><title>", "<feed xmlns=\"http://www.w3.org/2005/Atom\"><entry>" };
    const QByteArray contentType = kTypes[data[0] % 4];
    const QByteArray bytes = kStarts[(data[0] / 4) % 5] + fuzz::bytes(data + 1, size - 1);

    const FeedCharset charset = detectFeedCharset(bytes, contentType);
    FUZZ_CHECK(QStringDecoder(charset.name.constData()).isValid());
    FUZZ_CHECK(charset.bomSize <= bytes.size());

    const ParsedFeed feed = readFeed(bytes, contentType);
    for (const RssItem& item : feed.items) {
        FUZZ_CHECK(!item.title.isEmpty());
        FUZZ_CHECK(!item.title.contains(QLatin1Char('\n')));
    }
    const DelStr pairs;
    const RssLines lines = feedLines(feed);
    if (feed.format != FeedFormat::Unknown) {
        FUZZ_CHECK(Read_Rss_LB(lines, pairs).size() == feed.items.size());
        FUZZ_CHECK(rssItems(lines, pairs).size() == feed.items.size());
    } else {
        FUZZ_CHECK(lines.isEmpty());
    }

    RssLines today;
    rssLoadBytes(bytes, today);
    QString notice;
    const RssLines loaded = rssLoadFeed(bytes, contentType, &notice);
    if (lineReaderReads(bytes, contentType, today)) {
        FUZZ_CHECK(loaded == today);
        FUZZ_CHECK(notice.isEmpty());
    } else if (feed.format == FeedFormat::Unknown) {
        FUZZ_CHECK(loaded == today);
        FUZZ_CHECK(notice.isEmpty() == bytes.trimmed().isEmpty());
        FUZZ_CHECK(notice.isEmpty() || notice.startsWith(QStringLiteral("Формат ленты не распознан\n")));
    } else {
        FUZZ_CHECK(loaded == lines);
    }
    return 0;
}
