// Fuzz target of the day-text store: any bytes load as lines and save back
// unchanged, and adding and deleting a new day keeps every other line.
#include "calendar/daytextstore.h"
#include "core/textfile.h"
#include "fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const QString path = fuzz::scratchPath(QStringLiteral("prazdnik.sav"));
    FUZZ_CHECK(saveTextFile(path, in));
    DayTextStore store;
    FUZZ_CHECK(store.load(path));
    const QStringList lines = store.lines();
    FUZZ_CHECK(store.write(path));
    QByteArray back;
    FUZZ_CHECK(readFileBytes(path, &back));
    FUZZ_CHECK(back == fuzz::writtenBack(in));

    // A day that has no line yet: its record is appended after the other
    // lines and found; deleting it again leaves the lines as they were.
    const QString key = QStringLiteral("08 03");
    if (lines.contains(key))
        return 0;
    const QString other = lines.isEmpty() ? QStringLiteral("01 01") : lines.first();
    const QStringList otherText = store.dayText(other);
    FUZZ_CHECK(store.setDayText(key, { QStringLiteral("a"), key }) == DayTextStore::SaveResult::Saved);
    FUZZ_CHECK(store.dayText(key) == QStringList({ QStringLiteral("a"), QStringLiteral(" 08 03 ") }));
    FUZZ_CHECK(store.lines().mid(0, lines.size()) == lines);
    FUZZ_CHECK(store.setDayText(key, {}) == DayTextStore::SaveResult::Deleted);
    FUZZ_CHECK(store.dayText(key).isEmpty());
    FUZZ_CHECK(store.lines() == lines);
    FUZZ_CHECK(store.dayText(other) == otherText);
    return 0;
}
