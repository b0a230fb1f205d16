#pragma once
// The writes of one store's file (a list of lines) on a worker thread, so the
// window never waits for the disk or for the encoding of a large list.
//
// Writes run one at a time, in order: a write asked for while another runs
// follows it with the lines as they are by then (the writes asked for
// meanwhile share that one). The worker gets an implicitly shared copy of the
// lines taken when its write starts, so the store may change meanwhile. Each
// asker gets the result of the write that carried its change, on the
// writer's thread; a writer that is gone makes no late call.

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

template <typename T> class QFutureWatcher;

class StoreWriter : public QObject
{
    Q_OBJECT
public:
    // The result of a write: empty when the file was written, else the reason.
    using Done = std::function<void(const QString& error)>;

    // `lines` gives the store's lines as they are now; `path` is the file.
    StoreWriter(QString path, std::function<QStringList()> lines, QObject* parent = nullptr);
    ~StoreWriter() override;

    const QString& path() const { return m_path; }

    // Writes the lines (now or after the write that runs).
    void write(Done done = {});

    // A write runs or waits.
    bool isWriting() const { return m_writing; }
    // Runs `then` once no write runs or waits: at once (with true) when none
    // does, else after the last one, with whether it wrote the file (the last
    // write carries every change before it).
    void whenWritten(std::function<void(bool written)> then);

    // Ends the writes here and now, for the end of the program once the
    // event loop has stopped: waits for the write that runs and does the one
    // that waits on this thread. Every asker gets its result.
    void finishNow();

signals:
    // The last write asked for has ended; none runs or waits.
    void writesDone();

private:
    void startWrite();
    void ended(const QString& error, std::vector<Done> askers);

    QString m_path;
    std::function<QStringList()> m_lines;
    bool m_writing = false;
    std::vector<Done> m_waiting; // the askers of the next write
    std::vector<Done> m_running; // the askers of the write that runs
    QFuture<QString> m_future;
    QFutureWatcher<QString>* m_watcher = nullptr;
    std::vector<std::function<void(bool)>> m_whenWritten;
};
