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
// The store keeps the file's bytes as they were read and an index of its
// pages: loading finds the title lines in the bytes and decodes only the
// page names. A page's text is decoded when it is asked for; a page that is
// saved keeps its new text encoded (a text given by savePageText() first as
// it came, until a write's worker encoded it). Writing puts the pages' bytes
// one after the other, so a page nobody touched goes back to the file as it
// came, its line ends made CR LF. The store changes only through savePage(), rename()
// and removePage(), and is written whole each time.
//
// Copies share the bytes and the index (a copy costs next to nothing), so a
// long job can work on a copy while the original goes on changing.

#include "core/contentstamp.h"
#include "core/textfile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class ProgressReporter;
class ProgressSink;
class QIODevice;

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

    NotepadStore();

    // Every line of the store, title lines included, decoded. For small
    // stores and tests: a large store is better read page by page.
    QStringList lines() const;
    // Makes the store what a file of these lines would read as.
    void setLines(const QStringList& lines);
    // Makes the store what a file of these bytes reads as.
    void setBytes(const QByteArray& bytes);
    // The bytes write() puts into the file.
    QByteArray bytes() const;
    // No line at all (an empty or missing file).
    bool isEmpty() const;
    // The lines of the store, title lines included.
    qsizetype lineCount() const;

    // The pages by position: 0 is the first page ("Главная"), then the named
    // pages in file order.
    qsizetype pageCount() const { return m_pages.size(); }
    // The name of a page; empty for the first page.
    QString pageName(qsizetype page) const { return m_pages.at(page).name; }
    // The lines of a page as stored, decoded.
    QStringList pageLines(qsizetype page) const;
    // A number the page's text keeps while it stays the same (in copies of
    // the store too) and never has again once it changed (newContentStamp()).
    quint64 pageStamp(qsizetype page) const { return m_pages.at(page).stamp; }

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
    // The same with the text as one string whose lines end at LF (a CR just
    // before it dropped), U+2029 and U+2028, as a text area holds it (an
    // empty text has no lines): the same bytes as savePage() of its lines.
    // The string is kept as it is (a copy of a text area's text costs
    // nothing) and encoded when the store is written, or by encodeTexts().
    void savePageText(const QString& name, const QString& text);
    // Encodes the texts savePageText() kept (for a copy, off the window's
    // thread); adoptEncoded() hands the result back to the original.
    void encodeTexts();
    // Takes over from `encoded` (a copy after encodeTexts()) the bytes of
    // each kept text it still holds unchanged.
    void adoptEncoded(const NotepadStore& encoded);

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

    // Reads the file (a large one is mapped, see FileBytes); false (store
    // emptied) when it cannot be read.
    bool load(const QString& path, QString* error = nullptr);
    // True when another program rewrote the file in place since load(): the
    // pages not saved since can then no longer be read (they read as empty)
    // nor written (write() fails and leaves the file as it is).
    bool changedOnDisk() const;
    // Writes the whole store through a temporary file and a rename; on failure
    // the file on disk stays as it was. Progress (0 .. line count - 1) goes to
    // the sink when one is given.
    bool write(const QString& path, ProgressSink* progress = nullptr, QString* error = nullptr) const;

private:
    // A page: its name and its text as bytes, a stretch of a buffer that is
    // either the whole file as read (shared by all pages from it) or the
    // page's own text once it was saved.
    struct Page
    {
        QString name; // empty for the first page, which has no title line
        QByteArray buffer;
        qsizetype begin = 0;
        qsizetype end = 0;
        bool fromFile = false; // a stretch of m_file
        // A text kept as savePageText() got it, not yet encoded; after
        // encodeTexts(), the text the bytes were made from (textEncoded).
        QString raw;
        bool rawOnly = false; // the page's text is `raw`; buffer is unused
        bool textEncoded = false;
        // Each new page text is a new Page, so it gets a new stamp.
        quint64 stamp = newContentStamp();

        QByteArrayView text() const { return QByteArrayView(buffer.constData() + begin, end - begin); }
    };

    // The bytes savePageText() stores for a text.
    static QByteArray encodeText(QStringView text);

    qsizetype pageIndex(const QString& name) const;
    void putPage(const QString& name, QByteArray bytes);
    void putPage(const QString& name, Page page);
    static Page pageOf(const QByteArray& bytes);
    static bool writePages(const QList<Page>& pages, QIODevice& out, ProgressReporter& reporter);

    bool readable(const Page& page) const { return !page.fromFile || m_file.unchanged(); }
    bool allReadable() const;

    QList<Page> m_pages; // never empty: the first page is always there
    FileBytes m_file; // the file as loaded
};
