// The OPML import of the RSS tree: any bytes merge into a tree whose file
// reads back node for node (in the file's code page), every channel an http(s) address, no address
// twice; merged again the file adds nothing; the merged tree exported and
// read again is the same tree.

#include "core/textfile.h"
#include "fuzz/fuzzcheck.h"
#include "rss/opml.h"

#include <QSet>

namespace {

QList<RssTreeNode> flat(const QList<OpmlNode>& nodes, int depth = 0)
{
    QList<RssTreeNode> out;
    for (const OpmlNode& n : nodes) {
        out << RssTreeNode { depth, n.text };
        out << flat(n.children, depth + 1);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const OpmlRead read = readOpml(in);
    FUZZ_CHECK(read.ok == read.error.isEmpty());
    const QList<RssTreeNode> start { { 0, QStringLiteral("Новости") }, { 1, QStringLiteral("http://example.ru/rss") } };
    const OpmlMerge merge = mergeOpml(start, read);
    QSet<QString> keys;
    int channels = 0;
    for (qsizetype i = 0; i < merge.nodes.size(); ++i) {
        const RssTreeNode& n = merge.nodes.at(i);
        FUZZ_CHECK(i == 0 ? n.depth == 0 : n.depth <= merge.nodes.at(i - 1).depth + 1);
        FUZZ_CHECK(!n.text.isEmpty());
        if (isRssChannel(n.text)) {
            ++channels;
            keys.insert(channelKey(n.text));
        }
    }
    FUZZ_CHECK(keys.size() == channels);
    FUZZ_CHECK(channels == 1 + merge.summary.added);
    // The file keeps every node; a character without a Windows-1251 byte
    // comes back as "?" (the user was told before the save).
    QList<RssTreeNode> stored = merge.nodes;
    for (RssTreeNode& n : stored)
        n.text = text1251::decode(text1251::encode(n.text));
    const RssTree::ReadResult file = RssTree::read(RssTree::write(merge.nodes));
    FUZZ_CHECK(!file.damaged && file.nodes == stored);
    FUZZ_CHECK(mergeOpml(merge.nodes, read).nodes == merge.nodes);
    const OpmlRead back = readOpml(writeOpml(merge.nodes, QDateTime::fromSecsSinceEpoch(0)));
    FUZZ_CHECK(back.ok && flat(back.outlines) == merge.nodes);
    return 0;
}
