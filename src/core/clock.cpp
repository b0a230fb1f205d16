#include "core/clock.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <ctime>

void SystemClock::fixTimeZone(const QString& zoneFile)
{
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(zoneFile))
        return; // a zone chosen by the user, or no zone file
    qputenv("TZ", ":" + QFile::encodeName(zoneFile));
    tzset();
}
