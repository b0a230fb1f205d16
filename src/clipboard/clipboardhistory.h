#pragma once
// The clipboard history: the texts taken from the clipboard, newest first.
// It lives only in memory and starts empty at every start of the program.
//
// As a list of lines (ListBox_Buf2) the history is, for each record from the
// newest, the lines of its text followed by the marker line "#buffer":
//
//   second text, line 1
//   second text, line 2
//   #buffer
//   first text
//   #buffer
//
// A text line that is exactly "#buffer" is recorded as " #buffer" (with a
// leading blank), so that a marker never stands inside a record. Each record
// keeps its text as the clipboard gave it (its own line ends), escaped.

#include <QList>
#include <QString>
#include <QStringList>

class QDateTime;

inline constexpr char kBufferMarker[] = "#buffer";
// The preview shows this many characters of a text at most.
inline constexpr int kPreviewLength = 55;

// The lines of a text as the history counts them: CR LF, LF and CR each end a
// line; a line end at the very end starts no further line; "" has no lines.
QStringList historyLines(const QString& text);

// The text with a blank put before every line that is exactly "#buffer";
// every other character, line ends included, stays. *changed tells whether a
// line was changed.
QString escapeMarkers(const QString& text, bool* changed = nullptr);

// The text without the empty lines at its start (the line ends there).
QString withoutLeadingEmptyLines(const QString& text);

// AddBuffer: the text of record `index` of the history's line form, its lines
// joined with CR LF, the empty lines before its first non-empty line left
// out. Index 0 is the lines from the start up to the first marker; index k
// the lines after the k-th marker up to the next one. A negative index, or
// one with fewer than k markers before it, gives "".
QString AddBuffer(const QStringList& lines, int index);

// The list entry of a text: its first kPreviewLength characters (line ends
// count as characters).
QString bufferPreview(const QString& text);

class ClipboardHistory
{
public:
    // Offers a text found on the clipboard. A text that is empty or, once
    // escaped, equal to the last recorded one is not recorded (false). Otherwise the escaped
    // text becomes the newest record and the last recorded text; when the
    // escaping changed a line, *writeBack gets the text for the clipboard
    // (else it is emptied).
    bool offer(const QString& clipboardText, QString* writeBack = nullptr);

    qsizetype size() const { return m_records.size(); }
    bool isEmpty() const { return m_records.isEmpty(); }
    // ListBox_Buf's entry of record i.
    QString preview(qsizetype i) const;
    // The record as recorded (escaped, its own line ends).
    const QString& record(qsizetype i) const { return m_records.at(i); }
    // What goes back on the clipboard: the record without its leading empty
    // lines, its own line ends kept.
    QString clipboardText(qsizetype i) const;
    // AddBuffer's text of record i (lines joined with CR LF).
    QString text(qsizetype i) const;
    // ListBox_Buf2: every record's lines, each record closed by "#buffer".
    QStringList lines() const;

    // Memo_buf2: the last recorded text; none at start and after clear().
    bool hasLast() const { return m_hasLast; }
    const QString& last() const { return m_last; }

    // Put back and delete leave the newest record alone: true for 1..size-1.
    bool isOlderEntry(qsizetype i) const { return i >= 1 && i < m_records.size(); }
    // Deletes an older record (false, and nothing changes, for the newest or
    // no record).
    bool remove(qsizetype i);
    // Empties the history and forgets the last recorded text.
    void clear();

private:
    QList<QString> m_records; // newest first
    QString m_last;
    bool m_hasLast = false;
};

// "Добавить в Заметки": the note made of a text and the moment, and whether
// it fits the notes (at most 1000 characters with its line ends as CR LF).
// The notes keep one line per line of the file: a text of several lines
// gives several note lines, the stamp on the last, as the file reads back.
struct ClipboardNote
{
    QString line; // the whole note, lines joined with CR LF
    QStringList noteLines; // as the notes list and file keep it
    bool fits = false;
};
ClipboardNote clipboardNote(const QString& addBufferText, const QDateTime& when);
