#pragma once
// The notepad as the windows use it: the page store, its file and the name
// of the open page. The page list window and the notepad tab both work
// through it.
//
// Every change goes into the store at once and is written to the file on a
// worker thread (a copy of the store as it was then), so the window never
// waits for the disk. Writes run one at a time, in order: a write asked for
// while another runs follows it, with the store as it is by then (the writes
// asked for meanwhile share that one). Each asker gets the result of the
// write that carried its change, on the window's thread, to tell the user.

#include "notepad/notepadstore.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class ProgressSink;

class NotepadSession : public QObject
{
    Q_OBJECT
public:
    // The result of a write: empty when the file was written, else the reason.
    using Done = std::function<void(const QString& error)>;

    explicit NotepadSession(QString path, QObject* parent = nullptr);

    const QString& path() const { return m_path; }
    NotepadStore& store() { return m_store; }
    const NotepadStore& store() const { return m_store; }

    // The open page's name, empty for the first page "Главная".
    const QString& openPage() const { return m_open; }
    void setOpenPage(const QString& name) { m_open = name; }

    // Reads the file; a missing file is an empty notepad. False, with the
    // reason, when the file is there but cannot be read.
    bool load(QString* error = nullptr);

    // Puts the open page's text into the store and writes the file. On a
    // failure the store keeps the text and the file stays as it was.
    void savePage(const QStringList& text, Done done, ProgressSink* progress = nullptr);
    // The same with the text as the text area holds it (NotepadStore::savePageText()).
    void savePageText(const QString& text, Done done, ProgressSink* progress = nullptr);
    // Writes the whole store.
    void write(Done done, ProgressSink* progress = nullptr);

    // Renames a page and writes the file. A refused rename changes nothing
    // and writes nothing; a renamed page stays renamed in memory when the
    // file cannot be written (`done` gets the reason).
    NotepadStore::RenameResult rename(const QString& oldName, const QString& newName, Done done);
    // Removes a page and writes the file; false (nothing written) when there
    // is no such page.
    bool remove(const QString& name, Done done);

    // Called before a rename or a removal changes the store.
    std::function<void()> beforeChange;

    // A write runs or waits.
    bool isWriting() const { return m_writing; }
    // Runs `then` once no write runs or waits (at once when none does).
    void whenWritten(std::function<void()> then);

signals:
    void pageRenamed(const QString& oldName, const QString& newName);
    void pageRemoved(const QString& name);
    // The last write asked for has ended; none runs or waits.
    void writesDone();

private:
    void startWrite();

    QString m_path;
    QString m_open;
    NotepadStore m_store;
    bool m_writing = false;
    std::vector<Done> m_waiting; // the askers of the next write
    ProgressSink* m_progress = nullptr; // where the next write shows its progress
    std::vector<std::function<void()>> m_whenWritten;
};
