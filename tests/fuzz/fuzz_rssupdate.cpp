// The automatic update on any bytes: the update list written out reads back
// the same, and the comparison of a polled feed with the cache file follows
// its rules (the bytes are cut in two at the first byte's value: the cache
// file and the new feed).

#include "core/textfile.h"
#include "fuzz/fuzzcheck.h"
#include "rss/rssupdate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytes(data, size);
    const QStringList urls = text1251::splitLines(bytes);
    FUZZ_CHECK(text1251::splitLines(text1251::joinLines(urls)) == urls);

    const qsizetype cut = bytes.isEmpty() ? 0 : qMin<qsizetype>(uchar(bytes.at(0)), bytes.size());
    const QByteArray cache = bytes.left(cut);
    const QByteArray fresh = bytes.mid(cut);
    FUZZ_CHECK(!rssFeedsDiffer(cache, cache));
    FUZZ_CHECK(!rssFeedsDiffer(cache, QByteArray()));
    FUZZ_CHECK(rssFeedsDiffer(QByteArray(), fresh) == !fresh.isEmpty());
    if (!cache.isEmpty() && !fresh.isEmpty() && cache.size() != fresh.size())
        FUZZ_CHECK(rssFeedsDiffer(cache, fresh));
    FUZZ_CHECK(rssFeedsDiffer(cache, fresh) == rssFeedsDiffer(fresh, cache) || cache.isEmpty() || fresh.isEmpty());
    return 0;
}
