#pragma once
// The notes: "saves/zametki.sav", one note line per line, in list order.
//
// File format (Windows-1251, CR LF, no header or terminator; a missing file
// is an empty list). A note line is the note's text followed by the moment it
// was added:
//
//   text "       <" short date " " long time ">"      e.g. Купить хлеб       <05.03.2005 9:05:07>
//
// The stamp belongs to the stored text: editing a note edits the whole line
// and adds no new stamp. Other parts of the organizer append notes in the same
// form and refuse a line longer than kMaxNoteLine characters.

#include "shared/noteline.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The two cells of a note in the HTML export: the text part is the first
// (length - 21) characters (none when shorter), the stamp part the last 22
// characters (the whole line when shorter); they share one character, as a
// rule a blank of the gap.
struct NoteCells
{
    QString text;
    QString stamp;
};
NoteCells noteCells(const QString& line);

class NoteStore
{
public:
    const QStringList& lines() const { return m_lines; } // ListBox4
    qsizetype size() const { return m_lines.size(); }
    void setLines(const QStringList& lines) { m_lines = lines; }

    // Appends a note with the stamp of `when`; returns its index.
    qsizetype add(const QString& text, const QDateTime& when);
    void replace(qsizetype index, const QString& line);
    void removeAt(qsizetype index);
    // Swaps the note with the one above / below. The note's new index, or -1
    // when nothing moved (no such note, or the first note up, the last down).
    qsizetype moveUp(qsizetype index);
    qsizetype moveDown(qsizetype index);

    enum class LoadResult { Loaded, Missing, Failed };
    // Reads the file; the list stays as it was when the file is missing or
    // cannot be read (the reason of a failure in *error).
    LoadResult load(const QString& path, QString* error = nullptr);
    // ZSave: writes every line in order, atomically; false with the reason.
    bool save(const QString& path, QString* error = nullptr) const;

private:
    QStringList m_lines;
};
