// The phone book store ("saves/telefon.sav"): every line of any file is
// loaded, the names follow the lines index for index, the lines are sorted,
// a save and a re-read lose no line and keep the order, and a contact line
// read into fields and joined again reads back to the same fields.

#include "core/textfile.h"
#include "fuzz/fuzzcheck.h"
#include "phonebook/contactsearch.h"
#include "phonebook/contactstore.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const QString path = fuzz::scratchPath(QStringLiteral("telefon.sav"));
    FUZZ_CHECK(saveTextFile(path, in));

    ContactStore store;
    FUZZ_CHECK(store.load(path) == ContactStore::LoadResult::Loaded);
    QStringList expected = text1251::splitLines(in);
    FUZZ_CHECK(store.size() == expected.size());
    FUZZ_CHECK(store.names().size() == store.lines().size());
    for (qsizetype i = 0; i < store.size(); ++i) {
        const QString& line = store.lines().at(i);
        const Contact c = SplitContact(line);
        FUZZ_CHECK(store.names().at(i) == c.name);
        FUZZ_CHECK(SplitContact(contactLine(c)) == c);
        FUZZ_CHECK(!c.picture.isEmpty());
        if (i > 0)
            FUZZ_CHECK(!store.lessThan(line, store.lines().at(i - 1)));
    }

    FUZZ_CHECK(store.save(path));
    ContactStore again;
    FUZZ_CHECK(again.load(path) == ContactStore::LoadResult::Loaded);
    FUZZ_CHECK(again.lines() == store.lines());
    QStringList saved = again.lines();
    std::sort(saved.begin(), saved.end());
    std::sort(expected.begin(), expected.end());
    FUZZ_CHECK(saved == expected);

    // A line inserted lands at its sorted place, after its equals.
    if (!store.lines().isEmpty()) {
        const QString line = store.lines().first();
        const qsizetype at = store.insert(line);
        FUZZ_CHECK(store.lines().at(at) == line);
        FUZZ_CHECK(at + 1 == store.size() || store.lessThan(line, store.lines().at(at + 1)));
        FUZZ_CHECK(store.lastIndexOf(line) >= at);
        // The search finds something for the first name's own first character.
        const QString& name = store.names().first();
        if (!name.isEmpty()) {
            const qsizetype found = searchByName(store.names(), name, true);
            FUZZ_CHECK(found >= 0 && matchScore(store.names().at(found), name) == name.size());
        }
    }
    return 0;
}
