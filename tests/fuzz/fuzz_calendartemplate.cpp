// Fuzz target of the template reader and the template export: the input is
// read as a template file and, as well, as the day-text file. Every line that
// is no placeholder comes out unchanged, and no script-string line can end
// its string or the script element.
#include "calendar/calendarexport.h"
#include "core/textfile.h"
#include "fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const QString path = fuzz::scratchPath(QStringLiteral("template.shh"));
    FUZZ_CHECK(saveTextFile(path, in));
    QStringList lines;
    FUZZ_CHECK(readTextLines(path, &lines));
    const QStringList events = lines.isEmpty() ? QStringList() : lines + QStringList { QStringLiteral("&END&;") };
    for (const QString& line : lines) {
        const QStringList out = expandTemplateLine(events, line);
        const bool placeholder = line.size() >= 11
            && (line.startsWith(QLatin1String("GetMes")) || line.startsWith(QLatin1String("GetDay")));
        if (!placeholder)
            FUZZ_CHECK(out == QStringList { line });
        const bool script = line.startsWith(QLatin1String("GetMesJ")) || line.startsWith(QLatin1String("GetDayJ"));
        if (!placeholder || !script)
            continue;
        for (const QString& o : out) {
            FUZZ_CHECK(o.startsWith(QLatin1String("+\" ")) && o.endsWith(QLatin1String(" \\n\"")));
            // Inside the string: no quote, no "<", no line break, no
            // backslash that escapes the closing quote.
            const QStringView inner = QStringView(o).mid(2, o.size() - 6);
            FUZZ_CHECK(!inner.contains(QLatin1Char('"')) && !inner.contains(QLatin1Char('<')));
            FUZZ_CHECK(!inner.contains(QLatin1Char('\r')) && !inner.contains(QLatin1Char('\n')));
            for (qsizetype i = 0; i < inner.size(); ++i) {
                if (inner.at(i) == QLatin1Char('\\')) {
                    ++i; // an escape takes the next character
                    FUZZ_CHECK(i < inner.size());
                }
            }
        }
    }
    calendarByTemplate(events, lines);
    calendarAsHtml(events, {});
    return 0;
}
