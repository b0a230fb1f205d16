// The import of a browser's contact list: any bytes give one of the three
// outcomes without crashing, only a file with the exact first line imports,
// and every imported contact is a well-formed contact line whose fields read
// back as the import built them (no field separator can get into a field;
// a plain "&" stays).

#include "fuzz/fuzzcheck.h"
#include "phonebook/contactimport.h"
#include "phonebook/contactstore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const ContactImport r = readContactList(in);
    const QStringList lines = importLines(in);
    if (lines.size() <= 6) {
        FUZZ_CHECK(r.result == ContactImport::TooShort);
        return 0;
    }
    FUZZ_CHECK((r.result == ContactImport::Imported) == (lines.first() == QStringLiteral("Opera Hotlist version 2.0")));
    if (r.result != ContactImport::Imported)
        FUZZ_CHECK(r.contactLines.isEmpty());
    FUZZ_CHECK(r.contactLines.size() <= lines.count(QStringLiteral("#CONTACT")));
    for (const QString& line : r.contactLines) {
        const Contact c = SplitContact(line);
        FUZZ_CHECK(contactLine(c) == line);
        FUZZ_CHECK(c.phone == QStringLiteral(" - "));
        FUZZ_CHECK(c.email.startsWith(QStringLiteral("mailto:")));
        FUZZ_CHECK(c.picture == QStringLiteral("0"));
        for (const QString& field : { c.name, c.email })
            FUZZ_CHECK(!field.contains(QStringLiteral("%&")) && !field.contains(QStringLiteral("&%")));
        FUZZ_CHECK(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')));
    }
    return 0;
}
