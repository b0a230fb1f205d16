#include "rss/feedreader.h"

#include "core/textfile.h"
#include "rss/feedcharset.h"
#include "rss/htmlentities.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamReader>

#include <functional>

namespace {

const QString kRss10 = QStringLiteral("http://purl.org/rss/1.0/");
const QString kRss090 = QStringLiteral("http://my.netscape.com/rdf/simple/0.9/");
const QString kRdf = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
const QString kAtom = QStringLiteral("http://www.w3.org/2005/Atom");
const QString kAtom03 = QStringLiteral("http://purl.org/atom/ns#");
const QString kDc = QStringLiteral("http://purl.org/dc/elements/1.1/");
const QString kContent = QStringLiteral("http://purl.org/rss/1.0/modules/content/");
const QString kXhtml = QStringLiteral("http://www.w3.org/1999/xhtml");
const QString kXml = QStringLiteral("http://www.w3.org/XML/1998/namespace");

// The plain RSS elements: without a namespace (0.9x, 2.0) or in RSS 1.0's or 0.90's.
bool rssNs(QStringView ns)
{
    return ns.isEmpty() || ns == kRss10 || ns == kRss090;
}

bool atomNs(QStringView ns)
{
    return ns == kAtom || ns == kAtom03 || ns.isEmpty();
}

// HTML text that the cleaning pairs leave as it is: the entities they
// rewrite become character references.
QString htmlEscape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&#38;");
            break;
        case '<':
            out += QLatin1String("&#60;");
            break;
        case '>':
            out += QLatin1String("&#62;");
            break;
        case '"':
            out += QLatin1String("&#34;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// HTML as the cleaning pairs leave it: "&amp;", "&lt;", "&gt;" and "&quot;"
// written as character references.
QString keepEntities(QString html)
{
    if (!html.contains(QLatin1Char('&')))
        return html;
    html.replace(QLatin1String("&amp;"), QLatin1String("&#38;"));
    html.replace(QLatin1String("&lt;"), QLatin1String("&#60;"));
    html.replace(QLatin1String("&gt;"), QLatin1String("&#62;"));
    html.replace(QLatin1String("&quot;"), QLatin1String("&#34;"));
    return html;
}

// The character an entity of htmlToText() stands for: the ones HTML text
// commonly holds and character references; 0 for any other name.
char32_t textEntity(QStringView name)
{
    if (name == QLatin1String("amp"))
        return U'&';
    if (name == QLatin1String("lt"))
        return U'<';
    if (name == QLatin1String("gt"))
        return U'>';
    if (name == QLatin1String("quot"))
        return U'"';
    if (name == QLatin1String("apos"))
        return U'\'';
    if (name == QLatin1String("nbsp"))
        return U' ';
    if (!name.startsWith(QLatin1Char('#')))
        return 0;
    bool ok = false;
    const uint code = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'))
        ? name.sliced(2).toUInt(&ok, 16)
        : name.sliced(1).toUInt(&ok, 10);
    return ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF) ? char32_t(code) : 0;
}

// The text of HTML: tags dropped, the common entities and character
// references read, white space made single spaces (as QString::simplified()
// makes it, in the same pass).
QString htmlToText(QStringView html)
{
    QString out(html.size(), Qt::Uninitialized); // no entity is shorter than its text
    QChar* const begin = out.data();
    QChar* o = begin;
    bool space = false; // white space since the last character written
    const auto put = [&](QChar c) {
        if (c.isSpace()) {
            space = true;
            return;
        }
        if (space && o != begin)
            *o++ = QLatin1Char(' ');
        space = false;
        *o++ = c;
    };
    const qsizetype n = html.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = html[i];
        if (c == QLatin1Char('<')) {
            const qsizetype gt = html.indexOf(QLatin1Char('>'), i);
            if (gt < 0)
                break;
            i = gt;
            space = true;
            continue;
        }
        if (c == QLatin1Char('&')) {
            // An entity name ends within ten characters of its "&".
            const qsizetype semi = html.sliced(i, qMin<qsizetype>(n - i, 11)).indexOf(QLatin1Char(';'));
            if (semi > 1) {
                const char32_t code = textEntity(html.sliced(i + 1, semi - 1));
                if (code != 0) {
                    if (QChar::requiresSurrogates(code)) {
                        put(QChar(QChar::highSurrogate(code)));
                        put(QChar(QChar::lowSurrogate(code)));
                    } else {
                        put(QChar(char16_t(code)));
                    }
                    i += semi;
                    continue;
                }
            }
        }
        put(c);
    }
    out.truncate(o - begin);
    return out;
}

bool voidElement(QStringView name)
{
    static const QLatin1String kVoid[]
        = { QLatin1String("br"), QLatin1String("img"), QLatin1String("hr"), QLatin1String("input"),
              QLatin1String("meta"), QLatin1String("link"), QLatin1String("area"), QLatin1String("base"),
              QLatin1String("col"), QLatin1String("embed"), QLatin1String("source"), QLatin1String("wbr") };
    for (QLatin1String v : kVoid)
        if (name == v)
            return true;
    return false;
}

// The markup inside the current element (XHTML content), written out again
// as HTML; the reader ends on the element's end.
QString innerMarkup(QXmlStreamReader& x)
{
    QString out;
    int depth = 0;
    while (!x.atEnd()) {
        switch (x.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            out += QLatin1Char('<');
            out += x.name();
            const QXmlStreamAttributes attrs = x.attributes();
            for (const QXmlStreamAttribute& a : attrs) {
                out += QLatin1Char(' ');
                out += a.name();
                out += QLatin1String("=\"") + htmlEscape(a.value()) + QLatin1Char('"');
            }
            out += QLatin1Char('>');
            break;
        }
        case QXmlStreamReader::EndElement:
            if (depth-- == 0)
                return out;
            if (!voidElement(x.name())) {
                out += QLatin1String("</");
                out += x.name();
                out += QLatin1Char('>');
            }
            break;
        case QXmlStreamReader::Characters:
            out += htmlEscape(x.text());
            break;
        case QXmlStreamReader::EntityReference:
            out += QLatin1Char('&');
            out += x.name();
            out += QLatin1Char(';');
            break;
        default:
            break;
        }
    }
    return out;
}

// The text of the current element, child elements' text included (an RSS
// description written as unescaped HTML).
// Counted here rather than by Qt's own reading, which nests a call per
// element and so runs out of stack on deeply nested markup.
QString elementText(QXmlStreamReader& x)
{
    QString out;
    qsizetype depth = 0;
    while (!x.atEnd()) {
        switch (x.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            if (depth-- == 0)
                return out;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (out.isEmpty())
                out = x.text().toString(); // most elements hold one run of text
            else
                out += x.text();
            break;
        default:
            break;
        }
    }
    return out;
}

// How an Atom text construct (title, subtitle, summary, content) is written.
enum class AtomType { Text, Html, Xhtml, Other };

AtomType atomType(const QXmlStreamAttributes& attrs)
{
    if (attrs.hasAttribute(QLatin1String("src")))
        return AtomType::Other; // content kept elsewhere
    const QStringView written = attrs.value(QLatin1String("type"));
    // The usual spellings, without a lower-case copy.
    if (written.isEmpty() || written == QLatin1String("text"))
        return AtomType::Text;
    if (written == QLatin1String("html"))
        return AtomType::Html;
    if (written == QLatin1String("xhtml"))
        return AtomType::Xhtml;
    const QString type = written.toString().toLower();
    if (type == QLatin1String("xhtml") || type == QLatin1String("application/xhtml+xml"))
        return AtomType::Xhtml;
    if (type == QLatin1String("html") || type == QLatin1String("text/html"))
        return AtomType::Html;
    if (type == QLatin1String("text") || type.startsWith(QLatin1String("text/")))
        return AtomType::Text;
    return AtomType::Other;
}

// An Atom text construct as HTML; empty for content kept elsewhere (src) or
// of another media type.
QString atomHtml(QXmlStreamReader& x)
{
    switch (atomType(x.attributes())) {
    case AtomType::Xhtml:
        return innerMarkup(x);
    case AtomType::Html:
        return keepEntities(elementText(x));
    case AtomType::Text: {
        QString html = htmlEscape(elementText(x).trimmed());
        html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
        return html;
    }
    case AtomType::Other:
        break;
    }
    x.skipCurrentElement();
    return QString();
}

// An Atom text construct as text: htmlToText(atomHtml(x)), without the steps
// whose work it undoes (entities written as references, text escaped).
QString atomText(QXmlStreamReader& x)
{
    switch (atomType(x.attributes())) {
    case AtomType::Xhtml:
        return htmlToText(innerMarkup(x));
    case AtomType::Html:
        return htmlToText(elementText(x));
    case AtomType::Text:
        return elementText(x).simplified();
    case AtomType::Other:
        break;
    }
    x.skipCurrentElement();
    return QString();
}

QString resolved(const QString& base, const QString& href)
{
    if (base.isEmpty() || href.isEmpty())
        return href;
    const QUrl url(href);
    if (!url.isRelative())
        return href;
    return QUrl(base).resolved(url).toString();
}

QString xmlBase(const QXmlStreamReader& x, const QString& outer)
{
    const QStringView base = x.attributes().value(kXml, QLatin1String("base"));
    return base.isEmpty() ? outer : resolved(outer, base.toString());
}

// An untitled item is listed under the start of its text, or its link.
void fillTitle(RssItem& item)
{
    if (!item.title.isEmpty())
        return;
    QString t = htmlToText(item.description);
    if (t.size() > 80)
        t = t.left(80) + QStringLiteral("...");
    if (t.isEmpty())
        t = item.link.simplified();
    item.title = t.isEmpty() ? QStringLiteral("(без заголовка)") : t;
}

// Feeds write HTML's named characters (&nbsp;, &mdash;) in their XML with no
// DTD declaring them: they are read as the characters HTML gives them, where
// the parser would stop at the first one.
class HtmlEntityResolver : public QXmlStreamEntityResolver
{
public:
    QString resolveUndeclaredEntity(const QString& name) override { return htmlEntityText(name); }
};

// Whether the parser, given the bytes as they are, reads them as the UTF-8
// the charset says, so that it can take them without a decoded copy. It
// picks a decoder itself from the first bytes and the declaration: these
// must name UTF-8 or nothing, nothing but ASCII may start the text (no mark,
// no UTF-16 or UTF-32 look), and the bytes must end on a whole character (a
// cut one would be dropped where the decoded copy ends in U+FFFD). It also
// stops at a byte that is no UTF-8, which the decoded copy reads as U+FFFD:
// the caller reads such a feed again (readFeedWith).
bool parserReadsUtf8(QByteArrayView text, QByteArrayView all, const FeedCharset& charset)
{
    if (charset.name != "UTF-8" || text.size() < 4)
        return false;
    const auto ascii = [](char c) { return uchar(c) - 1u < 0x7Fu; };
    if (!ascii(text[0]) || !ascii(text[1]) || uchar(text.back()) >= 0x80)
        return false;
    // A declaration past the first 512 bytes is not read by declaredEncoding().
    if (text.startsWith("<?xml") && text.first(qMin<qsizetype>(text.size(), 512)).indexOf("?>") < 0)
        return false;
    const QByteArray declared = declaredEncoding(all);
    return declared.isEmpty() || declared.compare("UTF-8", Qt::CaseInsensitive) == 0;
}

using ItemSink = std::function<void(RssItem&)>;

class Reader
{
public:
    // Each item read whole is handed to onItem, its title filled (fillTitle).
    Reader(QIODevice* device, ParsedFeed& feed, const ItemSink& onItem)
        : f(feed)
        , deliver(onItem)
        , x(device)
    {
        x.setEntityResolver(&entities);
    }
    Reader(const QString& text, ParsedFeed& feed, const ItemSink& onItem)
        : f(feed)
        , deliver(onItem)
        , x(text)
    {
        x.setEntityResolver(&entities);
    }

    void read()
    {
        if (x.readNextStartElement()) {
            f.rootName = x.qualifiedName().toString();
            const QStringView ns = x.namespaceUri();
            const QStringView name = x.name();
            if (name == QLatin1String("rss") && ns.isEmpty()) {
                f.format = FeedFormat::Rss;
                readRss();
            } else if (name == QLatin1String("RDF") && ns == kRdf) {
                f.format = FeedFormat::Rdf;
                readRdf();
            } else if (name == QLatin1String("feed") && atomNs(ns)) {
                f.format = FeedFormat::Atom;
                readAtomFeed();
            }
        }
        f.xmlError = x.hasError();
    }

private:
    void readRss()
    {
        while (x.readNextStartElement()) {
            if (x.name() == QLatin1String("channel"))
                readRssChannel();
            else if (x.name() == QLatin1String("item"))
                readRssItem(); // an item beside the channel, as some 0.9x feeds have it
            else
                x.skipCurrentElement();
        }
    }

    // The channel's own fields; its items (RSS 0.9x/2.0) are read in turn.
    bool channelField()
    {
        const QStringView ns = x.namespaceUri();
        const QStringView name = x.name();
        if (!rssNs(ns))
            return false;
        if (name == QLatin1String("title") && f.channel.title.isEmpty())
            f.channel.title = htmlToText(elementText(x));
        else if (name == QLatin1String("link") && f.channel.link.isEmpty())
            f.channel.link = elementText(x).trimmed();
        else if (name == QLatin1String("description") && f.channel.description.isEmpty())
            f.channel.description = htmlToText(elementText(x));
        else
            return false;
        return true;
    }

    void readRssChannel()
    {
        while (x.readNextStartElement()) {
            if (x.name() == QLatin1String("item") && rssNs(x.namespaceUri()))
                readRssItem();
            else if (!channelField())
                x.skipCurrentElement();
        }
    }

    void readRdf()
    {
        while (x.readNextStartElement()) {
            const QStringView name = x.name();
            if (!rssNs(x.namespaceUri()))
                x.skipCurrentElement();
            else if (name == QLatin1String("channel"))
                readRssChannel(); // its "items" list is skipped: the items follow it
            else if (name == QLatin1String("item"))
                readRssItem();
            else
                x.skipCurrentElement();
        }
    }

    void readRssItem()
    {
        RssItem item;
        QString description;
        QString fullText;
        QString dcDate;
        QString dcSubject;
        QString guid;
        const QString about = x.attributes().value(kRdf, QLatin1String("about")).toString();
        while (x.readNextStartElement()) {
            const QStringView ns = x.namespaceUri();
            const QStringView name = x.name();
            if (rssNs(ns) && name == QLatin1String("title") && item.title.isEmpty()) {
                item.title = htmlToText(elementText(x));
            } else if (rssNs(ns) && name == QLatin1String("link") && item.link.isEmpty()) {
                item.link = elementText(x).trimmed();
            } else if (rssNs(ns) && name == QLatin1String("description") && description.isEmpty()) {
                description = elementText(x);
            } else if (rssNs(ns) && name == QLatin1String("category") && item.category.isEmpty()) {
                item.category = elementText(x).simplified();
            } else if (rssNs(ns) && name == QLatin1String("pubDate") && item.pubDate.isEmpty()) {
                item.pubDate = elementText(x).simplified();
            } else if (rssNs(ns) && name == QLatin1String("guid") && guid.isEmpty()) {
                const bool permaLink
                    = x.attributes().value(QLatin1String("isPermaLink")).compare(QLatin1String("false")) != 0;
                const QString value = elementText(x).trimmed();
                if (permaLink)
                    guid = value;
            } else if (ns == kContent && name == QLatin1String("encoded") && fullText.isEmpty()) {
                fullText = elementText(x);
            } else if (ns == kDc && name == QLatin1String("date") && dcDate.isEmpty()) {
                dcDate = elementText(x).simplified();
            } else if (ns == kDc && name == QLatin1String("subject") && dcSubject.isEmpty()) {
                dcSubject = elementText(x).simplified();
            } else {
                x.skipCurrentElement();
            }
        }
        if (item.link.isEmpty())
            item.link = !guid.isEmpty() ? guid : about;
        if (item.pubDate.isEmpty())
            item.pubDate = dcDate;
        if (item.category.isEmpty())
            item.category = dcSubject;
        item.description = keepEntities(!fullText.trimmed().isEmpty() ? fullText : description).trimmed();
        if (!x.hasError()) // an item the file breaks off in is not listed
            add(item);
    }

    // The address of a link element when it is the alternate one.
    static QString alternateLink(const QXmlStreamReader& x, const QString& base)
    {
        const QXmlStreamAttributes attrs = x.attributes();
        const QStringView rel = attrs.value(QLatin1String("rel"));
        if (!rel.isEmpty() && rel != QLatin1String("alternate")
            && rel != QLatin1String("http://www.iana.org/assignments/relation/alternate"))
            return QString();
        return resolved(base, attrs.value(QLatin1String("href")).toString().trimmed());
    }

    void readAtomFeed()
    {
        const QString base = xmlBase(x, QString());
        while (x.readNextStartElement()) {
            const QStringView ns = x.namespaceUri();
            const QStringView name = x.name();
            if (!atomNs(ns)) {
                x.skipCurrentElement();
            } else if (name == QLatin1String("entry")) {
                readAtomEntry(base);
            } else if (name == QLatin1String("title") && f.channel.title.isEmpty()) {
                f.channel.title = atomText(x);
            } else if ((name == QLatin1String("subtitle") || name == QLatin1String("tagline"))
                && f.channel.description.isEmpty()) {
                f.channel.description = atomText(x);
            } else if (name == QLatin1String("link")) {
                const QString link = alternateLink(x, base);
                if (f.channel.link.isEmpty())
                    f.channel.link = link;
                x.skipCurrentElement();
            } else {
                x.skipCurrentElement();
            }
        }
    }

    void readAtomEntry(const QString& feedBase)
    {
        const QString base = xmlBase(x, feedBase);
        RssItem item;
        QString summary;
        QString content;
        QString published;
        QString updated;
        while (x.readNextStartElement()) {
            const QStringView ns = x.namespaceUri();
            const QStringView name = x.name();
            if (ns == kDc && name == QLatin1String("date") && updated.isEmpty()) {
                updated = elementText(x).simplified();
            } else if (!atomNs(ns)) {
                x.skipCurrentElement();
            } else if (name == QLatin1String("title") && item.title.isEmpty()) {
                item.title = atomText(x);
            } else if (name == QLatin1String("link")) {
                const QString link = alternateLink(x, base);
                if (item.link.isEmpty())
                    item.link = link;
                x.skipCurrentElement();
            } else if (name == QLatin1String("summary") && summary.isEmpty()) {
                summary = atomHtml(x);
            } else if (name == QLatin1String("content") && content.isEmpty()) {
                content = atomHtml(x);
            } else if ((name == QLatin1String("published") || name == QLatin1String("issued")) && published.isEmpty()) {
                published = elementText(x).simplified();
            } else if ((name == QLatin1String("updated") || name == QLatin1String("modified")) && updated.isEmpty()) {
                updated = elementText(x).simplified();
            } else if (name == QLatin1String("category") && item.category.isEmpty()) {
                const QXmlStreamAttributes attrs = x.attributes();
                const QStringView label = attrs.value(QLatin1String("label"));
                item.category = (label.isEmpty() ? attrs.value(QLatin1String("term")) : label).toString().simplified();
                x.skipCurrentElement();
            } else {
                x.skipCurrentElement();
            }
        }
        item.pubDate = published.isEmpty() ? updated : published;
        item.description = (content.trimmed().isEmpty() ? summary : content).trimmed();
        if (!x.hasError())
            add(item);
    }

    void add(RssItem& item)
    {
        fillTitle(item);
        deliver(item);
    }

    ParsedFeed& f;
    const ItemSink& deliver;
    HtmlEntityResolver entities;
    QXmlStreamReader x;
};

// Reads the feed: format, channel, root name and error into feed, each item
// to onItem. restart clears what onItem has made when the feed has to be
// read again.
void readFeedWith(QByteArrayView bytes, QByteArrayView contentType, ParsedFeed& feed, const ItemSink& onItem,
    const std::function<void()>& restart)
{
    const FeedCharset charset = detectFeedCharset(bytes, contentType);
    const QByteArrayView text = bytes.sliced(qMin(charset.bomSize, bytes.size()));
    if (parserReadsUtf8(text, bytes, charset)) {
        // The caller's bytes, read in small pieces: no copy of the whole feed.
        QBuffer buffer;
        buffer.setData(QByteArray::fromRawData(text.data(), text.size()));
        buffer.open(QIODevice::ReadOnly);
        Reader(&buffer, feed, onItem).read();
        if (!feed.xmlError || text.isValidUtf8())
            return;
        feed = ParsedFeed();
        restart();
    }
    Reader(decodeFeed(bytes, charset), feed, onItem).read();
}

// A value line that reads as one of the tags the walks look for would end
// the value early: a space after it keeps it a value.
QByteArray valueLine(const QString& value)
{
    QByteArray line = text1251::encode(value);
    if (line.startsWith('<') && line.endsWith('>')) {
        static const QByteArray kTags[] = { "<item>", "</item>", "<image>", "<title>", "</title>", "<link>", "</link>",
            "<description>", "</description>", "<category>", "</category>", "<pubDate>", "</pubDate>", "</rss>" };
        for (const QByteArray& t : kTags)
            if (line == t) {
                line += ' ';
                break;
            }
    }
    return line;
}

// A tag line of the buffer, shared by every line that holds it (a feed of
// thousands of items makes no copy of it).
struct TagLines
{
    QByteArray open;
    QByteArray close;
};

const TagLines& tagLines(int field)
{
    static const TagLines kTags[] = { { QByteArrayLiteral("<title>"), QByteArrayLiteral("</title>") },
        { QByteArrayLiteral("<link>"), QByteArrayLiteral("</link>") },
        { QByteArrayLiteral("<description>"), QByteArrayLiteral("</description>") },
        { QByteArrayLiteral("<category>"), QByteArrayLiteral("</category>") },
        { QByteArrayLiteral("<pubDate>"), QByteArrayLiteral("</pubDate>") } };
    return kTags[field];
}

enum Field { kTitle, kLink, kDescription, kCategory, kPubDate };

void appendValue(RssLines& lines, Field field, const QString& value)
{
    const TagLines& tag = tagLines(field);
    lines.append(tag.open);
    if (!value.isEmpty())
        lines.append(valueLine(value));
    lines.append(tag.close);
}

// The most lines appendChannelLines() makes.
constexpr qsizetype kChannelLines = 9;

void appendChannelLines(RssLines& lines, const FeedChannel& channel)
{
    appendValue(lines, kTitle, channel.title);
    appendValue(lines, kLink, channel.link);
    appendValue(lines, kDescription, channel.description);
}

void appendItemLines(RssLines& lines, const RssItem& item)
{
    lines.append(QByteArrayLiteral("<item>"));
    appendValue(lines, kTitle, item.title);
    appendValue(lines, kLink, item.link);
    appendValue(lines, kCategory, item.category);
    appendValue(lines, kPubDate, item.pubDate);
    appendValue(lines, kDescription, item.description);
    lines.append(QByteArrayLiteral("</item>"));
}

// The line buffer of a feed read from its bytes, each item's lines made as
// soon as the item is read (the items are not kept); format and channel are
// set in feed.
RssLines readFeedLines(QByteArrayView bytes, QByteArrayView contentType, ParsedFeed& feed)
{
    // The channel's fields may come after the items: slots for its lines
    // are kept in front.
    RssLines lines(kChannelLines);
    readFeedWith(
        bytes, contentType, feed, [&lines](RssItem& item) { appendItemLines(lines, item); },
        [&lines] { lines = RssLines(kChannelLines); });
    if (feed.format == FeedFormat::Unknown)
        return RssLines();
    RssLines channel;
    appendChannelLines(channel, feed.channel);
    const qsizetype unused = kChannelLines - channel.size();
    for (qsizetype i = 0; i < channel.size(); ++i)
        lines[unused + i] = std::move(channel[i]);
    lines.remove(0, unused);
    lines.append(QByteArrayLiteral("</rss>"));
    return lines;
}

// The line codec of the line reader for the encoding text of a declaration.
QByteArray lineReaderCharsetKey(QByteArrayView encoding)
{
    if (encoding == "UTF-8" || encoding == "utf-8")
        return "utf8";
    if (encoding == "koi8-r")
        return "koi8r";
    return "windows1251"; // the bytes as they are
}

bool plainAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

} // namespace

ParsedFeed readFeed(QByteArrayView bytes, QByteArrayView contentType)
{
    ParsedFeed feed;
    readFeedWith(
        bytes, contentType, feed, [&feed](RssItem& item) { feed.items.append(std::move(item)); }, [] {});
    return feed;
}

QString feedFormatNotice(const ParsedFeed& feed, QByteArrayView bytes)
{
    if (feed.format != FeedFormat::Unknown || bytes.trimmed().isEmpty())
        return QString();
    const QString first = feed.rootName.isEmpty() ? QStringLiteral("первый элемент не найден")
                                                  : QStringLiteral("первый элемент <%1>").arg(feed.rootName);
    return QStringLiteral("Формат ленты не распознан\n") + first;
}

RssLines feedLines(const ParsedFeed& feed)
{
    RssLines lines;
    if (feed.format == FeedFormat::Unknown)
        return lines;
    lines.reserve(kChannelLines + feed.items.size() * 17 + 1);
    appendChannelLines(lines, feed.channel);
    for (const RssItem& item : feed.items)
        appendItemLines(lines, item);
    lines.append(QByteArrayLiteral("</rss>"));
    return lines;
}

bool lineReaderReads(QByteArrayView bytes, QByteArrayView contentType, const RssLines& lines)
{
    bool inItem = false;
    bool listed = false;
    for (const QByteArray& l : lines) {
        if (l == "</rss>")
            break;
        if (l == "<item>")
            inItem = true;
        else if (inItem && l == "<title>") {
            listed = true;
            break;
        }
    }
    if (!listed)
        return false;
    const FeedCharset charset = detectFeedCharset(bytes, contentType);
    const QByteArray key = charsetKey(charset.name);
    if (key.startsWith("utf16") || key.startsWith("utf32"))
        return false;
    QByteArrayView first = bytes;
    if (first.startsWith("\xEF\xBB\xBF"))
        first = first.sliced(3);
    const qsizetype lf = first.indexOf('\n');
    if (lf >= 0)
        first = first.first(lf);
    while (!first.isEmpty() && first.front() == ' ')
        first = first.sliced(1);
    if (first.endsWith('\r'))
        first.chop(1);
    const QByteArray lineKey = lineReaderCharsetKey(Rss_Header(first).encoding);
    if (key == lineKey || (key == "cp1251" && lineKey == "windows1251"))
        return true;
    return plainAscii(bytes);
}

RssLines rssLoadFeed(QByteArrayView bytes, QByteArrayView contentType, QString* notice)
{
    RssLines lines;
    // A file without an "<item>" line has nothing the line reader lists: it is
    // not cut into lines first (an Atom feed), unless the XML reader finds no feed.
    const bool mayList = bytes.indexOf("<item>") >= 0;
    if (mayList) {
        rssLoadBytes(bytes, lines);
        if (lineReaderReads(bytes, contentType, lines))
            return lines;
    }
    ParsedFeed feed;
    RssLines read = readFeedLines(bytes, contentType, feed);
    if (feed.format == FeedFormat::Unknown) {
        if (notice)
            *notice = feedFormatNotice(feed, bytes);
        if (!mayList)
            rssLoadBytes(bytes, lines); // the channel's title the line reader finds
        return lines;
    }
    return read;
}

QString rssContentTypePath(const QString& cachePath)
{
    const QFileInfo info(cachePath);
    return info.dir().filePath(QStringLiteral("content-type/") + info.fileName());
}

bool rssStoreContentType(const QString& cachePath, QByteArrayView contentType)
{
    const QString path = rssContentTypePath(cachePath);
    if (contentTypeCharset(contentType).isEmpty()) {
        if (isRegularFile(path))
            return QFile::remove(path);
        return true;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    return saveTextFile(path, contentType.first(qMin<qsizetype>(contentType.size(), 1024)).toByteArray());
}

void rssMoveContentType(const QString& fromPath, const QString& toPath)
{
    const QString from = rssContentTypePath(fromPath);
    const QString to = rssContentTypePath(toPath);
    if (isRegularFile(to))
        QFile::remove(to);
    if (isRegularFile(from))
        QFile::rename(from, to);
}

bool rssLoadFeedFile(const QString& path, RssLines& lines, QString* notice)
{
    FileBytes file;
    if (!file.load(path))
        return false;
    QByteArray contentType;
    const QString typePath = rssContentTypePath(path);
    if (isRegularFile(typePath) && !readFileBytes(typePath, &contentType))
        contentType.clear();
    lines = rssLoadFeed(file.bytes(), contentType.left(1024).trimmed(), notice);
    return true;
}
