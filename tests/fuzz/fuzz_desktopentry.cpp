// The ".desktop" entries of quick launch: any bytes read as an entry without
// harm; arguments quoted as the entry format asks are split back into the
// same arguments, whatever they hold (blanks, quotes, "$", "%", backslashes).

#include "desktop/desktopentry.h"
#include "desktop/xdgautostart.h"
#include "fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const DesktopEntry e = parseDesktopEntry(in);
    QStringList argv;
    if (execArguments(e.exec, &argv, e))
        FUZZ_CHECK(!argv.isEmpty() && !argv.first().isEmpty());

    // The bytes as arguments, split at the byte 0x01, quoted and read back.
    QStringList args = QString::fromUtf8(in).split(QChar(1));
    for (QString& a : args)
        a = fuzz::oneLine(a);
    if (args.first().isEmpty())
        args.first() = QStringLiteral("p");
    QStringList quoted;
    for (const QString& a : args)
        quoted << xdgautostart::execValue(a);
    const QByteArray entry = "[Desktop Entry]\nType=Application\nExec=" + quoted.join(QLatin1Char(' ')).toUtf8() + "\n";
    const DesktopEntry back = parseDesktopEntry(entry);
    QStringList split;
    FUZZ_CHECK(execArguments(back.exec, &split, back));
    FUZZ_CHECK(split == args);
    return 0;
}
