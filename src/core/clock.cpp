#include "core/clock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QtGlobal>

#include <ctime>

namespace {

// What the zone file is now: the zone it links to, or its size and time.
QString zoneOnDisk(const QString& zoneFile)
{
    const QFileInfo fi(zoneFile);
    if (fi.isSymLink())
        return fi.symLinkTarget();
    return QString::number(fi.size()) + QLatin1Char('@') + QString::number(fi.lastModified().toMSecsSinceEpoch());
}

} // namespace

SystemClock::SystemClock(QObject* parent, const QString& zoneFile)
    : QObject(parent)
    , m_zoneFile(zoneFile)
{
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(zoneFile))
        return; // a zone chosen by the user, or none to watch
    qputenv("TZ", ":" + QFile::encodeName(zoneFile));
    tzset();
    m_zone = zoneOnDisk(zoneFile);
    m_watcher = new QFileSystemWatcher(this);
    m_watcher->addPath(QFileInfo(zoneFile).absolutePath());
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &SystemClock::zoneFolderChanged);
}

void SystemClock::zoneFolderChanged()
{
    const QString zone = zoneOnDisk(m_zoneFile);
    if (zone == m_zone)
        return;
    m_zone = zone;
    reloadTimeZone();
}

void SystemClock::reloadTimeZone()
{
    // The C library reads the zone again only when TZ changes.
    const QByteArray tz = qgetenv("TZ");
    qunsetenv("TZ");
    tzset();
    if (!tz.isNull())
        qputenv("TZ", tz);
    tzset();
}
