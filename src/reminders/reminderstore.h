#pragma once
// The reminders: "saves/Napomnit.sav" and the two lists built from it.
//
// File format (Windows-1251, CR LF, no header, no count): a sequence of
// records, each
//   line 1   "DD.MM" for a reminder at a set date and time, else "$";
//   line 2   the time or repeat rule (see headerLines());
//   text     any number of lines;
//   "&END&;" the terminator.
// Text lines that would read as record structure are stored with a blank in
// front ("&END&;", "$") or a blank on both sides (the record's own DD.MM),
// because the due check slides over every pair of neighbouring lines.
//
// The store keeps the file's lines as they are (`ListBox8`) and, record for
// record, one list line each (`ListBox7`), and each record's place in the
// lines. Records are found by the same walk the list is built by, so the n-th
// list line always names the n-th record; an edit walks again only from the
// record it changes, and a delete finds its lines by the record's place.
// A last record without terminator runs to the end of the file; its list line
// leaves out the very last line.

#include <QString>
#include <QStringList>

class ReminderStore
{
public:
    static const QString EndLine; // "&END&;"
    static constexpr int ListLineCut = 250;

    // The repeat modes, in the order of the mode box `NapDop`.
    enum Mode : int {
        AtTime = 0, // "В заданное время"
        Every5Minutes, // "Каждые 5 минут"
        Every10Minutes, // "Каждые 10 минут"
        Hourly, // "Каждый час"
        Daily, // "Ежедневно"
        Weekly, // "Еженедельно"
        Monthly, // "Ежемесячно"
        AtProgramStart, // "При включении программы"
    };
    static constexpr int ModeCount = 8;
    static QStringList modeNames();
    // "Mo" .. "Su"; index 0 is Monday.
    static QStringList dayCodes();

    // What the editor's fields hold.
    struct Fields
    {
        int day = 1; // 1..31
        int month = 1; // 1..12
        int hour = 0; // 0..23
        int minute = 0; // 0..59
        QString dayCode; // weekly mode: "Mo".."Su"; anything else counts as "Mo"
    };

    // The two header lines of a record:
    //   AtTime          "DD.MM"  "H:MM"
    //   Every5Minutes   "$"      "time05"
    //   Every10Minutes  "$"      "timet" + last digit of the minute
    //   Hourly          "$"      "hour MM"
    //   Daily           "$"      "day H:MM"
    //   Weekly          "$"      "dayw Mo H:MM"
    //   Monthly         "$"      "mes DD H:MM" (the day of the month; records
    //                             of older versions hold only "mes H:MM")
    //   AtProgramStart  "$"      "com_on"
    static QStringList headerLines(Mode mode, const Fields& f);
    // The editor's lines as they are stored (see the top of this file).
    static QStringList escapeText(const QStringList& text, const Fields& f);
    // The list line of a record: header 1, blank, header 2, " - ", then a
    // blank before each text line; cut to 250 characters; "..." appended.
    static QString listLine(const QString& header1, const QString& header2, const QStringList& text);

    // A record's place in the lines, both ends included. `last` is the
    // terminator, or the last line of the file when there is none.
    struct Span
    {
        qsizetype first = 0;
        qsizetype last = 0;
        bool terminated = false;
    };
    // The records of `lines`, walked from line `from` (the first line of a
    // record, or 0).
    static QList<Span> spans(const QStringList& lines, qsizetype from = 0);
    static QStringList buildListLines(const QStringList& lines);

    const QStringList& lines() const { return m_lines; } // ListBox8
    const QStringList& listLines() const { return m_list; } // ListBox7
    void setLines(const QStringList& lines);
    int recordCount() const { return int(m_list.size()); }

    // Stores a new reminder at the end. A reminder at a set time without
    // text is not stored (false); a repeating one is stored even without
    // text; a mode outside the eight is refused (false). Escapes the text
    // itself.
    bool add(Mode mode, const Fields& fields, const QStringList& text);
    // Removes the record of list line `index`, header through terminator.
    // False (nothing changed) for an index outside the list.
    bool removeAt(int index);

    // Reads the file; a missing file is an empty store (true). False (store
    // emptied) when it exists but cannot be read.
    bool load(const QString& path, QString* error = nullptr);
    bool write(const QString& path, QString* error = nullptr) const;

private:
    static QString listLineOf(const QStringList& lines, const Span& s);
    void closeLastRecord();
    // Lists the records again from record `record` to the end.
    void relistFrom(qsizetype record);

    QStringList m_lines;
    QStringList m_list;
    QList<Span> m_spans; // index for index with m_list
};
