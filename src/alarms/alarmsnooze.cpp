/*
 * Reads, writes and checks the snoozed alarms: parse and lines convert between SnoozeFile records
 * and Snooze items, and load and write go through the shared file helpers. checkSnoozes sorts the
 * stored items for one wall-clock minute into due, missed and done.
 */
#include "alarms/alarmsnooze.h"

#include "core/textfile.h"
#include "shared/missedtime.h"

namespace Alarms {

const QString AlarmSnoozeStore::EndLine = QStringLiteral("&END&;");

SnoozeCheck checkSnoozes(const QList<Snooze>& snoozes, const QDateTime& minute)
{
    SnoozeCheck r;
    // The lower bound is exclusive: a snooze exactly CatchUpDays old leaves the store but is
    // neither due nor missed.
    const QDateTime oldest = minute.addDays(-MissedTime::CatchUpDays);
    for (int i = 0; i < snoozes.size(); ++i) {
        const QDateTime& at = snoozes.at(i).at;
        // Later minutes stay in the store untouched.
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
    for (const SnoozeFile::Record& r : SnoozeFile::records(bytes)) {
        // The body must be a single line, "1" or "2"; "3", an empty body or two lines are counted
        // as bad.
        const QString which = r.body.size() == 1 ? r.body.first() : QString();
        if (r.at.isValid() && (which == QLatin1String("1") || which == QLatin1String("2")))
            out.append({ r.at, which.toInt() });
        else
            ++bad;
    }
    if (skipped)
        *skipped = bad;
    return out;
}

QStringList AlarmSnoozeStore::lines(const QList<Snooze>& items)
{
    QStringList lines;
    for (const Snooze& s : items)
        SnoozeFile::appendRecord(lines, s.at, { QString::number(s.which) });
    return lines;
}

QByteArray AlarmSnoozeStore::serialize(const QList<Snooze>& items)
{
    return text1251::joinLines(lines(items));
}

bool AlarmSnoozeStore::load(const QString& path, QString* error)
{
    // The message is given the count of skipped records.
    return loadFile(path, &AlarmSnoozeStore::parse, QStringLiteral("Записей с ошибкой пропущено: %1"), error);
}

bool AlarmSnoozeStore::write(const QString& path, QString* error) const
{
    return saveTextFile(path, serialize(m_items), error);
}

} // namespace Alarms
