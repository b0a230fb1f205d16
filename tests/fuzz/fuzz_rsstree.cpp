// The feed tree file on any bytes: what is read writes out and reads back the
// same, every node is at most one level deeper than the one before it, and
// moving the last node to the front and deleting it keep the file readable.

#include "fuzz/fuzzcheck.h"
#include "rss/rsstree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const RssTree::ReadResult r = RssTree::read(fuzz::bytes(data, size));
    int previous = -1;
    for (const RssTreeNode& n : r.nodes) {
        FUZZ_CHECK(n.depth >= 0 && n.depth <= previous + 1);
        previous = n.depth;
    }
    const RssTree::ReadResult back = RssTree::read(RssTree::write(r.nodes));
    FUZZ_CHECK(!back.damaged && back.nodes == r.nodes);

    RssTree t(r.nodes);
    if (t.size() > 1) {
        const qsizetype last = t.size() - 1;
        const bool descendant = t.subtreeEnd(0) > last;
        FUZZ_CHECK(t.moveBefore(last, 0) == true || descendant);
        t.remove(0);
        t.addChild(t.size() - 1, QStringLiteral("http://x/"));
        const RssTree::ReadResult again = RssTree::read(RssTree::write(t.nodes()));
        FUZZ_CHECK(!again.damaged && again.nodes == t.nodes());
    }
    return 0;
}
