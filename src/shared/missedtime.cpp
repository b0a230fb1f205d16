/*
 * Converts local times to wall-clock minutes, stores them as "yyyy-MM-dd HH:mm" marks, and reads
 * them back. It also builds the caption for a missed moment.
 */
#include "shared/missedtime.h"

namespace MissedTime {

QDateTime wallMinute(const QDateTime& local)
{
    // Labels the local date and time as UTC, dropping seconds, so a summer-time change shifts no
    // minute.
    return QDateTime(local.date(), QTime(local.time().hour(), local.time().minute()), Qt::UTC);
}

QString markText(const QDateTime& wall)
{
    return wall.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QDateTime markFromText(const QString& text)
{
    // The length and the blank at index 10 are checked before parsing, so any other layout gives
    // an invalid time.
    if (text.size() != 16 || text.at(10) != QLatin1Char(' '))
        return {};
    const QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime t = QTime::fromString(text.mid(11), QStringLiteral("HH:mm"));
    if (!d.isValid() || !t.isValid())
        return {};
    return QDateTime(d, t, Qt::UTC);
}

QString missedCaption(const QDateTime& at)
{
    // Indexed by dayOfWeek minus one; Qt counts from Monday as 1.
    static const char* const days[] = { "пн", "вт", "ср", "чт", "пт", "сб", "вс" };
    return QStringLiteral("Пропущено: %1, %2 %3")
        .arg(at.time().toString(QStringLiteral("HH:mm")), QString::fromUtf8(days[at.date().dayOfWeek() - 1]),
            at.date().toString(QStringLiteral("dd.MM")));
}

} // namespace MissedTime
