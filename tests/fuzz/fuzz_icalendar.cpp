// The iCalendar import of the reminders (libical underneath): any bytes give
// reminders that the store takes, one record each, and that the same file
// imported again into the store finds there; exported and imported again
// they keep their modes and times.

#include "fuzz/fuzzcheck.h"
#include "reminders/remindersical.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A zone of a fixed offset: the export writes UTC times then, without
    // the long VTIMEZONE of a named zone, which would slow every run.
    static const QTimeZone zone(3 * 3600);
    static const QDateTime now(QDate(2026, 12, 17), QTime(12, 0), zone);
    const QByteArray in = fuzz::bytes(data, size);
    const ReminderImportPlan plan = planICalImport({}, in, now);
    FUZZ_CHECK(plan.summary.added == plan.entries.size());
    ReminderStore store;
    QStringList headers;
    for (const ReminderEntry& e : plan.entries) {
        FUZZ_CHECK(!e.text.isEmpty());
        FUZZ_CHECK(store.add(e.mode, e.fields, e.text));
        headers << ReminderStore::headerLines(e.mode, e.fields).join(QLatin1Char(' '));
    }
    FUZZ_CHECK(store.recordCount() == plan.entries.size());
    FUZZ_CHECK(planICalImport(store.lines(), in, now).entries.isEmpty());

    const QByteArray out = ical::writeCalendar(reminderItems(store.lines(), now.date(), zone), zone, now);
    const ReminderImportPlan back = planICalImport({}, out, now);
    QStringList backHeaders;
    for (const ReminderEntry& e : back.entries)
        backHeaders << ReminderStore::headerLines(e.mode, e.fields).join(QLatin1Char(' '));
    // Records equal in header and text come back as one.
    FUZZ_CHECK(backHeaders.size() <= headers.size());
    for (const QString& h : backHeaders)
        FUZZ_CHECK(headers.contains(h));
    return 0;
}
