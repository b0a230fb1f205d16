#pragma once
// The day texts of the event calendar: "saves/prazdnik.sav".
//
// File format (Windows-1251, CR LF, no header): a sequence of records in the
// order they were last saved, each
//   a key line "DD MM" (day and month, two digits each, one blank between);
//   the day's text, line by line; a line equal to the record's own key is
//     stored with a blank before and after it;
//   "&END&;".
// A text line "&END&;" is never stored. A record without terminator at the
// end of the file runs to its end.
//
// A day's record is found at the first line equal to its key, wherever that
// line stands (even inside another day's text: this is why a day's own key
// in its text is stored padded); its text runs from there to the next
// "&END&;" or the end of the file. Texts come back every year; a text for
// 29 February shows only on that day.

#include <QDate>
#include <QString>
#include <QStringList>

class DayTextStore
{
public:
    static const QString EndLine; // "&END&;"

    // "DD MM" of a date.
    static QString dayKey(const QDate& date);
    // The month in the genitive for the month label `Label2` ("Января" ..).
    static QString monthLabel(int month);

    // A record's place in the lines: the key line and the last line (the
    // terminator, or the file's last line when there is none).
    struct Span
    {
        qsizetype first = 0;
        qsizetype last = 0;
        bool terminated = false;
    };
    // The record whose key line is lines[first].
    static Span spanAt(const QStringList& lines, qsizetype first);

    const QStringList& lines() const { return m_lines; } // ListBox6
    void setLines(const QStringList& lines) { m_lines = lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }

    // The text of the first record with this key (empty when none).
    QStringList dayText(const QString& key) const;
    // Removes the first record with this key; false when there is none.
    bool removeDay(const QString& key);

    enum class SaveResult { Saved, Deleted, ReservedWord };
    // Puts the day's text in place of its record: the day's first record is
    // removed and, for a text with lines, a new one is appended at the end
    // (an edited day moves to the end). A text holding a line "&END&;" is
    // refused and nothing changes. Lines equal to the key get a blank on
    // both sides.
    SaveResult setDayText(const QString& key, const QStringList& text);
    // The text as it is stored under the key.
    static QStringList escapeText(const QString& key, const QStringList& text);

    // Reads the file; a missing file is an empty store (true). False (store
    // emptied) when it exists but cannot be read.
    bool load(const QString& path, QString* error = nullptr);
    bool write(const QString& path, QString* error = nullptr) const;

private:
    bool findRecord(const QString& key, Span* span) const;

    QStringList m_lines;
};
