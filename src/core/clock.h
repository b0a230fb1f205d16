#pragma once
// The source of "now". Units take a Clock& so tests can set the moment
// (FakeClock, tests/support/fakeclock.h).

#include <QDateTime>
#include <QObject>

class QFileSystemWatcher;

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

// The system's clock in the system's time zone. The C library looks the
// zone up on every local time it gives unless the TZ variable names it: a
// stat of /etc/localtime per call, once a second from the main tick. The
// clock therefore names the zone file in TZ when nothing else set TZ, so the
// zone is read once, and reads it again when the system's zone changes
// (the folder /etc is watched; nothing polls).
class SystemClock : public QObject, public Clock
{
public:
    explicit SystemClock(QObject* parent = nullptr, const QString& zoneFile = QStringLiteral("/etc/localtime"));
    QDateTime now() const override { return QDateTime::currentDateTime(); }

    // Makes the C library read the zone file again.
    static void reloadTimeZone();

private:
    void zoneFolderChanged();

    QString m_zoneFile;
    QString m_zone; // what the zone file was when last read
    QFileSystemWatcher* m_watcher = nullptr;
};

// The system's short date text (05.03.2005) and long time text (9:05:07).
inline QString shortDateText(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}
inline QString longTimeText(const QTime& t)
{
    return t.toString(QStringLiteral("H:mm:ss"));
}
