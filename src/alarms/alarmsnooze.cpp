#include "alarms/alarmsnooze.h"

#include "core/textfile.h"
#include "shared/missedtime.h"

#include <algorithm>

namespace Alarms {

namespace {

bool earlier(const Snooze& a, const Snooze& b)
{
    return a.at < b.at;
}

} // namespace

const QString AlarmSnoozeStore::EndLine = QStringLiteral("&END&;");

SnoozeCheck checkSnoozes(const QList<Snooze>& snoozes, const QDateTime& minute)
{
    SnoozeCheck r;
    const QDateTime oldest = minute.addDays(-MissedTime::CatchUpDays);
    for (int i = 0; i < snoozes.size(); ++i) {
        const QDateTime& at = snoozes.at(i).at;
        if (at > minute)
            continue;
        r.done << i;
        if (at == minute)
            r.due << i;
        else if (at > oldest)
            r.missed << i;
    }
    return r;
}

QList<Snooze> AlarmSnoozeStore::parse(const QByteArray& bytes, int* skipped)
{
    QList<Snooze> out;
    int bad = 0;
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
        const QDateTime at = MissedTime::markFromText(lines.at(i));
        const QString which = j - i == 2 ? lines.at(i + 1) : QString();
        if (at.isValid() && (which == QLatin1String("1") || which == QLatin1String("2")))
            out.append({ at, which.toInt() });
        else
            ++bad;
        i = j + 1;
    }
    if (skipped)
        *skipped = bad;
    return out;
}

QStringList AlarmSnoozeStore::lines(const QList<Snooze>& items)
{
    QStringList lines;
    for (const Snooze& s : items)
        lines << MissedTime::markText(s.at) << QString::number(s.which) << EndLine;
    return lines;
}

QByteArray AlarmSnoozeStore::serialize(const QList<Snooze>& items)
{
    return text1251::joinLines(lines(items));
}

bool AlarmSnoozeStore::load(const QString& path, QString* error)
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
    std::stable_sort(m_items.begin(), m_items.end(), earlier);
    if (skipped > 0) {
        if (error)
            *error = QStringLiteral("Записей с ошибкой пропущено: %1").arg(skipped);
        return false;
    }
    return true;
}

bool AlarmSnoozeStore::write(const QString& path, QString* error) const
{
    return saveTextFile(path, serialize(m_items), error);
}

void AlarmSnoozeStore::add(const Snooze& s)
{
    m_items.insert(std::upper_bound(m_items.begin(), m_items.end(), s, earlier), s);
}

void AlarmSnoozeStore::removeAt(QList<int> indices)
{
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
        if (*it >= 0 && *it < m_items.size())
            m_items.removeAt(*it);
    }
}

} // namespace Alarms
