#include "reminders/snoozestore.h"

#include "core/textfile.h"
#include "reminders/reminderstore.h"

#include <algorithm>

using Reminders::Snoozed;

QList<Snoozed> SnoozeStore::parse(const QByteArray& bytes, int* skipped)
{
    QList<Snoozed> out;
    int bad = 0;
    const QStringList lines = text1251::splitLines(bytes);
    qsizetype i = 0;
    while (i < lines.size()) {
        if (lines.at(i).isEmpty()) { // blank lines between records
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < lines.size() && lines.at(j) != ReminderStore::EndLine)
            ++j;
        const QDateTime at = Reminders::markFromText(lines.at(i));
        if (at.isValid())
            out.append({ at, lines.mid(i + 1, j - i - 1) });
        else
            ++bad;
        i = j + 1;
    }
    if (skipped)
        *skipped = bad;
    return out;
}

QStringList SnoozeStore::lines(const QList<Snoozed>& items)
{
    QStringList lines;
    for (const Snoozed& s : items) {
        lines << Reminders::markText(s.at);
        for (const QString& t : s.text)
            lines << (t == ReminderStore::EndLine ? QLatin1Char(' ') + t : t);
        lines << ReminderStore::EndLine;
    }
    return lines;
}

QByteArray SnoozeStore::serialize(const QList<Snoozed>& items)
{
    return text1251::joinLines(lines(items));
}

bool SnoozeStore::load(const QString& path, QString* error)
{
    m_items.clear();
    if (!isRegularFile(path))
        return true;
    QByteArray bytes;
    if (!readFileBytes(path, &bytes)) {
        if (error)
            *error = QStringLiteral("Не удалось прочитать файл");
        return false;
    }
    int skipped = 0;
    m_items = parse(bytes, &skipped);
    std::stable_sort(m_items.begin(), m_items.end(), [](const Snoozed& a, const Snoozed& b) { return a.at < b.at; });
    if (skipped > 0) {
        if (error)
            *error = QStringLiteral("Записей без времени пропущено: %1").arg(skipped);
        return false;
    }
    return true;
}

bool SnoozeStore::write(const QString& path, QString* error) const
{
    return saveTextFile(path, serialize(m_items), error);
}

void SnoozeStore::add(const Snoozed& s)
{
    const auto it = std::upper_bound(
        m_items.begin(), m_items.end(), s, [](const Snoozed& a, const Snoozed& b) { return a.at < b.at; });
    m_items.insert(it, s);
}

void SnoozeStore::removeAt(QList<int> indices)
{
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
        if (*it >= 0 && *it < m_items.size())
            m_items.removeAt(*it);
    }
}
