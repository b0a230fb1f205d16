/*
 * Turns cached feeds into search lines and keeps them per file. A small scanner reduces
 * description HTML to plain text, rssSearchLines pairs it with each item's title, and
 * RssSearchCache stores those lines under one mutex. Entries are keyed by path and checked against
 * file stamps and the cleaning pairs, and a pool thread reads unread files ahead. rssSearchChunks
 * gives one chunk per distinct cache file, loading through that cache. RssTreeChannels gives the
 * tree's channel addresses, read again when the tree file's stamp changes.
 */
#include "rss/rsssearch.h"

#include "rss/feedreader.h"
#include "rss/htmlentities.h"
#include "rss/rssdefaulttree.h"
#include "rss/rssdownload.h"
#include "rss/rsssession.h"

#include <QMutexLocker>
#include <QThreadPool>
#include <utility>

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// The tag's name (letters and digits after "<" or "</"), lower case.
QString tagName(QStringView html, qsizetype lt)
{
    qsizetype i = lt + 1;
    if (i < html.size() && html[i] == QLatin1Char('/'))
        ++i;
    const qsizetype from = i;
    while (i < html.size() && (isAsciiLetter(html[i]) || html[i].isDigit()))
        ++i;
    return html.mid(from, i - from).toString().toLower();
}

// Tags that end a line or a cell where they stand: the words on either side
// are apart.
bool breaksWords(const QString& name)
{
    static const QSet<QString> kBreaking { "br", "p", "div", "li", "ul", "ol", "dl", "dt", "dd", "tr", "td", "th",
        "table", "h1", "h2", "h3", "h4", "h5", "h6", "hr", "blockquote", "pre", "img", "section", "article" };
    return kBreaking.contains(name);
}

// The character a reference at `amp` stands for, and the index after it;
// nothing when no reference is there.
std::optional<std::pair<QString, qsizetype>> readReference(QStringView html, qsizetype amp)
{
    constexpr qsizetype kLongest = 10;
    const qsizetype semi = html.mid(amp + 1, kLongest + 1).indexOf(QLatin1Char(';'));
    if (semi <= 0)
        return std::nullopt;
    const QStringView name = html.mid(amp + 1, semi);
    const qsizetype after = amp + 1 + semi + 1;
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const bool hex = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
        const uint code = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
        if (!ok)
            return std::nullopt;
        // A code no character has stands for nothing.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::pair { QString(), after };
        const char32_t c = code;
        return std::pair { QString::fromUcs4(&c, 1), after };
    }
    const QString text = htmlEntityText(name);
    if (text.isNull())
        return std::nullopt;
    return std::pair { text, after };
}

} // namespace

// Blanks are collapsed lazily: whitespace only sets the pending flag, and one space is written
// before the next visible character, never into an empty result, so none lands at either end.
// Example: "a<b>x</b> <br>b" gives "ax b", as "b" is no breaking tag.
QString rssPlainText(QStringView html)
{
    QString out;
    out.reserve(html.size());
    bool blank = true; // a blank is pending (none at the start)
    auto append = [&](QStringView text) {
        for (const QChar c : text) {
            if (c.isSpace()) {
                blank = true;
                continue;
            }
            if (blank && !out.isEmpty())
                out += QLatin1Char(' ');
            blank = false;
            out += c;
        }
    };
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        // A "<" that is last in the text, or is followed by anything but a letter, "/", "!" or
        // "?", falls through and is kept, as in "a < b".
        if (c == QLatin1Char('<') && i + 1 < html.size()) {
            const QChar next = html[i + 1];
            // Tested before the tag rule so that a ">" inside the comment does not end it; an
            // unclosed comment drops the rest.
            if (html.mid(i, 4) == QLatin1String("<!--")) {
                const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
                i = end < 0 ? html.size() : end + 3;
                continue;
            }
            if (isAsciiLetter(next) || next == QLatin1Char('/') || next == QLatin1Char('!')
                || next == QLatin1Char('?')) {
                const QString name = tagName(html, i);
                const qsizetype gt = html.indexOf(QLatin1Char('>'), i + 1);
                i = gt < 0 ? html.size() : gt + 1;
                if (breaksWords(name))
                    blank = true;
                // Only an opening tag starts the skip. The end tag is matched case-insensitively,
                // and without one the rest of the fragment is dropped.
                if (next != QLatin1Char('/') && (name == QLatin1String("script") || name == QLatin1String("style"))) {
                    // What they hold is no text: up to their end tag.
                    const qsizetype close = html.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
                    const qsizetype closeGt = close < 0 ? -1 : html.indexOf(QLatin1Char('>'), close);
                    i = closeGt < 0 ? html.size() : closeGt + 1;
                    blank = true;
                }
                continue;
            }
        }
        if (c == QLatin1Char('&')) {
            if (const auto ref = readReference(html, i)) {
                append(ref->first);
                i = ref->second;
                continue;
            }
        }
        append(html.mid(i, 1));
        ++i;
    }
    return out;
}

QStringList rssSearchLines(const QString& cachePath, const DelStr& pairs)
{
    RssLines lines;
    if (!rssLoadFeedFile(cachePath, lines))
        return {};
    const QList<RssItem> items = rssItems(lines, pairs);
    QStringList out;
    out.reserve(items.size() * 2);
    for (const RssItem& item : items)
        out << item.title << rssPlainText(item.description);
    return out;
}

// Both stamps are taken before any read. A kept entry counts only if both stamps still match and
// the cleaning pairs are the same, as the pairs shape titles and descriptions.
QStringList RssSearchCache::lines(const QString& cachePath, const DelStr& pairs)
{
    const FileStamp feed = FileStamp::onDisk(cachePath);
    const FileStamp contentType = FileStamp::onDisk(rssContentTypePath(cachePath));
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_entries.constFind(cachePath);
        if (it != m_entries.cend() && it->feed == feed && it->contentType == contentType && it->pairs == pairs.lines())
            return it->lines;
    }
    // Read without the lock: the other thread is not held up meanwhile.
    // (A missing file is kept too: as having no lines.)
    Entry entry { feed, contentType, pairs.lines(),
        feed.kind == FileStamp::Kind::Regular ? rssSearchLines(cachePath, pairs) : QStringList() };
    // A file that changed while it was read is read again the next time.
    if (FileStamp::onDisk(cachePath) != feed)
        return entry.lines;
    QMutexLocker lock(&m_mutex);
    // After keepOnly, the lines of a path outside the set are returned but not stored.
    if (!m_kept || m_kept->contains(cachePath))
        m_entries.insert(cachePath, entry);
    return entry.lines;
}

// At most one read-ahead runs: a call while one is busy returns at once, leaving its paths to
// lines() when they are searched. Any entry, even a stale one, counts as read. The task holds the
// shared cache, so it survives the caller, and it clears the flag when done.
void RssSearchCache::readAhead(
    const std::shared_ptr<RssSearchCache>& cache, const QStringList& cachePaths, const DelStr& pairs)
{
    QStringList unread;
    {
        QMutexLocker lock(&cache->m_mutex);
        if (cache->m_readingAhead)
            return;
        for (const QString& path : cachePaths)
            if (!cache->m_entries.contains(path))
                unread << path;
        if (unread.isEmpty())
            return;
        cache->m_readingAhead = true;
    }
    // From the last: the search that reads from the first meets it halfway.
    QThreadPool::globalInstance()->start([cache, unread, pairs] {
        for (auto it = unread.crbegin(); it != unread.crend(); ++it)
            (void)cache->lines(*it, pairs);
        QMutexLocker lock(&cache->m_mutex);
        cache->m_readingAhead = false;
    });
}

void RssSearchCache::keepOnly(const QSet<QString>& cachePaths)
{
    QMutexLocker lock(&m_mutex);
    m_kept = cachePaths;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (cachePaths.contains(it.key()))
            ++it;
        else
            it = m_entries.erase(it);
    }
}

qsizetype RssSearchCache::size() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries.size();
}

// Duplicates are caught by cache path, so the chunk carries the first address with that path. Each
// load holds the shared cache and a copy of the pairs, so it stays usable on the worker. keepOnly
// runs first, so readAhead only considers the files now named.
QList<SearchChunk> rssSearchChunks(const QStringList& channels, const QString& dataDir, const DelStr& pairs,
    const std::shared_ptr<RssSearchCache>& cache)
{
    QList<SearchChunk> chunks;
    chunks.reserve(channels.size());
    QSet<QString> paths;
    paths.reserve(channels.size());
    QStringList ordered;
    for (const QString& url : channels) {
        const QString path = rssCachePath(dataDir, url);
        if (paths.contains(path))
            continue;
        paths.insert(path);
        ordered << path;
        SearchChunk chunk;
        chunk.group = QStringLiteral("RSS: ") + url;
        chunk.key = url;
        chunk.load = [cache, path, pairs] { return cache->lines(path, pairs); };
        chunks << chunk;
    }
    cache->keepOnly(paths);
    RssSearchCache::readAhead(cache, ordered, pairs);
    return chunks;
}

QStringList rssChannels(const QList<RssTreeNode>& nodes)
{
    QStringList out;
    for (const RssTreeNode& n : nodes)
        if (isRssChannel(n.text))
            out << n.text;
    return out;
}

RssTreeChannels::RssTreeChannels(QString treePath)
    : m_path(std::move(treePath))
    , m_state(std::make_shared<State>())
{
}

namespace {

QStringList channelsOfRead(const RssSession::TreeRead& r)
{
    // As the window takes the file: the built-in tree for none, an
    // unreadable or an empty one; the nodes before a damaged line.
    return rssChannels(r.read && !r.empty ? r.result.nodes : rssDefaultTree());
}

} // namespace

// A missing or small file is read here with the lock released, so other callers are not held up
// meanwhile. A large one is given to one pool task per stamp, which stores its channels only if no
// newer stamp was handed out since. Until then the channels known before, empty at first, are
// returned.
QStringList RssTreeChannels::channels()
{
    const FileStamp now = FileStamp::onDisk(m_path);
    QMutexLocker lock(&m_state->mutex);
    State& s = *m_state;
    if (s.known && s.read == now)
        return s.channels;
    if (now.kind != FileStamp::Kind::Regular || now.size < largeFile) {
        lock.unlock();
        const QStringList channels = channelsOfRead(RssSession::readTreeFile(m_path));
        lock.relock();
        s.read = now;
        s.known = true;
        s.channels = channels;
        return channels;
    }
    if (!(s.reading == now)) {
        s.reading = now;
        QThreadPool::globalInstance()->start([state = m_state, path = m_path, now] {
            const QStringList channels = channelsOfRead(RssSession::readTreeFile(path));
            QMutexLocker l(&state->mutex);
            if (state->reading == now) {
                state->read = now;
                state->known = true;
                state->channels = channels;
            }
        });
    }
    return s.channels;
}
