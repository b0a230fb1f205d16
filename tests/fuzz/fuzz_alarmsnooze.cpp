// Fuzz target of the snoozed alarms' file: any bytes load (good records
// kept, bad ones counted), in time order; what was read saves and reads back
// the same, and the check of a minute over them takes each snooze due by
// then, the one of that very minute as due.
#include "alarms/alarmsnooze.h"
#include "core/textfile.h"
#include "fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const QString path = fuzz::scratchPath(QStringLiteral("OtlozhBud.sav"));
    FUZZ_CHECK(saveTextFile(path, in));
    Alarms::AlarmSnoozeStore store;
    store.load(path);
    const auto& items = store.items();
    for (qsizetype i = 0; i < items.size(); ++i) {
        FUZZ_CHECK(items.at(i).which == 1 || items.at(i).which == 2);
        FUZZ_CHECK(i == 0 || items.at(i - 1).at <= items.at(i).at);
    }
    FUZZ_CHECK(store.write(path));
    Alarms::AlarmSnoozeStore back;
    FUZZ_CHECK(back.load(path));
    FUZZ_CHECK(back.items() == items);

    const QDateTime minute(QDate(2026, 12, 18), QTime(7, 5), Qt::UTC);
    const Alarms::SnoozeCheck c = Alarms::checkSnoozes(items, minute);
    for (qsizetype i = 0; i < items.size(); ++i) {
        FUZZ_CHECK(c.done.contains(int(i)) == (items.at(i).at <= minute));
        FUZZ_CHECK(c.due.contains(int(i)) == (items.at(i).at == minute));
    }
    return 0;
}
