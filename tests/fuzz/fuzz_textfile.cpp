// The Windows-1251 text reader: any bytes decode and encode back to the same
// bytes; a file read into lines and written back is the same file with its
// line ends made CR LF; saving and appending lines lose nothing.

#include "core/textfile.h"
#include "fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);

    // Every byte, 0x98 included, survives the code page.
    const QString text = text1251::decode(in);
    FUZZ_CHECK(text.size() == in.size());
    FUZZ_CHECK(text1251::encode(text) == in);

    // Read into lines and written back: byte for byte, but for line ends.
    const QStringList lines = text1251::splitLines(in);
    const QByteArray joined = text1251::joinLines(lines);
    FUZZ_CHECK(joined == fuzz::writtenBack(in));
    FUZZ_CHECK(text1251::splitLines(joined) == lines);
    for (const QString& line : lines)
        FUZZ_CHECK(!line.contains(QLatin1Char('\n')));

    // The same through a file on disk.
    const QString path = fuzz::scratchPath(QStringLiteral("text.sav"));
    QString error;
    FUZZ_CHECK(saveTextFile(path, in, &error));
    QStringList read;
    FUZZ_CHECK(readTextLines(path, &read));
    FUZZ_CHECK(read == lines);
    FUZZ_CHECK(writeTextLines(path, lines, &error));
    QByteArray onDisk;
    FUZZ_CHECK(readFileBytes(path, &onDisk));
    FUZZ_CHECK(onDisk == joined);

    // Appending lines keeps the old bytes and adds the new lines after them,
    // on a line of their own.
    const auto [file, more] = fuzz::split(in);
    FUZZ_CHECK(saveTextFile(path, file, &error));
    const QStringList added = text1251::splitLines(more);
    FUZZ_CHECK(appendTextLines(path, added, &error));
    FUZZ_CHECK(readFileBytes(path, &onDisk));
    QByteArray expected = file;
    if (!expected.isEmpty() && !expected.endsWith('\n'))
        expected += "\r\n";
    expected += text1251::joinLines(added);
    FUZZ_CHECK(onDisk == expected);
    QStringList all;
    FUZZ_CHECK(readTextLines(path, &all));
    FUZZ_CHECK(all.size() == text1251::splitLines(file).size() + added.size());
    FUZZ_CHECK(all.mid(all.size() - added.size()) == added);
    return 0;
}
