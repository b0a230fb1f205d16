// The notes store ("saves/zametki.sav"): a file read and saved back unchanged
// is the same file (line ends made CR LF); a note moved down and up again
// leaves the list as it was; the two export cells of any line cover it.

#include "core/textfile.h"
#include "fuzz/fuzzcheck.h"
#include "notes/notestore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const QString path = fuzz::scratchPath(QStringLiteral("zametki.sav"));
    FUZZ_CHECK(saveTextFile(path, in));

    NoteStore store;
    FUZZ_CHECK(store.load(path) == NoteStore::LoadResult::Loaded);
    FUZZ_CHECK(store.lines() == text1251::splitLines(in));
    FUZZ_CHECK(store.save(path));
    QByteArray back;
    FUZZ_CHECK(readFileBytes(path, &back));
    FUZZ_CHECK(back == fuzz::writtenBack(in));

    const QStringList before = store.lines();
    const qsizetype i = size > 0 ? qsizetype(data[0]) % (before.size() + 1) : 0;
    const qsizetype down = store.moveDown(i);
    if (down >= 0)
        FUZZ_CHECK(store.moveUp(down) == i);
    else
        FUZZ_CHECK(i + 1 >= before.size());
    FUZZ_CHECK(store.lines() == before);

    for (const QString& line : before) {
        const NoteCells cells = noteCells(line);
        FUZZ_CHECK(line.startsWith(cells.text) && line.endsWith(cells.stamp));
        FUZZ_CHECK(cells.text.size() + cells.stamp.size() >= line.size());
    }
    return 0;
}
