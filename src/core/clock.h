#pragma once
// The source of "now". Units take a Clock& so tests can set the moment
// (FakeClock, tests/support/fakeclock.h).

#include <QDateTime>

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

// The system's clock in the system's time zone. The C library looks the
// zone up on every local time it gives unless the TZ variable names it: a
// stat of /etc/localtime per call, once a second from the main tick. The
// program therefore names the zone file in TZ once, first thing in main()
// before any thread runs (fixTimeZone()), unless the user chose a zone in
// TZ: the zone is read once, and a zone changed while the program runs
// counts from its next start. Nothing changes TZ later: the environment is
// not safe to change while other threads read it.
class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }

    // Names `zoneFile` in TZ when TZ is not set and the file is there.
    // Call once, before any thread starts.
    static void fixTimeZone(const QString& zoneFile = QStringLiteral("/etc/localtime"));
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
