#pragma once
// The layout the two files of snoozes share: the snoozed reminders
// "saves/Otlozh.sav" (reminders/snoozestore.h) and the snoozed alarms
// "saves/OtlozhBud.sav" (alarms/alarmsnooze.h).
//
// File format (Windows-1251, CR LF, no header, no count): a sequence of
// records, each
//   line 1   the wall-clock minute it comes back, "2026-12-18 07:15"
//            (missedtime.h);
//   body     the record's own lines (a line that is exactly "&END&;" is
//            stored as " &END&;");
//   "&END&;" the terminator.
// Blank lines between records are passed over; a last record without
// terminator runs to the end of the file. A missing file means nothing is
// snoozed.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace SnoozeFile {

extern const QString EndLine; // "&END&;"

struct Record
{
    QDateTime at; // invalid when line 1 is no minute
    QStringList body;
};

// The records of the bytes, in file order.
QList<Record> records(const QByteArray& bytes);
// Appends the lines of one record.
void appendRecord(QStringList& lines, const QDateTime& at, const QStringList& body);
// The file's bytes: a missing file has none (true); false, with the reason,
// when it cannot be read.
bool read(const QString& path, QByteArray* bytes, QString* error);

// The snoozes of one file, kept in time order (T has a QDateTime `at`).
template <typename T> class List
{
public:
    const QList<T>& items() const { return m_items; }
    // Adds one, kept in time order (equal times in the order added).
    void add(const T& s) { m_items.insert(std::upper_bound(m_items.begin(), m_items.end(), s, earlier), s); }
    // Removes the given indices (any order, repeats ignored).
    void removeAt(QList<int> indices)
    {
        std::sort(indices.begin(), indices.end());
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
        for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
            if (*it >= 0 && *it < m_items.size())
                m_items.removeAt(*it);
        }
    }

protected:
    // Reads the file with `parse` (the records of the bytes, counting the
    // ones skipped). False, with the reason, when the file cannot be read or
    // records were skipped (`skippedText`, "%1" the count); the good ones
    // are kept.
    bool loadFile(
        const QString& path, QList<T> (*parse)(const QByteArray&, int*), const QString& skippedText, QString* error)
    {
        m_items.clear();
        QByteArray bytes;
        if (!read(path, &bytes, error))
            return false;
        int skipped = 0;
        m_items = parse(bytes, &skipped);
        std::stable_sort(m_items.begin(), m_items.end(), earlier);
        if (skipped > 0) {
            if (error)
                *error = skippedText.arg(skipped);
            return false;
        }
        return true;
    }

    QList<T> m_items;

private:
    static bool earlier(const T& a, const T& b) { return a.at < b.at; }
};

} // namespace SnoozeFile
