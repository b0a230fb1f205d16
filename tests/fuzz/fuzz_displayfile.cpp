// The display files of the text views: any bytes read over a look give a
// look that is written and read back unchanged, with a size in range and a
// style of the table.

#include "core/textfile.h"
#include "fuzz/fuzzcheck.h"
#include "settings/displayfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    ListLook base;
    base.fontName = QStringLiteral("Arial");
    for (const bool six : { false, true }) {
        const ListLook look = readLook(in, base, six);
        FUZZ_CHECK(look.pointSize >= kMinPointSize && look.pointSize <= kMaxPointSize);
        FUZZ_CHECK(look.style >= 0 && look.style < kLookStyleCount);
        FUZZ_CHECK(!look.fontName.isEmpty());
        const QByteArray written = text1251::joinLines(lookLines(look, six));
        const ListLook again = readLook(written, base, six);
        // A name with a line break in it is cut there; anything else holds.
        if (!look.fontName.contains(QLatin1Char('\n')) && !look.fontName.contains(QLatin1Char('\r'))
            && text1251::unencodable(look.fontName).isEmpty())
            FUZZ_CHECK(again == look);
        FUZZ_CHECK(text1251::joinLines(lookLines(again, six)).size() > 0);
    }
    return 0;
}
