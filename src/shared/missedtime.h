#pragma once
// What the reminders and the alarms did not see: the minutes the organizer
// slept through, was not running, or that the clock jumped over.
//
// Times here are wall-clock minutes: the local date, hour and minute as the
// clock shows them, held as QDateTime in UTC so that minutes count evenly
// through a change to or from summer time (wallMinute()). Each checker keeps
// a mark, the latest wall-clock minute it has seen, in "dorvek.ini"
// (markText()); what fell due between the mark and now (at most CatchUpDays
// back) is missed. A mark more than BackJumpLimitDays ahead of now is taken
// as a clock that was wrong and is forgotten.

#include "core/option.h"

#include <QDateTime>
#include <QString>

namespace MissedTime {

// "Показывать пропущенные напоминания" on the reminders page: what fell due
// unseen is shown (reminders and alarms) unless the key holds "0".
inline constexpr FlagOption ShowMissedOption { "Nap.Missed", "0", false };
// Each reminder shown and each alarm rung is also posted as a desktop notice
// (Desktop::notify) unless the key holds "0".
inline constexpr FlagOption NotifyOption { "Nap.Notify", "0", false };
// How often at most the mark is written when nothing was shown.
constexpr qint64 MarkEverySecs = 600;

constexpr int CatchUpDays = 7;
constexpr int BackJumpLimitDays = 1;

// The wall-clock minute of a local time (seconds dropped).
QDateTime wallMinute(const QDateTime& local);
// A mark as "dorvek.ini" keeps it: "2026-12-18 07:00"; invalid for any
// other text.
QString markText(const QDateTime& wall);
QDateTime markFromText(const QString& text);

// "Пропущено: 07:00, пт 18.12"
QString missedCaption(const QDateTime& at);

} // namespace MissedTime
