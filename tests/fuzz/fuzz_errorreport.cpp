// The error log ("saves/error.sav") and the mailed report built from it: the
// body holds nothing but unreserved characters and percent escapes, so no
// log text can end it or add a header to the address, and decoding it gives
// back every line of the log, each after a carriage return.

#include "app/errorreport.h"
#include "core/textfile.h"
#include "fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const QString path = fuzz::scratchPath(QStringLiteral("error.sav"));
    FUZZ_CHECK(saveTextFile(path, in));
    QStringList lines;
    FUZZ_CHECK(readTextLines(path, &lines));

    const QString body = errorReportBody(lines);
    for (const QChar c : body) {
        const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'
            || c == u'.' || c == u'_' || c == u'~' || c == u'%';
        FUZZ_CHECK(plain);
    }
    QString expected;
    for (const QString& line : lines)
        expected += QLatin1Char('\r') + line;
    FUZZ_CHECK(QString::fromUtf8(QByteArray::fromPercentEncoding(body.toLatin1())) == expected);

    const QString url = errorReportUrl(body);
    FUZZ_CHECK(url.startsWith(QLatin1String("mailto:")));
    FUZZ_CHECK(url.endsWith(QLatin1String("&BODY=") + body));
    FUZZ_CHECK(url.count(QLatin1Char('?')) == 1);
    return 0;
}
