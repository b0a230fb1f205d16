// The alarm clocks' keys in the settings file: an alarm stored as switched
// on, with any texts, written back and read again is the same alarm; a click
// on any of its up-down pairs lands inside the pair's range.

#include "alarms/alarmrules.h"
#include "core/settingsstore.h"
#include "core/textfile.h"
#include "fuzz/fuzzcheck.h"

using namespace Alarms;

namespace {

void checkClicks(const Spin& spin)
{
    for (int delta : { 1, -1 }) {
        Spin s = spin;
        s.step(delta);
        FUZZ_CHECK(s.position >= s.min && s.position <= s.max);
        FUZZ_CHECK(s.text == (s.twoDigits ? twoDigits(s.position) : QString::number(s.position)));
    }
}

bool sameSpin(const Spin& a, const Spin& b)
{
    return a.text == b.text && a.position == b.position;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::scratchPath(QStringLiteral("dorvek.ini"));
    FUZZ_CHECK(saveTextFile(path, fuzz::bytes(data, size)));
    SettingsStore stored(path);
    stored.load();

    const QDateTime moments[] = { QDateTime(QDate(2027, 2, 28), QTime(7, 30)),
        QDateTime(QDate(2024, 2, 29), QTime(0, 0)), QDateTime(QDate(2026, 12, 31), QTime(23, 59)) };
    for (int which : { 1, 2 }) {
        // The editors show a date and time before the stored alarm is read.
        AlarmState a;
        refreshAlarm(a, which, moments[0]);
        if (!readStoredAlarm(stored, which, a))
            continue;
        for (const Spin* spin : { &a.day, &a.month, &a.hour, &a.minute })
            checkClicks(*spin);
        for (const QDateTime& now : moments) {
            alarm1Due(a, now);
            alarm2Due(a, now);
        }
        FUZZ_CHECK(a.task >= NoTask && a.task < TaskCount);

        const QString copyPath = fuzz::scratchPath(QStringLiteral("copy.ini"));
        SettingsStore copy(copyPath);
        writeAlarmOn(copy, which, a);
        FUZZ_CHECK(copy.save());
        SettingsStore reread(copyPath);
        FUZZ_CHECK(reread.load());
        AlarmState b;
        FUZZ_CHECK(readStoredAlarm(reread, which, b));
        if (which == 1) {
            FUZZ_CHECK(sameSpin(a.day, b.day));
            FUZZ_CHECK(sameSpin(a.month, b.month));
        } else {
            FUZZ_CHECK(a.weekdays == b.weekdays);
        }
        FUZZ_CHECK(sameSpin(a.hour, b.hour));
        FUZZ_CHECK(sameSpin(a.minute, b.minute));
        FUZZ_CHECK(a.task == b.task);
        FUZZ_CHECK(a.program == b.program);
        FUZZ_CHECK(a.media == b.media);
        FUZZ_CHECK(a.mediaButtons == b.mediaButtons);
    }
    return 0;
}
