// Fuzz target of the reminder store: any bytes load as lines and save back
// unchanged, the list has one line per record and none longer than the cut,
// the due check ends, removing a record takes exactly its own lines, and a
// new record added after any ending stays a record of its own.
#include "core/textfile.h"
#include "fuzz/fuzzcheck.h"
#include "reminders/reminderdue.h"
#include "reminders/reminderstore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const QString path = fuzz::scratchPath(QStringLiteral("Napomnit.sav"));
    FUZZ_CHECK(saveTextFile(path, in));
    ReminderStore store;
    FUZZ_CHECK(store.load(path));
    const QStringList lines = store.lines();
    FUZZ_CHECK(store.write(path));
    QByteArray back;
    FUZZ_CHECK(readFileBytes(path, &back));
    FUZZ_CHECK(back == fuzz::writtenBack(in));

    const QList<ReminderStore::Span> spans = ReminderStore::spans(lines);
    FUZZ_CHECK(store.listLines().size() == spans.size());
    for (const QString& l : store.listLines())
        FUZZ_CHECK(l.size() <= ReminderStore::ListLineCut + 3);
    dueReminders(lines, QDateTime(QDate(2024, 6, 5), QTime(9, 10)), true);

    if (!spans.isEmpty()) {
        const int n = int(spans.size() / 2);
        const ReminderStore::Span s = spans.at(n);
        ReminderStore cut;
        cut.setLines(lines);
        FUZZ_CHECK(cut.removeAt(n));
        QStringList expected = lines;
        expected.remove(s.first, s.last - s.first + 1);
        FUZZ_CHECK(cut.lines() == expected);
        FUZZ_CHECK(cut.listLines() == ReminderStore::buildListLines(expected));
    }
    ReminderStore::Fields f;
    FUZZ_CHECK(store.add(ReminderStore::AtProgramStart, f, { QStringLiteral("x") }));
    FUZZ_CHECK(store.lines().mid(0, lines.size()) == lines);
    FUZZ_CHECK(store.listLines().last() == QStringLiteral("$ com_on -  x..."));
    return 0;
}
