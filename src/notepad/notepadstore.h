#pragma once
// The notepad: a book of named pages kept in one file, "saves/blocknot.sav".
//
// File format (Windows-1251, CR LF):
//   - a title line is longer than 7 characters and starts with "$title=";
//     the rest of the line is the name of a page, blanks and "=" included;
//   - the lines before the first title line are the first page ("Главная");
//   - each title line starts a named page whose text runs to the next title
//     line or the end of the file; pages are kept in order of creation;
//   - a text line that would read as a title line is stored with one blank in
//     front of it (and keeps that blank when read back);
//   - no header, count or end marker: an empty or missing file is a book with
//     an empty first page.
// When two pages share a name, every operation acts on the first of them.
//
// The store holds the file's lines as they are; it changes only through
// save(), rename() and removePage(), and is written whole each time.

#include <QString>
#include <QStringList>

class ProgressSink;

class NotepadStore
{
public:
    static const QString TitlePrefix; // "$title="

    // The page name if the line is a title line, else the empty text.
    static QString NameTitle(const QString& line);
    static bool isTitleLine(const QString& line) { return line.size() > 7 && line.startsWith(TitlePrefix); }
    // A text line as it is stored: one blank in front when it would read as a
    // title line.
    static QString escapeLine(const QString& line);

    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines) { m_lines = lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }

    // The text of a page (empty name: the first page). Empty when no page has
    // the name; *found tells the two apart.
    QStringList pageText(const QString& name, bool* found = nullptr) const;
    // The names of the named pages, in file order (the page list without
    // "Главная").
    QStringList pageNames() const;
    bool hasPage(const QString& name) const;

    // Puts the text of the open page into the store: the first page (empty
    // name), an existing page, or a new page appended at the end. A new page
    // with no text is not created; an existing page whose text is emptied
    // keeps its title line.
    void savePage(const QString& name, const QStringList& text);

    // The name a new page gets when `requested` is asked for: "New" for an
    // empty request; "1" is appended while a page of that name exists.
    QString newPageName(const QString& requested) const;

    enum class RenameResult { Renamed, EmptyName, TitleLikeName, NameTaken, NoSuchPage };
    // Gives the page `oldName` the name `newName`. Refused (store unchanged)
    // for an empty name, a name that is itself a title line, or a name some
    // page already has (the old name included).
    RenameResult rename(const QString& oldName, const QString& newName);
    // Removes a page's title line and its text. False when there is no such page.
    bool removePage(const QString& name);

    // Reads the file; false (store emptied) when it cannot be read.
    bool load(const QString& path);
    // Writes the whole store through a temporary file and a rename; on failure
    // the file on disk stays as it was. Progress (0 .. line count - 1) goes to
    // the sink when one is given.
    bool write(const QString& path, ProgressSink* progress = nullptr, QString* error = nullptr) const;

private:
    qsizetype titleIndex(const QString& name) const;
    qsizetype nextTitle(qsizetype from) const;
    void replaceRange(qsizetype begin, qsizetype end, const QStringList& with);

    QStringList m_lines;
};
