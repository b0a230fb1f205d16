#pragma once
// The cached feeds for the search over everything. Each channel of the tree
// offers the items of its cache file: for item i, line 2i is its title as
// the item list shows it and line 2i + 1 its description as plain text
// (markup dropped, character references read, blanks run together). The
// files are read and decoded on the search's worker, never when the
// snapshot is taken; what a file gave is kept until the file changes.
// Window-free.

#include "core/filestamp.h"
#include "core/searchchunk.h"
#include "rss/rssreader.h"
#include "rss/rsstree.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>

// The text an HTML fragment shows: tags dropped (and what script and style
// elements and comments hold), character references read, every run of
// blanks one blank, none at either end. A "<" that starts no tag stays.
QString rssPlainText(QStringView html);

// The lines a cache file offers (see above); none when it cannot be read.
QStringList rssSearchLines(const QString& cachePath, const DelStr& pairs);
// The item (from 0, among the feed's items) of line `line`.
inline qsizetype rssSearchItem(qsizetype line)
{
    return line / 2;
}

// The lines of the cache files read before, each kept while neither its
// file nor the Content-Type kept beside it changed, nor the cleaning pairs.
// Used from the window's thread and the search's worker at once.
class RssSearchCache
{
public:
    // The lines of a cache file: the kept ones, or read now (on the caller's
    // thread) and kept.
    QStringList lines(const QString& cachePath, const DelStr& pairs);
    // Forgets the files not named, and keeps none of them from now on: the
    // cache holds no more than the cached feeds of the tree.
    void keepOnly(const QSet<QString>& cachePaths);
    qsizetype size() const;
    // Reads the files never read before on a worker of its own (one at a
    // time), so that a search that comes to them finds them read: the
    // first search after the start does not read every feed itself.
    static void readAhead(
        const std::shared_ptr<RssSearchCache>& cache, const QStringList& cachePaths, const DelStr& pairs);

private:
    struct Entry
    {
        FileStamp feed;
        FileStamp contentType;
        QList<QByteArray> pairs;
        QStringList lines;
    };
    mutable QMutex m_mutex;
    QHash<QString, Entry> m_entries;
    std::optional<QSet<QString>> m_kept; // the files that may be kept (all before keepOnly())
    bool m_readingAhead = false;
};

// The chunks of the channels (addresses in the tree's order; one chunk for
// an address the tree holds twice): grouped under "RSS: " and the address,
// keyed by the address, their lines read through the cache on the worker.
// Forgets what the cache holds of any other file, and reads ahead the files
// it never read.
QList<SearchChunk> rssSearchChunks(const QStringList& channels, const QString& dataDir, const DelStr& pairs,
    const std::shared_ptr<RssSearchCache>& cache);

// The channels of a tree (the addresses of its channel nodes, in order).
QStringList rssChannels(const QList<RssTreeNode>& nodes);

// The channels of the tree file while no window holds the tree: read again
// when the file changed; the built-in tree's when the file is missing,
// unreadable or empty, as the window would show it. A file of `largeFile`
// bytes or more is read on a worker; until it is in, the channels read
// before are given.
class RssTreeChannels
{
public:
    explicit RssTreeChannels(QString treePath);
    QStringList channels();
    qint64 largeFile = 256 * 1024;

private:
    struct State
    {
        QMutex mutex;
        FileStamp read; // the file the channels are of
        FileStamp reading; // the file a worker reads now
        bool known = false;
        QStringList channels;
    };
    QString m_path;
    std::shared_ptr<State> m_state;
};
