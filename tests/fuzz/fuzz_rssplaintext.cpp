// The text of a feed's description on any characters: one blank between
// words and none at either end, no line break or tab left, never longer than
// the markup; markup with neither "<" nor "&" is only its blanks run
// together.

#include "fuzz/fuzzcheck.h"
#include "rss/rsssearch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString html = QString::fromUtf8(fuzz::bytes(data, size));
    const QString text = rssPlainText(html);
    FUZZ_CHECK(text.size() <= html.size());
    FUZZ_CHECK(!text.startsWith(QLatin1Char(' ')) && !text.endsWith(QLatin1Char(' ')));
    FUZZ_CHECK(!text.contains(QLatin1String("  ")));
    for (const QChar c : text)
        FUZZ_CHECK(c == QLatin1Char(' ') || !c.isSpace());
    if (!html.contains(QLatin1Char('<')) && !html.contains(QLatin1Char('&')))
        FUZZ_CHECK(text == html.simplified());
    return 0;
}
