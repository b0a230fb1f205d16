/*
 * Parses the decimal texts files store into a 32-bit int, answering 0 for anything malformed or
 * out of range.
 */
#include "core/values.h"

#include <limits>

int ParseInt(QStringView text)
{
    if (text.isEmpty())
        return 0;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) {
        negative = text[0] == QLatin1Char('-');
        i = 1;
    }
    if (i == text.size())
        return 0;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + (c - u'0');
        // The limit is INT32_MAX + 1 so "-2147483648" survives until it is negated; checking after
        // every digit also keeps a long digit run far from int64 overflow.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return 0;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return 0;
    return int(value);
}
