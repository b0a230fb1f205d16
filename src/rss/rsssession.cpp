/*
 * Holds the reader's window-free state: the tree, the tree-file flags, the cleaning pairs, the
 * current channel's address and cache file, and its download. takeTreeRead turns a TreeRead from
 * readTreeFile into the tree and the flags that mayWriteTree checks. readFeed parses a feed on a
 * pool thread and hands the result back through the event loop.
 */
#include "rss/rsssession.h"

#include "core/textfile.h"
#include "rss/feedreader.h"
#include "rss/rssdefaulttree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>
#include <memory>
#include <utility>

RssSession::RssSession(QString dataDir, QObject* parent)
    : QObject(parent)
    , m_dataDir(std::move(dataDir))
{
}

RssSession::~RssSession() = default;

QString RssSession::treePath() const
{
    return QDir(m_dataDir).filePath(QStringLiteral("saves/rss_list.ini"));
}

void RssSession::setTree(QList<RssTreeNode> nodes)
{
    m_tree = RssTree(std::move(nodes));
}

RssSession::TreeRead RssSession::readTreeFile(const QString& path)
{
    TreeRead r;
    QByteArray bytes;
    r.read = readFileBytes(path, &bytes, &r.error);
    if (r.read)
        r.result = RssTree::read(bytes);
    // Empty means the file was read, parsed to no nodes and not damaged: a zero-byte file, or one
    // holding only an end-of-file mark.
    r.empty = r.read && r.result.nodes.isEmpty() && !r.result.damaged;
    return r;
}

RssSession::TreeNotice RssSession::takeTreeRead(const TreeRead& r)
{
    m_treeLoaded = true;
    m_treeDamaged = false;
    m_badLine = -1;
    if (!r.read) {
        setTree(rssDefaultTree());
        m_treeDamaged = true;
        m_badLine = 0;
        return TreeNotice::ReadFailed;
    }
    if (r.empty) {
        setTree(rssDefaultTree());
        return TreeNotice::Empty;
    }
    setTree(r.result.nodes);
    m_treeDamaged = r.result.damaged;
    m_badLine = r.result.badLine;
    return r.result.damaged ? TreeNotice::Damaged : TreeNotice::None;
}

bool RssSession::writeTree(const QString& path, QString* error) const
{
    return saveTextFile(path, RssTree::write(m_tree.nodes()), error);
}

QString RssSession::cachePath(const QString& url) const
{
    return rssCachePath(m_dataDir, url);
}

void RssSession::removeCache(const QString& url)
{
    const QString cache = cachePath(url);
    if (QFileInfo(cache).isFile())
        QFile::remove(cache);
}

void RssSession::loadPairs()
{
    m_pairs = DelStr::fromDataDir(m_dataDir);
}

void RssSession::setChannel(const QString& url)
{
    m_url = url;
    m_file = cachePath(url);
}

bool RssSession::startDownload()
{
    if (!isRssChannel(m_url) || m_download.isRunning())
        return false;
    // The path is taken again from m_url, which url() lets callers change directly.
    m_file = cachePath(m_url);
    return m_download.start(m_url, m_file);
}

bool RssSession::writes(const QString& cachePath) const
{
    return m_download.isRunning() && m_download.target() == cachePath;
}

void RssSession::readFeed(const QString& path, const RssView& base, std::function<void(FeedRead&)> done)
{
    // The file is read and cut into lines on a worker: a large feed does not
    // hold up the window.
    auto read = std::make_shared<FeedRead>();
    read->view = base;
    QPointer<RssSession> self(this);
    // The pairs are copied at the call, so a later loadPairs does not change this read. The result
    // goes through the application object's event queue, and done runs only while the session
    // still exists.
    QThreadPool::globalInstance()->start([self, path, pairs = m_pairs, read, done = std::move(done)] {
        rssLoadFeedFile(path, read->lines, &read->notice);
        Read_Rss_Last(read->lines, 0, pairs, read->view);
        if (!read->notice.isEmpty())
            read->view.itemTitle = read->notice; // in place of the first item's title
        read->entries = Read_Rss_LB(read->lines, pairs);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, read, done] {
                if (self)
                    done(*read);
            },
            Qt::QueuedConnection);
    });
}
