/*
 * Converts between the flat RSS tree (a list of nodes, each with a depth) and OPML, and merges an
 * OPML outline tree into the flat tree. Writing recurses over runs of nodes at equal depth.
 * Reading streams the XML once, keeping a stack of the open outlines' child lists. Merging finds
 * folders by name in the flat list and inserts each new channel at the end of its parent's
 * subtree, with channelKey deciding which channels are duplicates.
 */
#include "rss/opml.h"

#include "core/textfile.h"

#include <QLocale>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Deeper nesting than this is read as if flat at that depth: no reader
// writes such files, and the tree's lines would not help anyone.
constexpr int kMaxDepth = 64;

// Writes the nodes at exactly depth from i on, moving i past each one and, through the recursion,
// past its descendants. It stops at a shallower node or at one that skips a level, and leaves i
// there for writeOpml's loop.
void writeNodes(QXmlStreamWriter& xml, const QList<RssTreeNode>& nodes, qsizetype& i, int depth)
{
    while (i < nodes.size() && nodes.at(i).depth == depth) {
        const RssTreeNode& node = nodes.at(i);
        xml.writeStartElement(QStringLiteral("outline"));
        if (isRssChannel(node.text)) {
            xml.writeAttribute(QStringLiteral("type"), QStringLiteral("rss"));
            xml.writeAttribute(QStringLiteral("text"), node.text);
            xml.writeAttribute(QStringLiteral("xmlUrl"), node.text);
        } else {
            xml.writeAttribute(QStringLiteral("text"), node.text);
            xml.writeAttribute(QStringLiteral("title"), node.text);
        }
        ++i;
        if (i < nodes.size() && nodes.at(i).depth > depth)
            writeNodes(xml, nodes, i, depth + 1);
        xml.writeEndElement();
    }
}

// A channel address of the tree from an outline's, or empty when it cannot be one.
QString channelAddress(QString url)
{
    url = url.trimmed();
    if (url.startsWith(QStringLiteral("feed://"), Qt::CaseInsensitive))
        url = QStringLiteral("http://") + url.sliced(7);
    const qsizetype colon = url.indexOf(QStringLiteral("://"));
    if (colon < 0)
        return {};
    const QString scheme = url.left(colon).toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {};
    url = scheme + url.sliced(colon);
    url.remove(QLatin1Char('\r'));
    url.remove(QLatin1Char('\n'));
    url.remove(QLatin1Char('\t'));
    return isRssChannel(url) ? url : QString();
}

// A folder name as one line of the tree's file: control characters (a line
// of 0x1A alone is skipped when read) and blanks at the ends go.
QString oneLine(QStringView text)
{
    // Control characters and DEL become spaces, then simplified() collapses and trims the
    // whitespace: "News\n\t Daily " gives "News Daily", and an all-blank name gives an empty
    // string.
    QString s;
    s.reserve(text.size());
    for (const QChar c : text)
        s += c.unicode() < 0x20 || c.unicode() == 0x7F ? QLatin1Char(' ') : c;
    return s.simplified();
}

} // namespace

QByteArray writeOpml(const QList<RssTreeNode>& nodes, const QDateTime& created)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("opml"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("head"));
    xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Dorvek: RSS-ленты"));
    xml.writeTextElement(QStringLiteral("dateCreated"),
        QLocale::c().toString(created.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")) + QStringLiteral(" GMT"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("body"));
    qsizetype i = 0;
    // The tree's first node is top-level and each one at most a level deeper
    // than the one before; a stray deeper start is written from its level.
    while (i < nodes.size()) {
        const qsizetype before = i;
        writeNodes(xml, nodes, i, nodes.at(i).depth);
        if (i == before)
            ++i;
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// depth counts open elements. The root must be <opml>, outlines are read only inside a <body> that
// is a direct child of the root, and other elements only move depth.
OpmlRead readOpml(const QByteArray& bytes)
{
    OpmlRead read;
    QXmlStreamReader xml(bytes);
    bool sawOpml = false;
    int bodyDepth = -1; // element depth of <body>, -1 outside it
    int depth = 0;
    // The open outlines: each the list its children go to.
    QList<QList<OpmlNode>*> open;
    QList<OpmlNode> root;
    QList<int> outlineDepths; // element depths of the open outlines
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QStringView name = xml.name();
            if (depth == 1) {
                if (name != QLatin1String("opml"))
                    break;
                sawOpml = true;
            } else if (depth == 2 && name == QLatin1String("body")) {
                bodyDepth = depth;
            } else if (bodyDepth > 0 && name == QLatin1String("outline")) {
                const QXmlStreamAttributes a = xml.attributes();
                // The address comes from xmlUrl, its all-lower-case spelling, or url when type is
                // rss in any case. Any nonblank address makes a channel, even one refused below.
                QString url = a.value(QLatin1String("xmlUrl")).toString();
                if (url.isEmpty())
                    url = a.value(QLatin1String("xmlurl")).toString();
                if (url.isEmpty()
                    && a.value(QLatin1String("type")).compare(QLatin1String("rss"), Qt::CaseInsensitive) == 0)
                    url = a.value(QLatin1String("url")).toString();
                QString text = oneLine(a.value(QLatin1String("text")));
                if (text.isEmpty())
                    text = oneLine(a.value(QLatin1String("title")));
                OpmlNode node;
                if (!url.trimmed().isEmpty()) {
                    node.text = channelAddress(url);
                    node.channel = true;
                    // A refused channel is left with an empty text. refused counts every one,
                    // while only kExamples reasons are kept, each with at most 60 characters of
                    // the address.
                    if (node.text.isEmpty()) {
                        ++read.refused;
                        const QString why = QStringLiteral("адрес не http(s): ") + url.trimmed().left(60);
                        if (read.refusedWhy.size() < ImportSummary::kExamples)
                            read.refusedWhy << why;
                    }
                } else {
                    node.text = text.isEmpty() ? QStringLiteral("Без названия") : text;
                }
                QList<OpmlNode>* into = open.isEmpty() ? &root : open.last();
                // Folder texts are never empty, so this catches refused channels and outlines past
                // kMaxDepth. Neither is stored; each pushes its parent's list instead, so its
                // children go there and open stays paired with outlineDepths.
                if (node.text.isEmpty() || open.size() >= kMaxDepth) {
                    // Its children go where it would have gone.
                    open << into;
                } else {
                    into->append(node);
                    // The pointer is taken after the append, and only the list on top of open ever
                    // grows, so no pointer held in open points into storage that can reallocate.
                    open << &into->last().children;
                }
                outlineDepths << depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (!outlineDepths.isEmpty() && outlineDepths.last() == depth) {
                outlineDepths.removeLast();
                open.removeLast();
            }
            if (depth == bodyDepth)
                bodyDepth = -1;
            --depth;
        }
    }
    if (!sawOpml) {
        read.error = xml.hasError() ? xml.errorString() : QStringLiteral("нет элемента <opml>");
        return read;
    }
    // A truncated file is kept with the outlines read up to its end. Any other parse error rejects
    // the whole file and reports the parser's line number.
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        read.error = QStringLiteral("строка %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return read;
    }
    read.ok = true;
    read.outlines = root;
    return read;
}

QString channelKey(const QString& url)
{
    QString s = url.trimmed();
    const qsizetype colon = s.indexOf(QStringLiteral("://"));
    if (colon < 0)
        return s;
    const QString scheme = s.left(colon).toLower();
    QString rest = s.sliced(colon + 3);
    qsizetype hostEnd = rest.indexOf(QLatin1Char('/'));
    if (hostEnd < 0)
        hostEnd = rest.size();
    QString host = rest.left(hostEnd).toLower();
    if (host.startsWith(QStringLiteral("www.")))
        host = host.sliced(4);
    QString path = rest.sliced(hostEnd);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return scheme + QStringLiteral("://") + host + path;
}

namespace {

// nodes is a copy of the tree that is edited in place. known holds channelKey of each channel in
// the tree or added to it. unencodable keeps at most 10 distinct characters from the texts added.
struct Merger
{
    QList<RssTreeNode> nodes;
    QSet<QString> known;
    OpmlMerge* result;
    QStringList unencodable;

    // The index of the folder named `name` among the children of `parent`
    // (-1: the top level), made at their end when missing.
    qsizetype folder(qsizetype parent, const QString& name)
    {
        // The tree is rebuilt on each call because nodes changes between calls. Only folders
        // directly under parent are compared.
        const RssTree tree(nodes);
        const int depth = parent < 0 ? 0 : nodes.at(parent).depth + 1;
        const qsizetype end = parent < 0 ? nodes.size() : tree.subtreeEnd(parent);
        for (qsizetype i = parent + 1; i < end; ++i) {
            if (nodes.at(i).depth == depth && !isRssChannel(nodes.at(i).text)
                && nodes.at(i).text.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        ++result->foldersAdded;
        noteChars(name);
        nodes.insert(end, RssTreeNode { depth, name });
        return end;
    }

    void noteChars(const QString& text)
    {
        for (const QString& c : text1251::unencodable(text)) {
            if (!unencodable.contains(c) && unencodable.size() < 10)
                unencodable << c;
        }
    }

    // `path`: the folder names from the top down to where `list` lies.
    void merge(const QList<OpmlNode>& list, QStringList& path, qsizetype channelParent)
    {
        // channelParent is the index new channels go under, or -2 to find that index by walking
        // path from the top with folder(). The walk happens only when a channel is inserted, so a
        // folder with no channel added under it is never made.
        for (const OpmlNode& n : list) {
            if (!n.channel) {
                path << n.text;
                // A folder's children are placed by name from the top, so a folder nested in a
                // channel lands under the path's folders, not under that channel.
                merge(n.children, path, -2);
                path.removeLast();
                continue;
            }
            if (n.text.isEmpty()) {
                merge(n.children, path, channelParent);
                continue;
            }
            const QString key = channelKey(n.text);
            qsizetype self = -1;
            if (known.contains(key)) {
                ++result->summary.duplicates;
            } else {
                known.insert(key);
                qsizetype parent = channelParent;
                if (parent == -2) {
                    parent = -1;
                    for (const QString& name : path)
                        parent = folder(parent, name);
                }
                const int depth = parent < 0 ? 0 : nodes.at(parent).depth + 1;
                // The channel goes at the end of its parent's subtree, or at the very end for the
                // top level, which keeps the file's order. Its own children are inserted after it,
                // so self stays a valid index for them.
                const qsizetype end = parent < 0 ? nodes.size() : RssTree(nodes).subtreeEnd(parent);
                nodes.insert(end, RssTreeNode { depth, n.text });
                noteChars(n.text);
                ++result->summary.added;
                self = end;
            }
            // A channel's own children go under it when it was added, else
            // under the folders the path names.
            merge(n.children, path, self >= 0 ? self : -2);
        }
    }
};

} // namespace

OpmlMerge mergeOpml(const QList<RssTreeNode>& tree, const OpmlRead& read)
{
    OpmlMerge result;
    Merger m;
    m.nodes = tree;
    m.result = &result;
    for (const RssTreeNode& n : tree) {
        if (isRssChannel(n.text))
            m.known.insert(channelKey(n.text));
    }
    QStringList path;
    m.merge(read.outlines, path, -2);
    result.nodes = m.nodes;
    result.summary.refused = read.refused;
    result.summary.refusedWhy = read.refusedWhy;
    result.summary.unencodable = m.unencodable;
    return result;
}
