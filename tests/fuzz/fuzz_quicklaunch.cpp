// The quick-launch file: any bytes load as lines, one entry a line; written
// back and read again they give the same entries; every entry splits into a
// name and a path that make it up again.

#include "core/textfile.h"
#include "fuzz/fuzzcheck.h"
#include "quicklaunch/quicklaunchlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const QString path = fuzz::scratchPath(QStringLiteral("quick_start.sav"));
    FUZZ_CHECK(saveTextFile(path, in));
    QuickLaunchList l;
    FUZZ_CHECK(l.load(path));
    FUZZ_CHECK(l.size() == countLineEnds(in).lines);
    FUZZ_CHECK(l.save(path));
    QByteArray back;
    FUZZ_CHECK(readFileBytes(path, &back));
    FUZZ_CHECK(back == fuzz::writtenBack(in));
    QuickLaunchList again;
    FUZZ_CHECK(again.load(path));
    FUZZ_CHECK(again.entries() == l.entries());

    for (const QString& entry : l.entries()) {
        const QuickEntry e = QuikMenuName(entry);
        if (entry.size() <= 1)
            FUZZ_CHECK(e.name == QLatin1String("ERR") && e.path.isEmpty());
        else if (entry.contains(QLatin1Char('=')))
            FUZZ_CHECK(e.name + QLatin1Char('=') + e.path == entry && !e.name.contains(QLatin1Char('=')));
        else
            FUZZ_CHECK(e.name == entry && e.path.isEmpty());
    }
    // An entry taken out and added again comes back at the end, unchanged.
    QuickEntry e;
    if (l.takeOut(0, &e) && !e.name.isEmpty() && !e.path.isEmpty() && e.name != QLatin1String("ERR")) {
        FUZZ_CHECK(l.add(e.name, e.path));
        FUZZ_CHECK(l.entries().last() == again.entries().first());
    }
    return 0;
}
