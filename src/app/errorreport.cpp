/*
 * Keeps the error log and turns it into a mailto report. appendErrorLog adds a message line and a
 * stamp line. sendErrorReport reads every line back, encodes the lines into the body and hands the
 * address to the shell.
 */
#include "app/errorreport.h"

#include "core/buildsettings.h"
#include "core/clock.h"
#include "core/programpaths.h"
#include "core/textfile.h"
#include "desktop/desktop.h"

#include <QFile>
#include <QUrl>

QString errorLogPath(const ProgramPaths& paths)
{
    return paths.file(QStringLiteral("saves/error.sav"));
}

bool appendErrorLog(const ProgramPaths& paths, const QString& message, const Clock& clock)
{
    const QDateTime now = clock.now();
    const QString stamp
        = QStringLiteral("- - -   ") + longTimeText(now.time()) + QLatin1Char(' ') + shortDateText(now.date());
    return appendTextLines(errorLogPath(paths), { message, stamp });
}

QString errorReportBody(const QStringList& logLines)
{
    QString body;
    for (const QString& line : logLines)
        body += QStringLiteral("%0D") + QString::fromLatin1(QUrl::toPercentEncoding(line));
    return body;
}

QString errorReportUrl(const QString& body)
{
    // The body is added after BODY= as it is, because errorReportBody has already encoded each
    // line.
    return QStringLiteral("mailto:") + QStringLiteral(DORVEK_SUPPORT_EMAIL) + QStringLiteral("?subject=Re:")
        + QStringLiteral(DORVEK_VERSION_TEXT) + QStringLiteral(" Error&BODY=") + body;
}

bool sendErrorReport(const ProgramPaths& paths, Desktop& desktop)
{
    const QString log = errorLogPath(paths);
    QStringList lines;
    const bool read = readTextLines(log, &lines);
    const bool taken = desktop.openWithShell(errorReportUrl(errorReportBody(lines)));
    // Delete only what reached the mail program; otherwise the entries wait
    // for the next report.
    if (read && taken)
        QFile::remove(log);
    return taken;
}
