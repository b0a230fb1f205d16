#pragma once
// The phone book: "saves/telefon.sav" and its two lists.
//
// File format (Windows-1251, CR LF): one contact line per line, no header,
// count or terminator, written whole in the sorted order. A contact line is
// four fields joined by three two-character separators, with no escaping:
//
//   name "%&" phone "&%" e-mail field "%&" picture
//
// The picture is the decimal index 0..15 of a contact picture or the full
// path of an attached file. The editors drop a typed "&", which keeps the
// separators out of the fields. A missing file is an empty phone book.
//
// The store keeps the lines (ListBox1) sorted without regard to case in the
// user's locale order, and the names (ListBox2) index for index with them.
// Lines that sort equal keep the order they came in: a new line goes after
// its equals. Every line of the file is kept, blank and malformed ones too.

#include <QCollator>
#include <QString>
#include <QStringList>

// One contact line read into its fields.
struct Contact
{
    QString name;
    QString phone;
    QString email; // "E-mail/ICQ": mail or web address, ICQ number, any text
    QString picture = QStringLiteral("0"); // "0".."15", or an attached file's path

    bool operator==(const Contact&) const = default;
};

// SplitContact: the name is the text before the first "%&"; the phone runs
// from there to the first following "&%"; the e-mail field from there to the
// next "%&"; the picture field is the rest ("0" when empty or missing). A line
// without "%&" is a name alone.
Contact SplitContact(QStringView line);
// The phone field alone, as SplitContact reads it, without copying.
QStringView contactPhone(QStringView line);
// The name alone (the text before the first "%&").
QStringView contactName(QStringView line);
// The contact line of the fields.
QString contactLine(const Contact& contact);

// The picture field as a picture index: the whole decimal number it spells,
// or kAttachedFile (16) for any other text (an attached file's path).
constexpr int kAttachedFile = 16;
int pictureIndex(const QString& pictureField);
// An e-mail field shown as an openable link: longer than 8 characters and
// starting with "mailto:" or "http://".
bool isLinkField(const QString& email);

// AllTel: the count label's text, "Всего: " followed by the number.
QString contactCountText(qsizetype count);

class ContactStore
{
public:
    ContactStore();

    const QStringList& lines() const { return m_lines; } // ListBox1
    const QStringList& names() const { return m_names; } // ListBox2
    qsizetype size() const { return m_lines.size(); }

    // Replaces the lines with the given ones, sorted.
    void setLines(const QStringList& lines);
    // Inserts a line at its sorted place (after lines equal to it) and returns
    // its index.
    qsizetype insert(const QString& line);
    void removeAt(qsizetype index);
    // The index of the last line equal to `line`, or -1.
    qsizetype lastIndexOf(const QString& line) const { return m_lines.lastIndexOf(line); }

    enum class LoadResult { Loaded, Missing, Failed };
    // ADD: reads the file and sorts it. When the file is missing or cannot be
    // read the lists stay as they were (the reason of a failure in *error).
    LoadResult load(const QString& path, QString* error = nullptr);
    // Writes every line in order, atomically; false with the reason on failure.
    bool save(const QString& path, QString* error = nullptr) const;

    // True when a sorts before b (the store's order). Sort keys rather than
    // the collator's compare(): the keys are plain byte strings, so the order
    // is total even for texts of control characters, where the two may differ.
    bool lessThan(const QString& a, const QString& b) const
    {
        return m_collator.sortKey(a).compare(m_collator.sortKey(b)) < 0;
    }

private:
    QCollator m_collator;
    QStringList m_lines;
    QStringList m_names;
};
