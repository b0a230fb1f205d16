#pragma once
// Progress of a long write (the notepad's save, the HTML exports).
//
// A ProgressSink is the display (the progress window TForm4); a job drives it
// through a ProgressReporter, which is told about every line but passes on
// only the updates worth drawing: when the shown percentage moved by a few
// points or when some time went by since the last update.

#include <QElapsedTimer>
#include <QtGlobal>

class ProgressSink
{
public:
    virtual ~ProgressSink() = default;
    virtual void setRange(qint64 minimum, qint64 maximum) = 0;
    virtual void setPosition(qint64 position) = 0;
    virtual void showProgress() = 0;
    virtual void hideProgress() = 0;
};

// The share of the range that is done, 0..100. An empty range (minimum equal
// to or above maximum) counts as 0 %.
int progressPercent(qint64 minimum, qint64 maximum, qint64 position);

class ProgressReporter
{
public:
    // Sets the range 0 .. steps - 1, puts the position at 0 and shows the
    // sink. A null sink makes every call a no-op.
    ProgressReporter(ProgressSink* sink, qint64 steps);
    // Hides the sink.
    ~ProgressReporter();
    ProgressReporter(const ProgressReporter&) = delete;
    ProgressReporter& operator=(const ProgressReporter&) = delete;

    // One step done (the position advances by one).
    void step()
    {
        ++m_position;
        if (m_sink && (m_position & 15) == 0)
            maybeForward();
    }
    qint64 position() const { return m_position; }
    // How many updates reached the sink.
    int forwarded() const { return m_forwarded; }

    // Thresholds of forwarding.
    static constexpr int kPercentStep = 5;
    static constexpr int kIntervalMs = 25;

private:
    void maybeForward();
    void forward();

    ProgressSink* m_sink;
    qint64 m_max;
    qint64 m_position = 0;
    int m_lastPercent = 0;
    int m_forwarded = 0;
    QElapsedTimer m_sinceForward;
};
