/*
 * Turns the day-text file's lines into yearly all-day iCalendar events. Each span whose first line
 * is a key of two digits, a space and two digits (day, then month) becomes one event dated in the
 * given year. The event's first non-blank line is the summary and its whole text is the
 * description.
 */
#include "calendar/daytextsical.h"

#include "calendar/daytextstore.h"

#include <QRegularExpression>
#include <QSet>

QList<ical::Item> dayTextItems(const QStringList& lines, int year)
{
    static const QRegularExpression keyPattern(QStringLiteral("^(\\d\\d) (\\d\\d)$"));
    DayTextStore store;
    store.setLines(lines);
    QList<ical::Item> items;
    QSet<QString> seen;
    // Walks the lines span by span. A span whose first line is not a key is skipped whole. A
    // repeated key yields nothing after its first occurrence.
    for (qsizetype i = 0; i < lines.size();) {
        const DayTextStore::Span span = DayTextStore::spanAt(lines, i);
        const QString key = lines.at(i);
        i = span.last + 1;
        const QRegularExpressionMatch m = keyPattern.match(key);
        if (!m.hasMatch() || seen.contains(key))
            continue;
        seen.insert(key);
        const int day = m.captured(1).toInt();
        const int month = m.captured(2).toInt();
        QDate date(year, month, day);
        // This loop only matters for 29 February in a year without it. The loop then tries the
        // following years, up to seven ahead. For example, when year is one past a leap year, it
        // stops at year + 3.
        for (int y = year; !date.isValid() && day == 29 && month == 2 && y < year + 8; ++y)
            date = QDate(y, 2, 29);
        if (!date.isValid())
            continue;
        // A text line that reads as the key wrapped in single spaces is turned back into the bare
        // key.
        const QString padded = QLatin1Char(' ') + key + QLatin1Char(' ');
        QStringList text = store.dayText(key);
        for (QString& line : text) {
            if (line == padded)
                line = key;
        }
        ical::Item item;
        // The UID is built from month then day, so it is the same for a given day in every year.
        item.uid = QStringLiteral("day-%1%2@dorvek").arg(m.captured(2), m.captured(1));
        item.allDay = true;
        item.start = QDateTime(date, QTime(0, 0));
        item.rule.freq = ical::Rule::Yearly;
        for (const QString& line : text) {
            if (!line.trimmed().isEmpty()) {
                item.summary = line.trimmed();
                break;
            }
        }
        if (item.summary.isEmpty())
            continue; // an empty day is no event
        item.description = text.join(QLatin1Char('\n'));
        items << item;
    }
    return items;
}
