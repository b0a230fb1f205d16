/*
 * Reads and writes the record layout of the snooze files. records() groups each mark line with its
 * body up to the terminator, appendRecord() writes one record and escapes the terminator inside
 * the body, and read() treats a missing file as empty.
 */
#include "shared/snoozefile.h"

#include "core/textfile.h"
#include "shared/missedtime.h"

namespace SnoozeFile {

const QString EndLine = QStringLiteral("&END&;");

QList<Record> records(const QByteArray& bytes)
{
    QList<Record> out;
    const QStringList lines = text1251::splitLines(bytes);
    qsizetype i = 0;
    while (i < lines.size()) {
        if (lines.at(i).isEmpty()) { // blank lines between records
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < lines.size() && lines.at(j) != EndLine)
            ++j;
        // When the last record has no terminator, j stops at lines.size(), so the body runs to the
        // end and i moves past it.
        out.append({ MissedTime::markFromText(lines.at(i)), lines.mid(i + 1, j - i - 1) });
        i = j + 1;
    }
    return out;
}

void appendRecord(QStringList& lines, const QDateTime& at, const QStringList& body)
{
    lines << MissedTime::markText(at);
    for (const QString& t : body)
        lines << (t == EndLine ? QLatin1Char(' ') + t : t);
    lines << EndLine;
}

bool read(const QString& path, QByteArray* bytes, QString* error)
{
    bytes->clear();
    if (!isRegularFile(path))
        return true;
    if (readFileBytes(path, bytes))
        return true;
    if (error)
        *error = QStringLiteral("Не удалось прочитать файл");
    return false;
}

} // namespace SnoozeFile
