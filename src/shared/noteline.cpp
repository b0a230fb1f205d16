/*
 * Builds a note's appended stamp from the clock's short date and long time texts.
 */
#include "shared/noteline.h"

#include "core/clock.h"

QString noteStamp(const QDateTime& when)
{
    return QStringLiteral("       <") + shortDateText(when.date()) + QLatin1Char(' ') + longTimeText(when.time())
        + QLatin1Char('>');
}
