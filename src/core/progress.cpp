/*
 * Computes percentages and throttles updates to a progress display. The reporter sets up the sink
 * once, checks only every 16th step, and forwards a position when the percentage rose by
 * kPercentStep or kIntervalMs went by.
 */
#include "core/progress.h"

int progressPercent(qint64 minimum, qint64 maximum, qint64 position)
{
    if (maximum <= minimum)
        return 0;
    const qint64 p = qBound(minimum, position, maximum);
    // For example, the range 0..199 at position 50 gives 50 * 100 / 199 = 25.
    return int((p - minimum) * 100 / (maximum - minimum));
}

ProgressReporter::ProgressReporter(ProgressSink* sink, qint64 steps)
    : m_sink(sink)
    , m_max(steps - 1)
{
    if (!m_sink)
        return;
    m_sink->setRange(0, m_max);
    m_sink->setPosition(0);
    m_sink->showProgress();
    m_sinceForward.start();
}

ProgressReporter::~ProgressReporter()
{
    if (m_sink)
        m_sink->hideProgress();
}

void ProgressReporter::maybeForward()
{
    const int percent = progressPercent(0, m_max, m_position);
    if (percent - m_lastPercent >= kPercentStep || m_sinceForward.elapsed() >= kIntervalMs)
        forward();
}

void ProgressReporter::forward()
{
    m_lastPercent = progressPercent(0, m_max, m_position);
    ++m_forwarded;
    m_sink->setPosition(m_position);
    m_sinceForward.restart();
}
