#pragma once
// "Создать листочек": the organizer's side of a reminder note. The text is
// written to "saves/message.msg" of the data folder and a new note program is started from the
// program folder; the note reads the file once at its start, so every note
// keeps the text it was started with.

#include <QStringList>

class Desktop;
class ProgramPaths;

// Writes the lines (Windows-1251, CR LF, the whole file replaced) and starts
// "<program folder>/message" without waiting. A text that is empty (no lines,
// or one empty line) does nothing. The program is started even when the file
// could not be written. True when the note program was started.
bool startReminderNote(const ProgramPaths& paths, Desktop& desktop, const QStringList& lines);
