/*
 * Reads, writes and edits the RSS tree, a flat list of nodes in document order where each node's
 * depth is its indent. A subtree is a node plus the following nodes deeper than it; subtreeEnd
 * finds its end, and every edit relies on it. The file holds one tab per depth, then the text
 * through text1251, one node per line.
 */
#include "rss/rsstree.h"

#include "core/textfile.h"

#include <algorithm>

bool isRssChannel(const QString& text)
{
    for (QLatin1StringView scheme : { QLatin1StringView("http://"), QLatin1StringView("https://") })
        if (text.size() > scheme.size() && text.startsWith(scheme))
            return true;
    return false;
}

RssTree::ReadResult RssTree::read(QByteArrayView bytes)
{
    ReadResult r;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    int lineNo = 0;
    int previous = -1;
    while (p < end) {
        const char* stop = p;
        while (stop < end && *stop != '\r' && *stop != '\n')
            ++stop;
        QByteArrayView line(p, stop - p);
        p = stop;
        if (p < end && *p == '\r')
            ++p;
        // CR, LF and CR LF each end one line; a final break adds no empty line.
        if (p < end && *p == '\n' && (stop == p || *stop == '\r'))
            ++p;
        const int at = lineNo++;
        int depth = 0;
        while (depth < line.size() && (line[depth] == '\t' || line[depth] == ' '))
            ++depth;
        const QByteArrayView body = line.sliced(depth);
        // The first line's indent is ignored, so it is always a root.
        if (previous < 0)
            depth = 0;
        // A lone end-of-file mark is no node. An indented one on the first line
        // counts too: kept, it would be written back as a lone mark and vanish.
        if (depth == 0 && body == "\x1A")
            continue;
        // Depth may grow by at most one: "a", "\tb", "\t\t\tc" stop at the third line with badLine
        // 2, keeping a and b. A skipped mark still counts as a line.
        if (depth > previous + 1) {
            r.damaged = true;
            r.badLine = at;
            break;
        }
        const QString text = text1251::decode(body);
        r.nodes.append({ depth, text });
        previous = depth;
    }
    return r;
}

QByteArray RssTree::write(const QList<RssTreeNode>& nodes)
{
    QByteArray out;
    for (const RssTreeNode& n : nodes) {
        out.append(QByteArray(n.depth, '\t'));
        text1251::appendEncoded(out, n.text);
        out.append("\r\n");
    }
    return out;
}

RssTree::RssTree(QList<RssTreeNode> nodes)
    : m_nodes(std::move(nodes))
{
}

qsizetype RssTree::subtreeEnd(qsizetype i) const
{
    qsizetype j = i + 1;
    while (j < m_nodes.size() && m_nodes.at(j).depth > m_nodes.at(i).depth)
        ++j;
    return j;
}

qsizetype RssTree::parent(qsizetype i) const
{
    for (qsizetype j = i - 1; j >= 0; --j)
        if (m_nodes.at(j).depth < m_nodes.at(i).depth)
            return j;
    return -1;
}

qsizetype RssTree::addSibling(qsizetype selected, const QString& text)
{
    if (selected < 0 || selected >= m_nodes.size()) {
        m_nodes.append({ 0, text });
        return m_nodes.size() - 1;
    }
    const qsizetype p = parent(selected);
    // The new sibling goes after the parent's whole subtree. With A(0), B(1), C(2), D(0) and C
    // selected, parent B at 1 has subtree end 3, so the sibling lands at 3 with depth 2. A root
    // selection appends at the end.
    const qsizetype at = p < 0 ? m_nodes.size() : subtreeEnd(p);
    m_nodes.insert(at, { m_nodes.at(selected).depth, text });
    return at;
}

qsizetype RssTree::addChild(qsizetype selected, const QString& text)
{
    if (selected < 0 || selected >= m_nodes.size()) {
        m_nodes.append({ 0, text });
        return m_nodes.size() - 1;
    }
    const qsizetype at = subtreeEnd(selected);
    m_nodes.insert(at, { m_nodes.at(selected).depth + 1, text });
    return at;
}

void RssTree::remove(qsizetype i)
{
    if (i < 0 || i >= m_nodes.size())
        return;
    m_nodes.remove(i, subtreeEnd(i) - i);
}

bool RssTree::moveBefore(qsizetype i, qsizetype target)
{
    if (i < 0 || i >= m_nodes.size() || target < 0 || target >= m_nodes.size())
        return false;
    const qsizetype end = subtreeEnd(i);
    if (target >= i && target < end)
        return false; // itself or one of its descendants
    const int shift = m_nodes.at(target).depth - m_nodes.at(i).depth;
    QList<RssTreeNode> moved = m_nodes.mid(i, end - i);
    for (RssTreeNode& n : moved)
        n.depth += shift;
    m_nodes.remove(i, end - i);
    // Removing the subtree first moves a later target down by its length. With A(0), B(1), C(0),
    // D(1), moving A before D (3) gives at = 1 and C, A(1), B(2), D(1).
    const qsizetype at = target > i ? target - (end - i) : target;
    for (qsizetype k = 0; k < moved.size(); ++k)
        m_nodes.insert(at + k, moved.at(k));
    return true;
}
