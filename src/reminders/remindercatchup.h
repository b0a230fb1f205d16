#pragma once
// The reminders' check of one new minute, with what the organizer did not
// see: the minutes it slept through, was not running, or that the clock
// jumped over.
//
// Times here are wall-clock minutes: the local date, hour and minute as the
// clock shows them, held as QDateTime in UTC so that minutes count evenly
// through a change to or from summer time (wallMinute()). The reminders are
// written in wall-clock times, so a summer-time change is one more clock
// jump: the hour skipped in spring is caught up, the hour repeated in autumn
// is not shown again.
//
// The mark is the latest wall-clock minute the check has seen and shown
// what was due in. A check at `now`:
//   - now after the mark: the records due in the gap between them (at most
//     the last CatchUpDays days, the mark and `now` excluded) are "missed",
//     each record once, at its latest due minute in the gap (a reminder of
//     every five minutes is not shown two thousand times after a week); then
//     the usual due check of `now`. The mark becomes `now`.
//   - now at or before the mark (the clock was put back, summer time ended,
//     the organizer started again in the minute it had shown): those minutes
//     were seen, so only the program-start reminders are due. The mark stays.
//     A mark more than BackJumpLimitDays ahead of `now` is taken as a clock
//     that was wrong and is forgotten.
//   - no mark (the first start): the usual check; the mark becomes `now`.
// Snoozed reminders come back at their minute, or as missed when it passed
// while the organizer did not look (with or without catch-up), never twice.

#include "shared/missedtime.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

namespace Reminders {

// The mark, the wall-clock minute and the catch-up limits, shared with the
// alarms.
using MissedTime::BackJumpLimitDays;
using MissedTime::CatchUpDays;
using MissedTime::MarkEverySecs;
using MissedTime::markFromText;
using MissedTime::markText;
using MissedTime::missedCaption;
using MissedTime::NotifyOption;
using MissedTime::ShowMissedOption;
using MissedTime::wallMinute;

// A reminder that came back after "Отложить": its wall-clock minute and text.
struct Snoozed
{
    QDateTime at;
    QStringList text;
    friend bool operator==(const Snoozed&, const Snoozed&) = default;
};

// Something due in the gap: its wall-clock minute and text.
struct Missed
{
    QDateTime at;
    QStringList text;
    friend bool operator==(const Missed&, const Missed&) = default;
};

struct CheckResult
{
    QList<Missed> missed; // by time, records before snoozes at the same minute
    QList<QStringList> due; // due at `now`: the records in file order, then the snoozes
    QList<int> snoozesDone; // indices of the snoozes shown (due or missed) or dropped
    QDateTime mark; // the new mark
};

// The check of the minute `now` (local time). catchUp false: no records are
// missed (snoozes still come back).
CheckResult checkMinute(const QStringList& lines, const QList<Snoozed>& snoozes, const QDateTime& mark,
    const QDateTime& now, bool programStart, bool catchUp);

// The records of `lines` due at a minute strictly between the wall-clock
// minutes `after` and `before`, each once at its latest such minute.
QList<Missed> missedReminders(const QStringList& lines, const QDateTime& after, const QDateTime& before);

// The texts of one check as alertLines() takes them: each missed text under
// its caption, then the texts due now.
QList<QStringList> alertTexts(const CheckResult& r);

} // namespace Reminders
