// The longest time the window's event loop went without turning, measured
// while one operation runs: a precise 2 ms timer notes when it fires, and
// the largest distance between two firings is the longest stall.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class LoopWatch : public QObject
{
public:
    explicit LoopWatch(QObject* parent = nullptr)
        : QObject(parent)
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(2);
        connect(&timer_, &QTimer::timeout, this, [this] {
            const qint64 now = clock_.nsecsElapsed();
            if (now - last_ > longest_)
                longest_ = now - last_;
            last_ = now;
        });
    }

    // Starts a new measurement.
    void start()
    {
        longest_ = 0;
        clock_.start();
        last_ = 0;
        timer_.start();
    }

    // Ends the measurement and gives the longest gap in milliseconds,
    // counting the time since the last firing as a gap too.
    double stop()
    {
        timer_.stop();
        const qint64 now = clock_.nsecsElapsed();
        if (now - last_ > longest_)
            longest_ = now - last_;
        return double(longest_) / 1e6;
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};
