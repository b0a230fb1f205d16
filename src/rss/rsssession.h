#pragma once
// The RSS reader as the window uses it, window-free: the tree of folders and
// channels with its file "saves/rss_list.ini", the cache files of the
// channels ("saves/rss/"), the cleaning pairs, the current channel and its
// download. The window TFRSS shows and edits it; the automatic update asks
// it whether a download writes a cache file.

#include "rss/rssdownload.h"
#include "rss/rssreader.h"
#include "rss/rsstree.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class RssSession : public QObject
{
    Q_OBJECT
public:
    // What reading the tree file gave.
    struct TreeRead
    {
        bool read = false;
        QString error; // why it was not read
        bool empty = false; // no node, no line lost
        RssTree::ReadResult result;
    };
    // What the user is to be told about the tree file taken.
    enum class TreeNotice {
        None,
        ReadFailed, // not read: the built-in tree, the file is not written over unasked
        Empty, // an empty file: the built-in tree
        Damaged, // lines not read: the file is not written over unasked
    };
    // A feed file read for the window.
    struct FeedRead
    {
        RssLines lines;
        RssView view;
        QStringList entries; // the numbered item titles
        QString notice; // a file in no known format
    };

    explicit RssSession(QString dataDir, QObject* parent = nullptr);
    ~RssSession() override;

    const QString& dataDir() const { return m_dataDir; }
    // "saves/rss_list.ini" below the data folder.
    QString treePath() const;

    // The tree.
    const RssTree& tree() const { return m_tree; }
    void setTree(QList<RssTreeNode> nodes);
    // Reads a tree file (on any thread).
    static TreeRead readTreeFile(const QString& path);
    // Takes what reading the tree file gave: its nodes, or the built-in tree
    // when the file was missing, not read or empty.
    TreeNotice takeTreeRead(const TreeRead& r);
    // Nothing of the file is known yet (a large one is being read): it is
    // not written.
    void setTreeLoading(bool loading) { m_treeLoaded = !loading; }
    bool isTreeLoaded() const { return m_treeLoaded; }
    // The file holds lines that were not read (or was not read at all); the
    // first of them, 0-based.
    bool isTreeDamaged() const { return m_treeDamaged; }
    int badLine() const { return m_badLine; }
    // The user agreed to write the tree over the damaged file.
    void acceptDamagedTree() { m_treeDamaged = false; }
    // Whether the tree may be written over its file now.
    bool mayWriteTree() const { return m_treeLoaded && !m_treeDamaged; }
    // Writes the tree to path (Windows-1251, CR LF, atomically).
    bool writeTree(const QString& path, QString* error) const;

    // The cache file of a channel, and its removal.
    QString cachePath(const QString& url) const;
    void removeCache(const QString& url);

    // The cleaning pairs ("delstr.ini", else the built-in ones), read by loadPairs().
    void loadPairs();
    const DelStr& pairs() const { return m_pairs; }

    // The current channel (`Rss_Url`) and its cache file (`Rss_File`).
    QString& url() { return m_url; }
    QString& file() { return m_file; }
    // Makes url the current channel, its cache file the file shown.
    void setChannel(const QString& url);

    // The download of the current channel into its cache file.
    RssDownload& download() { return m_download; }
    const RssDownload& download() const { return m_download; }
    // Starts it; false when the address is no channel, one runs already or
    // it could not start.
    bool startDownload();
    // Whether a download writes the cache file now.
    bool writes(const QString& cachePath) const;

    // Reads a feed file and its items on a worker; `done` gets them on this
    // object's thread (not after the session is gone). `base` is the view
    // the header and first item are read over.
    void readFeed(const QString& path, const RssView& base, std::function<void(FeedRead&)> done);

private:
    QString m_dataDir;
    RssTree m_tree;
    bool m_treeLoaded = true;
    bool m_treeDamaged = false;
    int m_badLine = -1;
    DelStr m_pairs;
    QString m_url;
    QString m_file;
    RssDownload m_download;
};
