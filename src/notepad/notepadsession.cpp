/*
 * Applies each change to the in-memory store at once and then queues a write of a copy of that
 * store. Only one background write runs at a time. Askers who arrive meanwhile collect in
 * m_waiting and share the next write, which startWrite launches when the current one finishes.
 * Rename and removal call beforeChange, change the store, emit their signal and queue a write.
 * Callbacks given to whenWritten run once no write runs or waits.
 */
#include "notepad/notepadsession.h"

#include "core/backgroundjob.h"
#include "core/textfile.h"

#include <memory>
#include <utility>

NotepadSession::NotepadSession(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
{
}

bool NotepadSession::load(QString* error)
{
    if (m_store.load(m_path, error))
        return true;
    // A failed read still counts as success when no regular file is there. Only a file that exists
    // but could not be read returns false.
    return !isRegularFile(m_path); // a missing file: a new notepad
}

void NotepadSession::savePage(const QStringList& text, Done done, ProgressSink* progress)
{
    m_store.savePage(m_open, text);
    write(std::move(done), progress);
}

void NotepadSession::savePageText(const QString& text, Done done, ProgressSink* progress)
{
    m_store.savePageText(m_open, text);
    write(std::move(done), progress);
}

void NotepadSession::write(Done done, ProgressSink* progress)
{
    // Only the latest progress sink given is kept. A waiting write shows its progress in the last
    // sink passed before it starts.
    m_waiting.push_back(std::move(done));
    if (progress)
        m_progress = progress;
    if (!m_writing)
        startWrite();
}

void NotepadSession::startWrite()
{
    m_writing = true;
    // The askers and the sink are taken now, so requests that arrive during this write wait for
    // the next one, which sees the store as it is by then.
    std::vector<Done> askers = std::exchange(m_waiting, {});
    ProgressSink* progress = std::exchange(m_progress, nullptr);
    // The worker encodes the texts the store keeps as the text area gave them
    // and hands the bytes back, so the window's thread never encodes a page.
    struct Written
    {
        NotepadStore book;
        QString error;
    };
    runInBackground<std::shared_ptr<Written>>(
        this,
        [book = m_store, path = m_path](ProgressSink* sink) {
            auto w = std::make_shared<Written>();
            w->book = book;
            w->book.encodeTexts();
            if (!w->book.write(path, sink, &w->error) && w->error.isEmpty())
                w->error = QStringLiteral("файл не записан");
            return w;
        },
        [this, askers = std::move(askers)](const std::shared_ptr<Written>& written) {
            // adoptEncoded takes back only texts that are still unchanged. A page saved again
            // during the write keeps its newer text.
            m_store.adoptEncoded(written->book);
            const QString error = written->error;
            for (const Done& done : askers) {
                if (done)
                    done(error);
            }
            // Requests that arrived during this write start the next write before any whenWritten
            // callback or writesDone runs.
            if (!m_waiting.empty()) {
                startWrite();
                return;
            }
            m_writing = false;
            for (const auto& then : std::exchange(m_whenWritten, {}))
                then();
            if (!m_writing) // unless one of them asked for another write
                emit writesDone();
        },
        progress);
}

void NotepadSession::whenWritten(std::function<void()> then)
{
    if (!m_writing) {
        then();
        return;
    }
    m_whenWritten.push_back(std::move(then));
}

NotepadStore::RenameResult NotepadSession::rename(const QString& oldName, const QString& newName, Done done)
{
    if (beforeChange)
        beforeChange();
    const NotepadStore::RenameResult r = m_store.rename(oldName, newName);
    if (r != NotepadStore::RenameResult::Renamed)
        return r;
    if (m_open == oldName)
        m_open = newName;
    emit pageRenamed(oldName, newName);
    write(std::move(done));
    return r;
}

bool NotepadSession::remove(const QString& name, Done done)
{
    if (beforeChange)
        beforeChange();
    if (!m_store.removePage(name))
        return false;
    emit pageRemoved(name);
    write(std::move(done));
    return true;
}
