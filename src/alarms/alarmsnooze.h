#pragma once
// The snoozed alarms ("Отложить" in the alarm window or on the desktop
// notice): "saves/OtlozhBud.sav", and the rule of when they come back.
//
// File format: shared/snoozefile.h, laid out as the snoozed reminders'
// file; a record's body is one line, the alarm, "1" or "2". A record whose
// minute or alarm is not such a line is skipped and counted.
//
// A snoozed alarm comes back once: at its minute, or, when that minute went
// by unseen (the organizer stopped or asleep, the clock moved on), as missed
// at the next check, at most CatchUpDays late; older ones are dropped. It is
// taken out of the store when it comes back, so a clock put back never
// brings it twice, and one snoozed while the clock was behind still comes
// back at the minute it names.

#include "shared/snoozefile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace Alarms {

struct Snooze
{
    QDateTime at; // wall-clock minute
    int which = 1; // 1 or 2
    friend bool operator==(const Snooze&, const Snooze&) = default;
};

struct SnoozeCheck
{
    QList<int> due; // indices of the snoozes of this very minute
    QList<int> missed; // indices of those whose minute went by unseen
    QList<int> done; // every index leaving the store (due, missed, too old)
};

// The check of the wall-clock minute `minute`.
SnoozeCheck checkSnoozes(const QList<Snooze>& snoozes, const QDateTime& minute);

class AlarmSnoozeStore : public SnoozeFile::List<Snooze>
{
public:
    static const QString EndLine; // "&END&;"

    // The records of the bytes; `skipped` counts the malformed ones.
    static QList<Snooze> parse(const QByteArray& bytes, int* skipped = nullptr);
    static QByteArray serialize(const QList<Snooze>& items);
    // The file's lines for the records (serialize() joins them).
    static QStringList lines(const QList<Snooze>& items);
    QStringList lines() const { return lines(m_items); }

    // Reads the file; a missing file is an empty store (true). False, with
    // the reason, when it cannot be read or records were skipped (the good
    // ones are kept).
    bool load(const QString& path, QString* error = nullptr);
    // Atomic: the file is replaced only once fully written.
    bool write(const QString& path, QString* error = nullptr) const;
};

} // namespace Alarms
