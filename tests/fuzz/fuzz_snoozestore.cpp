// Fuzz target of the snoozed reminders' file: any bytes load (good records
// kept, bad ones counted), in time order; what was read saves and reads back
// the same, and the check of a minute over them ends and takes each snooze
// due by then.
#include "core/textfile.h"
#include "fuzz/fuzzcheck.h"
#include "reminders/snoozestore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const QString path = fuzz::scratchPath(QStringLiteral("Otlozh.sav"));
    FUZZ_CHECK(saveTextFile(path, in));
    SnoozeStore store;
    store.load(path);
    const auto& items = store.items();
    for (qsizetype i = 1; i < items.size(); ++i)
        FUZZ_CHECK(items.at(i - 1).at <= items.at(i).at);
    FUZZ_CHECK(store.write(path));
    SnoozeStore back;
    FUZZ_CHECK(back.load(path));
    FUZZ_CHECK(back.items() == items);

    const QDateTime now(QDate(2026, 12, 18), QTime(7, 20));
    const auto r = Reminders::checkMinute({}, items, Reminders::wallMinute(now).addSecs(-3600), now, false, true);
    for (qsizetype i = 0; i < items.size(); ++i)
        FUZZ_CHECK(r.snoozesDone.contains(int(i)) == (items.at(i).at <= Reminders::wallMinute(now)));
    return 0;
}
