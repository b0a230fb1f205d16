// The poll store of the automatic update on any bytes: what it keeps is
// written out in lines that read back the same, with nothing skipped; the
// waits it gives stay within a day; the intervals a feed and its header ask
// for read as numbers or as none.

#include "fuzz/fuzzcheck.h"
#include "rss/rsspollstate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytes(data, size);
    RssPollStore store;
    const RssPollStore::ReadResult r = store.read(bytes);
    FUZZ_CHECK(r.skipped >= 0);
    const QByteArray written = store.write();
    RssPollStore again;
    FUZZ_CHECK(again.read(written).skipped == 0);
    FUZZ_CHECK(again.states() == store.states());
    FUZZ_CHECK(again.write() == written);
    for (const RssPollState& s : store.states()) {
        FUZZ_CHECK(s.minSeconds >= 0 && s.minSeconds <= kRssPollMaxGapSeconds);
        FUZZ_CHECK(s.failures >= 0);
        const qint64 gap = rssPollGap(s, 60);
        FUZZ_CHECK(gap >= 0 && gap <= kRssPollMaxGapSeconds);
    }
    FUZZ_CHECK(rssMaxAge(bytes) >= -1);
    FUZZ_CHECK(rssTtlMinutes(bytes) >= -1);
    return 0;
}
