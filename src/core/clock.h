#pragma once
// The source of "now". Units take a Clock& so tests can set the moment.

#include <QDateTime>

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A clock that stays where it is put; tests move it by hand.
class FakeClock : public Clock
{
public:
    explicit FakeClock(QDateTime t = QDateTime(QDate(2005, 3, 5), QTime(9, 5, 7)))
        : m_now(std::move(t))
    {
    }
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& t) { m_now = t; }
    void advance(int seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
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
