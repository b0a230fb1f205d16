/*
 * Keeps the day-text file as one flat list of lines and edits records in that list. A record is
 * found at the first line equal to its key, and spanAt stretches it to the next terminator line or
 * to the end of the list. dayText, removeDay and setDayText all go through findRecord, so each of
 * them sees only the first record for a key. setDayText removes that record and appends a new one
 * at the end. load and write move the whole list to and from the file as it is.
 */
#include "calendar/daytextstore.h"

#include "core/textfile.h"

const QString DayTextStore::EndLine = QStringLiteral("&END&;");

QString DayTextStore::dayKey(const QDate& date)
{
    // Zero-padded day, then month: 5 March gives "05 03", the form compared against whole lines.
    return QStringLiteral("%1 %2").arg(date.day(), 2, 10, QLatin1Char('0')).arg(date.month(), 2, 10, QLatin1Char('0'));
}

QString DayTextStore::monthLabel(int month)
{
    static const char* const names[] = { "Января", "Февраля", "Марта", "Апреля", "Мая", "Июня", "Июля", "Августа",
        "Сентября", "Октября", "Ноября", "Декабря" };
    // A month outside 1..12 gives an empty string instead of reading past the table.
    if (month < 1 || month > 12)
        return QString();
    return QString::fromUtf8(names[month - 1]);
}

DayTextStore::Span DayTextStore::spanAt(const QStringList& lines, qsizetype first)
{
    // The search starts after the key line, so it finds the first terminator following it; without
    // one the record runs to the last line.
    const qsizetype end = lines.indexOf(EndLine, first + 1);
    Span s;
    s.first = first;
    s.terminated = end >= 0;
    s.last = s.terminated ? end : lines.size() - 1;
    return s;
}

bool DayTextStore::findRecord(const QString& key, Span* span) const
{
    // Only the first line equal to the key counts, wherever it stands.
    const qsizetype first = m_lines.indexOf(key);
    if (first < 0)
        return false;
    *span = spanAt(m_lines, first);
    return true;
}

QStringList DayTextStore::dayText(const QString& key) const
{
    Span s;
    if (!findRecord(key, &s))
        return {};
    const qsizetype end = s.terminated ? s.last : s.last + 1;
    return m_lines.mid(s.first + 1, end - s.first - 1);
}

bool DayTextStore::removeDay(const QString& key)
{
    Span s;
    if (!findRecord(key, &s))
        return false;
    // Removes the key line through the terminator, or through the last line when there is none.
    m_lines.remove(s.first, s.last - s.first + 1);
    return true;
}

QStringList DayTextStore::escapeText(const QString& key, const QStringList& text)
{
    QStringList out;
    out.reserve(text.size());
    for (const QString& line : text)
        out << (line == key ? QLatin1Char(' ') + line + QLatin1Char(' ') : line);
    return out;
}

DayTextStore::SaveResult DayTextStore::setDayText(const QString& key, const QStringList& text)
{
    // Checked before anything is removed, so a refused text leaves the store as it was.
    if (text.contains(EndLine))
        return SaveResult::ReservedWord;
    // The result is ignored: a day without a record has nothing to remove, and an empty text ends
    // as a deletion.
    removeDay(key);
    if (text.isEmpty())
        return SaveResult::Deleted;
    // Appended as the file has always had it, even after lines without a
    // terminator (whose text then runs on into this record).
    m_lines << key << escapeText(key, text) << EndLine;
    return SaveResult::Saved;
}

bool DayTextStore::load(const QString& path, QString* error)
{
    // Cleared first so no path leaves old lines behind; a path that is no regular file counts as
    // an empty store.
    m_lines.clear();
    if (!isRegularFile(path))
        return true;
    if (!readTextLines(path, &m_lines, error)) {
        m_lines.clear();
        return false;
    }
    return true;
}

bool DayTextStore::write(const QString& path, QString* error) const
{
    return writeTextLines(path, m_lines, error);
}
