#pragma once
// The notepad as the windows use it: the page store, its file and the name
// of the open page. The page list window and the notepad tab both work
// through it; every change that writes the file returns the result, so the
// window that asked can tell the user.

#include "notepad/notepadstore.h"

#include <QObject>
#include <QString>

class ProgressSink;

class NotepadSession : public QObject
{
    Q_OBJECT
public:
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
    bool savePage(const QStringList& text, ProgressSink* progress = nullptr, QString* error = nullptr);
    // Writes the whole store.
    bool write(ProgressSink* progress = nullptr, QString* error = nullptr) const;

    // Renames a page and writes the file. A refused rename changes nothing;
    // a renamed page stays renamed in memory when the file cannot be written
    // (*error says why).
    NotepadStore::RenameResult rename(const QString& oldName, const QString& newName, QString* error = nullptr);
    // Removes a page and writes the file; false when there is no such page or
    // the file could not be written (*error says why).
    bool remove(const QString& name, QString* error = nullptr);

signals:
    void pageRenamed(const QString& oldName, const QString& newName);
    void pageRemoved(const QString& name);

private:
    QString m_path;
    QString m_open;
    NotepadStore m_store;
};
