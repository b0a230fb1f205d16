#pragma once
// Long jobs (an export of every notepad page ...) run on a worker thread, so
// the window's thread never stalls and never pumps events in the middle of
// its work:
//
//     runInBackground<QString>(window, [copy](ProgressSink* p) { ... return error; },
//         [window](const QString& error) { ... }, window->progressWindow());
//
// The job gets everything it needs at its start (copies: nothing it reads
// may be changed by the window meanwhile) and a ProgressSink that is safe to
// call from the worker; its progress reaches `display` on the context's
// thread every few dozen milliseconds. `done` gets the job's result on the
// context's thread, and only if the context still lives: a closed window
// never gets a late call.

#include "core/progress.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <functional>
#include <memory>

// The worker's side of the progress: plain atomics the window's thread reads.
class ProgressRelay : public ProgressSink
{
public:
    void setRange(qint64 minimum, qint64 maximum) override
    {
        m_min = minimum;
        m_max = maximum;
        m_ranged = true;
    }
    void setPosition(qint64 position) override { m_pos = position; }
    void showProgress() override { m_shown = true; }
    void hideProgress() override { m_shown = false; }

    // Hands what changed to the display (on the display's thread).
    void forwardTo(ProgressSink& display)
    {
        const bool shown = m_shown;
        if (m_ranged.exchange(false))
            display.setRange(m_min, m_max);
        if (shown && !m_displayShown)
            display.showProgress();
        if (!shown && m_displayShown)
            display.hideProgress();
        m_displayShown = shown;
        if (shown)
            display.setPosition(m_pos);
    }

private:
    std::atomic<qint64> m_min { 0 };
    std::atomic<qint64> m_max { 0 };
    std::atomic<qint64> m_pos { 0 };
    std::atomic<bool> m_ranged { false };
    std::atomic<bool> m_shown { false };
    bool m_displayShown = false; // the display's thread only
};

template <typename Result>
void runInBackground(QObject* context, std::function<Result(ProgressSink*)> job, std::function<void(Result)> done,
    ProgressSink* display = nullptr)
{
    auto relay = std::make_shared<ProgressRelay>();
    auto* watcher = new QFutureWatcher<Result>(context);
    QTimer* poll = nullptr;
    if (display) {
        poll = new QTimer(watcher);
        poll->setInterval(40);
        QObject::connect(poll, &QTimer::timeout, watcher, [relay, display] { relay->forwardTo(*display); });
        poll->start();
    }
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, relay, display, done] {
        if (display) {
            relay->hideProgress();
            relay->forwardTo(*display);
        }
        watcher->deleteLater();
        if (done)
            done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run([job, relay] { return job(relay.get()); }));
}
