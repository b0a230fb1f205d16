// The autostart entry: a program path written into an entry is found again
// in it and no other path is; any bytes as an entry are read without harm.

#include "desktop/xdgautostart.h"
#include "fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    // The bytes as an entry, for a fixed program and for its own first line.
    const qsizetype nl = in.indexOf('\n');
    const QString firstLine = QString::fromUtf8(in.left(nl < 0 ? in.size() : nl));
    (void)xdgautostart::entryStartsProgram(in, QStringLiteral("/opt/dorvek/dorvek"));
    (void)xdgautostart::entryStartsProgram(in, firstLine);

    // The bytes as a program path: written, then found; a longer path not.
    const QString program = QString::fromUtf8(in);
    const QByteArray entry = xdgautostart::entryText(program);
    FUZZ_CHECK(xdgautostart::entryStartsProgram(entry, program));
    FUZZ_CHECK(!xdgautostart::entryStartsProgram(entry, program + QLatin1Char('x')));
    FUZZ_CHECK(entry.count('\n') == 6); // no path breaks the entry's lines
    return 0;
}
