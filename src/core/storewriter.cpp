#include "core/storewriter.h"

#include "core/textfile.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace {

QString writeLines(const QString& path, const QStringList& lines)
{
    QString error;
    if (!writeTextLines(path, lines, &error) && error.isEmpty())
        error = QStringLiteral("файл не записан");
    return error;
}

} // namespace

StoreWriter::StoreWriter(QString path, std::function<QStringList()> lines, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_lines(std::move(lines))
{
}

// A write that still runs goes on with its own copy and ends unseen.
StoreWriter::~StoreWriter() = default;

void StoreWriter::write(Done done)
{
    m_waiting.push_back(std::move(done));
    if (!m_writing)
        startWrite();
}

void StoreWriter::startWrite()
{
    m_writing = true;
    m_running = std::exchange(m_waiting, {});
    m_watcher = new QFutureWatcher<QString>(this);
    connect(m_watcher, &QFutureWatcherBase::finished, this, [this, watcher = m_watcher] {
        if (watcher != m_watcher)
            return; // already ended by finishNow()
        m_watcher = nullptr;
        watcher->deleteLater();
        ended(m_future.result(), std::exchange(m_running, {}));
    });
    m_future = QtConcurrent::run(writeLines, m_path, m_lines());
    m_watcher->setFuture(m_future);
}

void StoreWriter::ended(const QString& error, std::vector<Done> askers)
{
    for (const Done& done : askers) {
        if (done)
            done(error);
    }
    if (!m_waiting.empty()) {
        startWrite();
        return;
    }
    m_writing = false;
    for (const auto& then : std::exchange(m_whenWritten, {}))
        then(error.isEmpty());
    if (!m_writing) // unless one of them asked for another write
        emit writesDone();
}

void StoreWriter::whenWritten(std::function<void(bool written)> then)
{
    if (!m_writing) {
        then(true);
        return;
    }
    m_whenWritten.push_back(std::move(then));
}

void StoreWriter::finishNow()
{
    // A write that ends here may start the one that waited: wait for it too.
    while (m_watcher) {
        m_future.waitForFinished();
        delete std::exchange(m_watcher, nullptr);
        ended(m_future.result(), std::exchange(m_running, {}));
    }
}
