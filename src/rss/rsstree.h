#pragma once
// The tree of folders and channels of the RSS window (`Tree_Channel`) and its
// file "saves/rss_list.ini": one line a node in depth-first order, the depth
// written as that many TABs, Windows-1251, CR LF. Window-free: the tree view
// shows and edits this list.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

struct RssTreeNode
{
    int depth = 0; // 0 for a top-level node
    QString text; // a folder's name or a channel's address

    bool operator==(const RssTreeNode&) const = default;
};

// A channel's text begins with "http://" or "https://" and goes on after it;
// every other node is a folder.
bool isRssChannel(const QString& text);

// The nodes of a tree, depth-first: a node, its children in order, then its
// next sibling. Every node is at most one level deeper than the one before
// it, and the first is top-level.
class RssTree
{
public:
    struct ReadResult
    {
        QList<RssTreeNode> nodes; // the nodes read
        bool damaged = false; // a line more than one level deeper than the line before it
        int badLine = -1; // 0-based index of that line
    };
    // Reads the file's bytes: each leading TAB or space is one level; lines
    // end with CR LF, CR or LF; a line holding only 0x1A is ignored; the first
    // line is top-level whatever its indentation. A line too deep stops the
    // reading: the nodes before it are kept.
    static ReadResult read(QByteArrayView bytes);
    // The file's bytes.
    static QByteArray write(const QList<RssTreeNode>& nodes);

    RssTree() = default;
    explicit RssTree(QList<RssTreeNode> nodes);

    const QList<RssTreeNode>& nodes() const { return m_nodes; }
    qsizetype size() const { return m_nodes.size(); }
    // One past the last descendant of node i.
    qsizetype subtreeEnd(qsizetype i) const;
    // The parent of node i, -1 for a top-level node.
    qsizetype parent(qsizetype i) const;

    // "Создать папку": after the last sibling of `selected` at its level, or
    // the last top-level node with no selection (-1). Returns its index.
    qsizetype addSibling(qsizetype selected, const QString& text);
    // "Создать подпапку", "Создать RSS-канал": the last child of `selected`,
    // or the last top-level node with no selection. Returns its index.
    qsizetype addChild(qsizetype selected, const QString& text);
    // Removes node i with its whole subtree.
    void remove(qsizetype i);
    // Moves node i with its subtree just before `target`, as its sibling.
    // False (nothing changed) on a drop on itself or its own descendant.
    bool moveBefore(qsizetype i, qsizetype target);

private:
    QList<RssTreeNode> m_nodes;
};
