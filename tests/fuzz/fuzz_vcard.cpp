// The vCard import: any bytes give contact lines that read back field for
// field, with no separator or line break inside a field; the export of those
// contacts reads back as the same names; the same file imported again into
// the book it filled adds nothing.

#include "fuzz/fuzzcheck.h"
#include "phonebook/contactexchange.h"
#include "phonebook/contactstore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const ContactImportPlan plan = planVCardImport({}, in);
    FUZZ_CHECK(plan.summary.added == plan.newLines.size());
    QStringList names;
    for (const QString& line : plan.newLines) {
        const Contact c = SplitContact(line);
        FUZZ_CHECK(contactLine(c) == line);
        FUZZ_CHECK(!c.name.isEmpty());
        FUZZ_CHECK(c.picture == QStringLiteral("0"));
        for (const QString& field : { c.name, c.phone, c.email }) {
            FUZZ_CHECK(!field.contains(QStringLiteral("%&")) && !field.contains(QStringLiteral("&%")));
            FUZZ_CHECK(!field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')));
        }
        names << c.name;
    }
    const ContactImportPlan again = planVCardImport(plan.newLines, in);
    FUZZ_CHECK(again.newLines.isEmpty());
    const ContactImportPlan back = planVCardImport({}, contactsAsVCards(plan.newLines));
    QStringList backNames;
    for (const QString& line : back.newLines)
        backNames << SplitContact(line).name;
    FUZZ_CHECK(backNames == names);
    return 0;
}
