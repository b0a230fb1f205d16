/*
 * Turns a feed file into a flat list of tokens and reads channel and item fields out of it.
 * rssLoadBytes requires an XML declaration with a version on the first line, then converts every
 * line (the declaration included) to Windows-1251 and splits it into tags and the text between
 * them. Read_Rss_Last, Read_Rss_LB, Read_Rss_LBN and rssItems walk that list with Walk, matching
 * whole tokens such as "<title>" exactly. DelStr applies configured byte replacements to titles
 * and descriptions. The page helpers wrap a description in HTML that links the program's
 * stylesheet, and rssDescriptionCut picks where to shorten one.
 */
#include "rss/rssreader.h"

#include "core/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>
#include <iconv.h>

namespace {

// Tokens are compared whole, so a tag carrying attributes, such as an item tag with an rdf:about,
// is not recognised.
const QByteArray kItem = QByteArrayLiteral("<item>");
const QByteArray kItemEnd = QByteArrayLiteral("</item>");
const QByteArray kImage = QByteArrayLiteral("<image>");
const QByteArray kTitle = QByteArrayLiteral("<title>");
const QByteArray kLink = QByteArrayLiteral("<link>");
const QByteArray kDescription = QByteArrayLiteral("<description>");
const QByteArray kCategory = QByteArrayLiteral("<category>");
const QByteArray kPubDate = QByteArrayLiteral("<pubDate>");
const QByteArray kRssEnd = QByteArrayLiteral("</rss>");

// The lines that end each value.
const QByteArray kTitleEnds[] = { QByteArrayLiteral("</title>"), kLink, kDescription };
// Each list begins with the field's closing tag. The other opening tags in it end the value too,
// so a field left unclosed stops at the next field instead of swallowing it.
const QByteArray kLinkEnds[] = { QByteArrayLiteral("</link>"), kTitle, kDescription };
const QByteArray kDescriptionEnds[] = { QByteArrayLiteral("</description>"), kLink, kTitle };
const QByteArray kCategoryEnds[] = { QByteArrayLiteral("</category>"), kPubDate, kTitle, kDescription };
const QByteArray kPubDateEnds[] = { QByteArrayLiteral("</pubDate>"), kTitle, kDescription };

template <size_t N> bool isOneOf(const QByteArray& line, const QByteArray (&ends)[N])
{
    for (const QByteArray& e : ends)
        if (line == e)
            return true;
    return false;
}

// A walk over the line buffer: `next` is the index of the next line to take,
// `current` the line taken last; lines from `end` on do not exist.
struct Walk
{
    const RssLines& lines;
    qsizetype next;
    qsizetype end;
    QByteArray current;
    // The buffer's last line never joins a value; a walk stopped short of the
    // buffer's end takes values up to its end.
    qsizetype valueEnd() const { return end == lines.size() ? end - 1 : end; }

    bool linesRemain() const { return next < end; }
    void take() { current = lines.at(next++); }

    // The value after an opening tag: the following lines up to, not
    // including, the first end line; the last line never joins the value.
    // The line that ended the value becomes the current line.
    template <size_t N> QByteArray collect(const QByteArray (&ends)[N], bool spaced)
    {
        // Example: tokens "<title>", "Hello", "</title>" with current "<title>" collect "Hello",
        // and current becomes "</title>". With spaced set, each token is followed by a space,
        // which keeps words apart in descriptions split across source lines. If the walk runs out
        // before an end line, current stays the opening tag.
        QByteArray value;
        while (next < valueEnd() && !isOneOf(lines.at(next), ends)) {
            value += lines.at(next++);
            if (spaced)
                value += ' ';
        }
        if (next < end)
            take();
        return value;
    }
};

// The bytes converted by the system's iconv; empty when it cannot.
QByteArray iconvKoi8rTo1251(QByteArray in)
{
    // Both code pages are single-byte, so the output buffer is as long as the input. Any failure,
    // leftover input or unfilled output yields an empty result.
    iconv_t cd = iconv_open("WINDOWS-1251", "KOI8-R");
    if (cd == iconv_t(-1))
        return QByteArray();
    QByteArray out(in.size(), '\0');
    char* src = in.data();
    size_t srcLeft = size_t(in.size());
    char* dst = out.data();
    size_t dstLeft = size_t(out.size());
    const size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    return done == size_t(-1) || srcLeft != 0 || dstLeft != 0 ? QByteArray() : out;
}

QString text(const QByteArray& bytes)
{
    return text1251::decode(bytes);
}

// The item part of `Read_Rss_Last`: from the walk's position up to "</item>".
void readItem(Walk& w, const DelStr& pairs, RssView& view)
{
    // The checks run one after another on current, without else. A value ended by a tag tested
    // further down, such as a title ended by "<link>", is read in the same pass. An empty link
    // keeps the link found before it. Only the title and the description go through the pairs.
    while (w.current != kItemEnd && w.linesRemain()) {
        w.take();
        if (w.current == kTitle)
            view.itemTitle = text(pairs.clean(w.collect(kTitleEnds, false)));
        if (w.current == kLink) {
            const QByteArray link = w.collect(kLinkEnds, false);
            if (!link.isEmpty())
                view.itemLink = text(link);
        }
        if (w.current == kCategory)
            view.category = text(w.collect(kCategoryEnds, false));
        if (w.current == kPubDate)
            view.pubDate = text(w.collect(kPubDateEnds, false));
        if (w.current == kDescription)
            view.description = text(pairs.clean(w.collect(kDescriptionEnds, true)));
    }
}

QByteArray pageHead(const QString& programDir)
{
    // The trailing separator lets "rssstyle.css" be appended directly; the path is written in the
    // code page.
    QString dir = QDir::toNativeSeparators(programDir);
    if (!dir.endsWith(QDir::separator()))
        dir += QDir::separator();
    return QByteArrayLiteral("<html><head><link href=\"") + text1251::encode(dir)
        + QByteArrayLiteral("rssstyle.css\" rel=\"stylesheet\" type=\"text/css\"></head>");
}

} // namespace

RssHeaderInfo Rss_Header(QByteArrayView line)
{
    RssHeaderInfo h;
    if (line.size() <= 10 || !line.startsWith("<?xml"))
        return h;
    QByteArray pending;
    // The scan starts after "<?xml " and splits name=value pairs at spaces or '?'. Example:
    // `version="1.0"` has '=' at 7 and size 13, and mid(9, 3) gives "1.0" without the quotes. A
    // line of 10 bytes or less, or one without a version, yields an empty version, and
    // rssLoadBytes then loads nothing.
    for (qsizetype i = 6; i < line.size(); ++i) {
        const char c = line[i];
        if (c != ' ' && c != '?') {
            pending += c;
            continue;
        }
        const qsizetype eq = pending.indexOf('=');
        if (eq < 0 || eq + 1 >= pending.size())
            continue;
        const QByteArray name = pending.left(eq);
        const QByteArray value = pending.mid(eq + 2, pending.size() - eq - 3); // without the quotes
        if (name == "version") {
            h.version = value;
            pending.clear();
        } else if (name == "encoding") {
            h.encoding = value;
            pending.clear();
        }
    }
    return h;
}

const QByteArray& koi8rTable()
{
    // Built once on first use. Every byte starts as itself. The bytes 0xC0 to 0xFF and four others
    // are mapped through Qt's codecs, or through iconv when those fail. The mapping is taken only
    // when exactly one byte comes out per byte in; otherwise those bytes stay unmapped. The fixed
    // pairs are written last and override both conversions.
    static const QByteArray table = [] {
        QByteArray t(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            t[b] = char(b);
        // The letters, "ё"/"Ё", the degree sign and the middle dot, as the two
        // code pages have them.
        QByteArray from;
        for (int b = 0xC0; b <= 0xFF; ++b)
            from += char(b);
        from += '\xA3';
        from += '\xB3';
        from += '\x9C';
        from += '\x9E';
        QStringDecoder koi("KOI8-R");
        QStringEncoder cp1251("windows-1251");
        QByteArray to;
        if (koi.isValid() && cp1251.isValid()) {
            to = cp1251.encode(koi.decode(from));
            if (koi.hasError() || cp1251.hasError())
                to.clear();
        }
        if (to.size() != from.size())
            to = iconvKoi8rTo1251(from); // Qt built without the codec
        if (to.size() == from.size())
            for (qsizetype i = 0; i < from.size(); ++i)
                t[uchar(from[i])] = to[i];
        const uchar extras[][2] = { { 0x9A, 0xDA }, { 0xA4, 0xBA }, { 0xA7, 0xBF }, { 0xB0, 0x9C }, { 0xB4, 0xAA },
            { 0xB7, 0xAF }, { 0xBF, 0xB9 } };
        for (const auto& e : extras)
            t[e[0]] = char(e[1]);
        return t;
    }();
    return table;
}

QByteArray rssConvertLine(QByteArrayView line, QByteArrayView encoding)
{
    // The encoding name is matched exactly: only "UTF-8", "utf-8" and "koi8-r" are converted, and
    // any other spelling passes through unchanged. Invalid UTF-8 gives an empty line, which the
    // tokenizer drops.
    if (encoding == "UTF-8" || encoding == "utf-8") {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString decoded = utf8.decode(line);
        if (utf8.hasError())
            return QByteArray();
        return text1251::encode(decoded);
    }
    if (encoding == "koi8-r") {
        const QByteArray& table = koi8rTable();
        QByteArray out(line.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < line.size(); ++i)
            out[i] = table[uchar(line[i])];
        return out;
    }
    return line.toByteArray();
}

void rssTokenizeLine(QByteArrayView line, RssLines& lines)
{
    // After the leading spaces are removed, a line of 2 bytes or less adds nothing. Example:
    // "<title>Hi</title>" gives "<title>", "Hi", "</title>". A tag runs to its first '>', or to
    // the line's end when unclosed, and the text between tags, spaces included, is a token of its
    // own.
    qsizetype i = 0;
    while (i < line.size() && line[i] == ' ')
        ++i;
    line = line.sliced(i);
    if (line.size() <= 2)
        return;
    const char* p = line.data();
    const char* const end = p + line.size();
    while (p < end) {
        if (*p != '<') {
            const char* lt = static_cast<const char*>(std::memchr(p, '<', end - p));
            const char* stop = lt ? lt : end;
            lines.append(QByteArray(p, stop - p));
            p = stop;
        } else if (p + 1 == end) {
            break; // a "<" that ends the line
        } else {
            const char* gt = static_cast<const char*>(std::memchr(p, '>', end - p));
            const char* stop = gt ? gt + 1 : end;
            lines.append(QByteArray(p, stop - p));
            p = stop;
        }
    }
}

void rssLoadBytes(QByteArrayView bytes, RssLines& lines)
{
    // Tokens are appended to `lines`, which is not cleared first. Lines split at LF, and a
    // trailing CR is chopped.
    if (bytes.isEmpty())
        return;
    // A byte-order mark before the declaration is no part of the first line.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    auto nextLine = [&](const char*& at) {
        const char* lf = static_cast<const char*>(std::memchr(at, '\n', end - at));
        const char* stop = lf ? lf : end;
        QByteArrayView line(at, stop - at);
        if (line.endsWith('\r'))
            line.chop(1);
        at = lf ? lf + 1 : end;
        return line;
    };
    const char* q = p;
    QByteArrayView first = nextLine(q);
    while (!first.isEmpty() && first.front() == ' ')
        first = first.sliced(1);
    const RssHeaderInfo h = Rss_Header(first);
    if (h.version.isEmpty())
        return;
    // p was not advanced by the header check, so the declaration line is tokenized as well.
    while (p < end) {
        const QByteArrayView line = nextLine(p);
        rssTokenizeLine(rssConvertLine(line, h.encoding), lines);
    }
}

// False only when the file cannot be read. A file without a declaration returns true with no lines
// added.
bool Rss_LoadLines(const QString& path, RssLines& lines)
{
    FileBytes file;
    if (!file.load(path))
        return false;
    rssLoadBytes(file.bytes(), lines);
    return true;
}

QByteArray Rss_Replace(const QByteArray& text, QByteArrayView search, QByteArrayView replacement)
{
    // Matches are replaced left to right without overlap, and a replacement is not searched again.
    // Example: "a&amp;b" with "&amp;" → "" gives "ab".
    if (text.size() < search.size() || text.size() < 2 || search.isEmpty())
        return text;
    qsizetype at = text.indexOf(search);
    if (at < 0)
        return text; // shared, not copied: most lines hold none of the pairs
    QByteArray out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (at >= 0) {
        out.append(text.constData() + i, at - i);
        out.append(replacement);
        i = at + search.size();
        at = i < text.size() ? text.indexOf(search, i) : -1;
    }
    out.append(text.constData() + i, text.size() - i);
    return out;
}

DelStr::DelStr()
    : m_lines(builtInLines())
{
}

DelStr::DelStr(const QList<QByteArray>& lines)
    : m_lines(lines)
{
}

QList<QByteArray> DelStr::builtInLines()
{
    // The list holds search and replacement pairs, applied in order, each on the previous result.
    return { "<![CDATA[", "", "]]>", "", "&lt;", "<", "&gt;", ">", "&quot;", "", "quot;", "", "&amp;", "" };
}

DelStr DelStr::fromDataDir(const QString& dataDir)
{
    // A missing or unreadable file falls back to the built-in pairs. A readable empty file gives
    // no pairs, so clean changes nothing.
    const QString path = resolveProgramPath(dataDir, QStringLiteral("saves/delstr.ini"));
    QByteArray bytes;
    if (!QFileInfo::exists(path) || !readFileBytes(path, &bytes))
        return DelStr();
    QList<QByteArray> lines;
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype lf = bytes.indexOf('\n', at);
        const qsizetype stop = lf < 0 ? bytes.size() : lf;
        QByteArray line = bytes.mid(at, stop - at);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(line);
        // Stepping past the LF means a file ending in a line break yields no trailing empty line.
        at = stop + 1;
    }
    return DelStr(lines);
}

QByteArray DelStr::clean(const QByteArray& text) const
{
    QByteArray out = text;
    // A search line left without a partner at the end of an odd-length list is ignored.
    for (qsizetype i = 0; i + 1 < m_lines.size(); i += 2)
        out = Rss_Replace(out, m_lines.at(i), m_lines.at(i + 1));
    return out;
}

void Read_Rss_Last(const RssLines& lines, qsizetype start, const DelStr& pairs, RssView& view)
{
    // Fields of `view` that the walk does not reach keep their earlier values. With fewer than 2
    // tokens nothing is read.
    if (lines.size() < 2)
        return;
    Walk w { lines, start, lines.size(), QByteArray() };
    // Only a walk from the start reads the channel's fields, stopping at the first "<item>" or
    // "<image>"; readItem then reads on from there up to "</item>".
    if (start == 0) {
        while (w.current != kItem && w.current != kImage && w.linesRemain()) {
            w.take();
            if (w.current == kTitle)
                view.channelTitle = text(w.collect(kTitleEnds, false));
            if (w.current == kLink)
                view.channelLink = text(w.collect(kLinkEnds, false));
            if (w.current == kDescription)
                view.channelDescription = text(w.collect(kDescriptionEnds, true));
        }
    }
    readItem(w, pairs, view);
}

QStringList Read_Rss_LB(const RssLines& lines, const DelStr& pairs)
{
    QStringList entries;
    int counter = 1;
    bool inItem = false;
    // Entries are numbered from 1, one for each title that follows an "<item>", so titles of the
    // channel or image are not listed. Example: "1 - First", "2 - Second". The walk stops at
    // "</rss>".
    Walk w { lines, 0, lines.size(), QByteArray() };
    while (w.linesRemain()) {
        w.take();
        if (w.current == kRssEnd)
            break;
        if (w.current == kItem)
            inItem = true;
        if (w.current == kTitle && inItem) {
            const QByteArray title = pairs.clean(w.collect(kTitleEnds, false));
            entries.append(QString::number(counter++) + QStringLiteral(" - ") + text(title));
            inItem = false;
            // The line that ended the title is looked at as the walk goes on.
            if (w.current == kRssEnd)
                break;
            if (w.current == kItem)
                inItem = true;
        }
    }
    return entries;
}

bool Read_Rss_LBN(const RssLines& lines, const QString& entry, const DelStr& pairs, RssView& view)
{
    const qsizetype space = entry.indexOf(QLatin1Char(' '));
    bool ok = false;
    // The number before the first space selects the item. Example: "2 - Second" finds the second
    // "<item>" and reads from the token after it. True only when n is positive and that item
    // exists.
    const int n = entry.left(space < 0 ? entry.size() : space).toInt(&ok);
    if (!ok)
        return false;
    int seen = 0;
    qsizetype i = 0;
    for (; i < lines.size(); ++i) {
        if (lines.at(i) == kRssEnd)
            break;
        if (lines.at(i) == kItem && ++seen == n) {
            ++i;
            break;
        }
    }
    if (i > 0)
        Read_Rss_Last(lines, i, pairs, view);
    return n > 0 && seen == n;
}

QList<RssItem> rssItems(const RssLines& lines, const DelStr& pairs)
{
    // Starts are collected only before "</rss>".
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i) == kRssEnd)
            break;
        if (lines.at(i) == kItem)
            starts.append(i);
    }
    QList<RssItem> items;
    items.reserve(starts.size());
    for (qsizetype k = 0; k < starts.size(); ++k) {
        // Each item is read up to the next one, so that a feed without
        // closing tags costs one walk, not one walk per item.
        const qsizetype end = k + 1 < starts.size() ? starts.at(k + 1) : lines.size();
        // A walk ending before the buffer's end lets valueEnd take values up to the next "<item>";
        // only the last item's walk excludes the buffer's final token.
        Walk w { lines, starts.at(k) + 1, end, QByteArray() };
        RssView view;
        readItem(w, pairs, view);
        items.append({ view.itemTitle, view.itemLink, view.category, view.pubDate, view.description });
    }
    return items;
}

QByteArray rssEmptyPage(const QString& programDir)
{
    return pageHead(programDir) + QByteArrayLiteral("<body></body></html>");
}

QByteArray rssDescriptionPage(const QString& programDir, const QString& description)
{
    // The description goes in as markup, encoded to the code page, not escaped.
    return pageHead(programDir) + QByteArrayLiteral("\r\n<body>") + text1251::encode(description)
        + QByteArrayLiteral("</body></html>");
}

qsizetype rssDescriptionCut(const QString& description, qsizetype limit)
{
    // Example: limit 10 on "abcdefgh<b>xyz" returns 8, because the '<' at 8 lies past half (5), so
    // the tag is not split. With no '<' and no space past half, "abcdefg&amp;xyz" cuts at 10,
    // inside "&amp;". The characters after the '&' at 7 are all letters, so the cut moves back to
    // 7.
    limit = qMax<qsizetype>(limit, 1);
    if (description.size() <= limit)
        return description.size();
    const qsizetype half = limit / 2;
    const qsizetype tag = description.lastIndexOf(QLatin1Char('<'), limit);
    if (tag > half)
        return tag;
    for (qsizetype i = limit; i > half; --i)
        if (description.at(i).isSpace())
            return i;
    qsizetype cut = limit;
    // description.at(limit) exists because the size exceeds limit. Stepping back off a low
    // surrogate keeps a surrogate pair whole.
    if (description.at(cut).isLowSurrogate())
        --cut;
    // A reference is at most a few dozen characters ("&CounterClockwiseContourIntegral;").
    constexpr qsizetype kLongestReference = 40;
    const qsizetype amp = description.lastIndexOf(QLatin1Char('&'), cut - 1);
    if (amp > 0 && cut - amp <= kLongestReference) {
        bool open = true;
        for (qsizetype i = amp + 1; i < cut && open; ++i)
            open = description.at(i).isLetterOrNumber() || description.at(i) == QLatin1Char('#');
        if (open)
            cut = amp;
    }
    return cut;
}
