#include "notepad/notepadsession.h"

#include "core/textfile.h"

NotepadSession::NotepadSession(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
{
}

bool NotepadSession::load(QString* error)
{
    if (m_store.load(m_path, error))
        return true;
    return !isRegularFile(m_path); // a missing file: a new notepad
}

bool NotepadSession::savePage(const QStringList& text, ProgressSink* progress, QString* error)
{
    m_store.savePage(m_open, text);
    return write(progress, error);
}

bool NotepadSession::write(ProgressSink* progress, QString* error) const
{
    return m_store.write(m_path, progress, error);
}

NotepadStore::RenameResult NotepadSession::rename(const QString& oldName, const QString& newName, QString* error)
{
    const NotepadStore::RenameResult r = m_store.rename(oldName, newName);
    if (r != NotepadStore::RenameResult::Renamed)
        return r;
    if (m_open == oldName)
        m_open = newName;
    emit pageRenamed(oldName, newName);
    write(nullptr, error);
    return r;
}

bool NotepadSession::remove(const QString& name, QString* error)
{
    if (!m_store.removePage(name))
        return false;
    emit pageRemoved(name);
    return write(nullptr, error);
}
