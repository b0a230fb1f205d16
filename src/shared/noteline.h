#pragma once
// A note line as the notes list stores it: the text, then the moment it was
// added. The notes make them, and so do the features that hand lines to the
// notes (clipboard, RSS), which refuse a line the notes would not take.

#include <QDateTime>
#include <QString>

// The note editor's limit, and the longest line others may append.
constexpr int kMaxNoteLine = 1000;

// The stamp appended to a new note: seven blanks, "<", date, blank, time, ">".
QString noteStamp(const QDateTime& when);
// The note line of a new note.
inline QString noteLine(const QString& text, const QDateTime& when)
{
    return text + noteStamp(when);
}
