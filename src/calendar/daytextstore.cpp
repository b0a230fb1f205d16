#include "calendar/daytextstore.h"

#include "core/textfile.h"

const QString DayTextStore::EndLine = QStringLiteral("&END&;");

QString DayTextStore::dayKey(const QDate& date)
{
    return QStringLiteral("%1 %2").arg(date.day(), 2, 10, QLatin1Char('0')).arg(date.month(), 2, 10, QLatin1Char('0'));
}

QString DayTextStore::monthLabel(int month)
{
    static const char* const names[] = { "Января", "Феврвля", "Марта", "Апреля", "Мая", "Июня", "Июля", "Августа",
        "Сентября", "Октября", "Ноября", "Декабря" };
    if (month < 1 || month > 12)
        return QString();
    return QString::fromUtf8(names[month - 1]);
}

QList<DayTextStore::Span> DayTextStore::spans(const QStringList& lines)
{
    QList<Span> out;
    const qsizetype count = lines.size();
    qsizetype i = 0;
    while (i < count) {
        qsizetype j = i + 1;
        while (j < count && lines.at(j) != EndLine)
            ++j;
        Span s;
        s.first = i;
        s.terminated = j < count;
        s.last = s.terminated ? j : count - 1;
        out << s;
        i = j + 1;
    }
    return out;
}

qsizetype DayTextStore::findRecord(const QString& key, Span* span) const
{
    const QList<Span> all = spans(m_lines);
    for (qsizetype n = 0; n < all.size(); ++n) {
        if (m_lines.at(all.at(n).first) == key) {
            *span = all.at(n);
            return n;
        }
    }
    return -1;
}

QStringList DayTextStore::dayText(const QString& key) const
{
    Span s;
    if (findRecord(key, &s) < 0)
        return {};
    const qsizetype end = s.terminated ? s.last : s.last + 1;
    return m_lines.mid(s.first + 1, end - s.first - 1);
}

bool DayTextStore::removeDay(const QString& key)
{
    Span s;
    if (findRecord(key, &s) < 0)
        return false;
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
    if (text.contains(EndLine))
        return SaveResult::ReservedWord;
    // Every record of the day goes: duplicates (left by older versions) would
    // otherwise show instead of the text just saved.
    while (removeDay(key)) { }
    if (text.isEmpty())
        return SaveResult::Deleted;
    const QList<Span> all = spans(m_lines);
    if (!all.isEmpty() && !all.last().terminated)
        m_lines << EndLine; // the new record must not become the old last one's text
    m_lines << key << escapeText(key, text) << EndLine;
    return SaveResult::Saved;
}

bool DayTextStore::load(const QString& path, QString* error)
{
    m_lines.clear();
    if (!isRegularFile(path))
        return true;
    if (!readTextLines(path, &m_lines)) {
        m_lines.clear();
        if (error)
            *error = QStringLiteral("Не удалось прочитать файл");
        return false;
    }
    return true;
}

bool DayTextStore::write(const QString& path, QString* error) const
{
    return writeTextLines(path, m_lines, error);
}
