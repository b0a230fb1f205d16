#pragma once
// The reminders in and out as iCalendar (see core/icalendar.h).
//
// Out: each reminder becomes a VEVENT whose RRULE is what its mode means,
// starting at its first time on or after `today` in the given zone:
//   "В заданное время"  DD.MM H:MM           FREQ=YEARLY (29.02: leap years)
//   "Каждые 5 минут"                         FREQ=MINUTELY;INTERVAL=5 from 0:00
//   "Каждые 10 минут"   minute digit d       FREQ=MINUTELY;INTERVAL=10 from 0:0d
//   "Каждый час"        minute MM            FREQ=HOURLY from 0:MM
//   "Ежедневно"         H:MM                 FREQ=DAILY
//   "Еженедельно"       day code, H:MM       FREQ=WEEKLY;BYDAY=MO..SU
//   "Ежемесячно"        day DD, H:MM         FREQ=MONTHLY;BYMONTHDAY=DD, or for
//                                            DD over 28 the last of 28..DD in
//                                            the month (BYSETPOS=-1), as the
//                                            reminder comes on a short month's
//                                            last day
//   "Ежемесячно" of older records (no day)   FREQ=DAILY (they come every day)
//   "При включении программы"                a VTODO without a time
// The first text line is the SUMMARY, the whole text the DESCRIPTION.
//
// In: an event or to-do becomes a reminder where its rule is one of those
// modes (a weekly rule on several days: one weekly reminder per day; a
// single event still to come: "В заданное время", which comes back every
// year); anything else is counted as not mapped, with its reason.

#include "core/icalendar.h"
#include "core/importsummary.h"
#include "reminders/reminderstore.h"

#include <QDateTime>

// The reminders of the store's lines as calendar items; a record whose date
// no year has (31.02) or whose header is not a reminder's is left out and
// named in *skipped.
QList<ical::Item> reminderItems(
    const QStringList& lines, const QDate& today, const QTimeZone& zone, QStringList* skipped = nullptr);

struct ReminderEntry
{
    ReminderStore::Mode mode = ReminderStore::AtTime;
    ReminderStore::Fields fields;
    QStringList text;
};

struct ReminderImportPlan
{
    bool parsed = false; // false: not an iCalendar file
    QList<ReminderEntry> entries;
    ImportSummary summary;
};

// What an import of the calendar file would add to the store's lines, at
// `now` (its zone is the user's). A reminder already stored (same header and
// text) is a duplicate.
ReminderImportPlan planICalImport(const QStringList& existingLines, const QByteArray& bytes, const QDateTime& now);

// Adds the entries through the store's own add and writes it to `path`,
// after keeping the old file as "<path>.before-import". False with the
// reason when the copy or the save fails; the store is then as it was.
bool applyReminderImport(
    ReminderStore& store, const QString& path, const QList<ReminderEntry>& entries, QString* error);
