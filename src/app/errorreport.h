#pragma once
// The error log "saves/error.sav" and the report mailed from it.
//
// The log is a sequence of two-line entries (Windows-1251, CR LF):
//   <the error's message>
//   - - -   <time H:mm:ss> <date dd.MM.yyyy>
// Entries are appended until the user agrees to send a report. The report is
// a mailto address to the support e-mail; its body holds every line of the
// log, each preceded by an encoded carriage return ("%0D"). Every line is
// percent-encoded as UTF-8, so "&", "#", "?" or "%" in a message stay text of
// the body instead of ending it.

#include <QString>
#include <QStringList>

class Clock;
class Desktop;
class ProgramPaths;

// The log's place below the data folder.
QString errorLogPath(const ProgramPaths& paths);

// Appends one entry stamped with the clock's now. False when the log could
// not be written (the caller goes on regardless).
bool appendErrorLog(const ProgramPaths& paths, const QString& message, const Clock& clock);

// "%0D" + encoded line, for every line.
QString errorReportBody(const QStringList& logLines);
// "mailto:<support e-mail>?subject=Re:Dorvek v2.0.1 Error&BODY=" + body.
QString errorReportUrl(const QString& body);

// Reads the log, hands the report address to the shell and deletes the log
// once the shell took it. A log that cannot be read gives an empty body and
// stays; so does the whole log when the shell could not open the address.
// True when the shell took the address.
bool sendErrorReport(const ProgramPaths& paths, Desktop& desktop);
