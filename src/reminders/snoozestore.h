#pragma once
// The snoozed reminders ("Отложить"): "saves/Otlozh.sav".
//
// File format (Windows-1251, CR LF, no header, no count): a sequence of
// records, each
//   line 1   the wall-clock minute it comes back, "2026-12-18 07:15";
//   text     the lines shown again (any number; a line that is exactly
//            "&END&;" is stored as " &END&;", as in "saves/Napomnit.sav");
//   "&END&;" the terminator.
// A record whose first line is no such minute is skipped and counted; a
// last record without terminator runs to the end of the file. A missing file
// means nothing is snoozed.

#include "reminders/remindercatchup.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class SnoozeStore
{
public:
    // The records of the bytes; `skipped` counts those without a valid minute.
    static QList<Reminders::Snoozed> parse(const QByteArray& bytes, int* skipped = nullptr);
    static QByteArray serialize(const QList<Reminders::Snoozed>& items);
    // The file's lines for the records (serialize() joins them).
    static QStringList lines(const QList<Reminders::Snoozed>& items);
    QStringList lines() const { return lines(m_items); }

    // Reads the file; a missing file is an empty store (true). False, with
    // the reason, when it cannot be read or records were skipped (the good
    // ones are kept).
    bool load(const QString& path, QString* error = nullptr);
    bool write(const QString& path, QString* error = nullptr) const;

    const QList<Reminders::Snoozed>& items() const { return m_items; }
    // Adds one, kept in time order (equal times in the order added).
    void add(const Reminders::Snoozed& s);
    // Removes the given indices (any order, repeats ignored).
    void removeAt(QList<int> indices);

private:
    QList<Reminders::Snoozed> m_items;
};
