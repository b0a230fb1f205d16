#pragma once
// The snoozed reminders ("Отложить"): "saves/Otlozh.sav".
//
// File format: shared/snoozefile.h; a record's body is the text shown
// again (any number of lines). A record whose first line is no such minute
// is skipped and counted.

#include "reminders/remindercatchup.h"
#include "shared/snoozefile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class SnoozeStore : public SnoozeFile::List<Reminders::Snoozed>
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
};
