#include "app/maintick.h"

#include "app/errorguard.h"

#include <QMetaObject>
#include <algorithm>

MainTick::MainTick(const Clock& clock)
    : m_clock(clock)
{
}

QString MainTick::minuteText(const QTime& t)
{
    return t.toString(QStringLiteral("mm"));
}

QString MainTick::hourText(const QTime& t)
{
    return QString::number(t.hour());
}

QString MainTick::dateText(const QDate& d)
{
    return shortDateText(d);
}

void MainTick::start()
{
    const QDateTime now = m_clock.now();
    m_lastMinute = minuteText(now.time());
    m_lastHour = hourText(now.time());
    m_lastDate = dateText(now.date());
}

Registration MainTick::add(At at, int order, std::function<void()> work)
{
    const quint64 id = m_nextId++;
    const auto place = std::upper_bound(m_works.begin(), m_works.end(), std::pair(at, order),
        [](const std::pair<At, int>& key, const Work& w) { return key < std::pair(w.at, w.order); });
    m_works.insert(place, Work { id, at, order, std::move(work) });
    return Registration([this, id] { std::erase_if(m_works, [id](const Work& w) { return w.id == id; }); });
}

Registration MainTick::needSecondsWhile(std::function<bool()> need)
{
    const quint64 id = m_nextId++;
    m_needs.emplace_back(id, std::move(need));
    return Registration([this, id] { std::erase_if(m_needs, [id](const auto& n) { return n.first == id; }); });
}

int MainTick::msToNextTick() const
{
    for (const auto& [id, need] : m_needs)
        if (need && need())
            return 1000;
    // A little after the next ten seconds of the clock are full: the new
    // minute is seen at once, and other timers that sleep the same way
    // (the reminders') wake together with this one.
    const QTime now = m_clock.now().time();
    return kSleepMs - ((now.second() % 10) * 1000 + now.msec()) + 20;
}

Registration MainTick::hold()
{
    ++m_holds;
    return Registration([this] { release(); });
}

void MainTick::release()
{
    if (--m_holds > 0 || !m_missed)
        return;
    m_missed = false;
    tickLater();
}

void MainTick::tickLater()
{
    if (m_later)
        return;
    m_later = true;
    QMetaObject::invokeMethod(
        &m_queue,
        [this] {
            m_later = false;
            tick();
        },
        Qt::QueuedConnection);
}

void MainTick::run(At at) const
{
    // A work may add or take back works: run the works that were there when
    // the moment's run began and are still there when their turn comes.
    std::vector<quint64> ids;
    for (const Work& w : m_works) {
        if (w.at == at)
            ids.push_back(w.id);
    }
    for (const quint64 id : ids) {
        const auto it = std::find_if(m_works.begin(), m_works.end(), [id](const Work& w) { return w.id == id; });
        if (it != m_works.end() && it->fn) {
            const std::function<void()> fn = it->fn;
            fn();
        }
    }
}

void MainTick::tick()
{
    if (m_holds > 0) {
        m_missed = true;
        return;
    }
    if (m_ticking) {
        tickLater();
        return;
    }
    m_ticking = true;
    // A step that fails ends the tick there; the error is reported.
    ErrorGuard::run([this] { runSteps(); });
    m_ticking = false;
}

void MainTick::runSteps()
{
    const QDateTime now = m_clock.now();
    const QString minute = minuteText(now.time());
    const QString hour = hourText(now.time());

    if (minute != m_lastMinute) {
        m_lastMinute = minute;
        run(At::NewMinute);
    }
    if (hour != m_lastHour) {
        m_lastHour = hour;
        run(At::NewHour);
    }
    const QString date = dateText(now.date());
    if (date != m_lastDate) {
        m_lastDate = date;
        run(At::NewDay);
    }
    run(At::EveryTick);
}
