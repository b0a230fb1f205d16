/*
 * Converts snoozed reminders between the record file's bytes and a list. parse() keeps each record
 * with a valid time and counts the others; lines() and serialize() write the list back through
 * SnoozeFile and text1251; load() and write() hand these to the shared file helpers.
 */
#include "reminders/snoozestore.h"

#include "core/textfile.h"

using Reminders::Snoozed;

QList<Snoozed> SnoozeStore::parse(const QByteArray& bytes, int* skipped)
{
    QList<Snoozed> out;
    int bad = 0;
    for (const SnoozeFile::Record& r : SnoozeFile::records(bytes)) {
        if (r.at.isValid())
            out.append({ r.at, r.body });
        else
            ++bad;
    }
    // The tally is always kept, but it is reported only when the caller passed a place for it.
    if (skipped)
        *skipped = bad;
    return out;
}

QStringList SnoozeStore::lines(const QList<Snoozed>& items)
{
    QStringList lines;
    for (const Snoozed& s : items)
        SnoozeFile::appendRecord(lines, s.at, s.text);
    return lines;
}

QByteArray SnoozeStore::serialize(const QList<Snoozed>& items)
{
    return text1251::joinLines(lines(items));
}

bool SnoozeStore::load(const QString& path, QString* error)
{
    return loadFile(path, &SnoozeStore::parse, QStringLiteral("Записей без времени пропущено: %1"), error);
}

bool SnoozeStore::write(const QString& path, QString* error) const
{
    return saveTextFile(path, serialize(m_items), error);
}
