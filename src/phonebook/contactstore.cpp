#include "phonebook/contactstore.h"

#include "core/biglist.h"
#include "core/textfile.h"

#include <QLocale>

#include <algorithm>
#include <numeric>

namespace {

const QString kNameEnd = QStringLiteral("%&");
const QString kPhoneEnd = QStringLiteral("&%");
const QString kMailEnd = QStringLiteral("%&");

// The three field ends of a line: positions of the separators, -1 when the
// separator is missing (then every later field is empty).
struct FieldEnds
{
    qsizetype name = -1;
    qsizetype phone = -1;
    qsizetype mail = -1;
};

FieldEnds fieldEnds(QStringView line)
{
    FieldEnds e;
    e.name = line.indexOf(kNameEnd);
    if (e.name < 0)
        return e;
    e.phone = line.indexOf(kPhoneEnd, e.name + 2);
    if (e.phone < 0)
        return e;
    e.mail = line.indexOf(kMailEnd, e.phone + 2);
    return e;
}

// The user's locale order, or Russian order when the session has no locale
// set ("C"): the names are Russian as a rule, and the code-point order would
// put "Ё" before "А".
QLocale collationLocale()
{
    QLocale locale;
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::Russian, QLocale::Russia);
    return locale;
}

} // namespace

Contact SplitContact(QStringView line)
{
    Contact c;
    const FieldEnds e = fieldEnds(line);
    if (e.name < 0) {
        c.name = line.toString();
        return c;
    }
    c.name = line.left(e.name).toString();
    if (e.phone < 0) {
        // No phone end: the rest of the line is the phone.
        c.phone = line.mid(e.name + 2).toString();
        return c;
    }
    c.phone = line.mid(e.name + 2, e.phone - e.name - 2).toString();
    if (e.mail < 0) {
        c.email = line.mid(e.phone + 2).toString();
        return c;
    }
    c.email = line.mid(e.phone + 2, e.mail - e.phone - 2).toString();
    const QStringView picture = line.mid(e.mail + 2);
    if (!picture.isEmpty())
        c.picture = picture.toString();
    return c;
}

QStringView contactName(QStringView line)
{
    const qsizetype end = line.indexOf(kNameEnd);
    return end < 0 ? line : line.left(end);
}

QStringView contactPhone(QStringView line)
{
    const qsizetype name = line.indexOf(kNameEnd);
    if (name < 0)
        return {};
    const qsizetype phone = line.indexOf(kPhoneEnd, name + 2);
    if (phone < 0)
        return line.mid(name + 2);
    return line.mid(name + 2, phone - name - 2);
}

QString contactLine(const Contact& c)
{
    return c.name + kNameEnd + c.phone + kPhoneEnd + c.email + kMailEnd + c.picture;
}

int pictureIndex(const QString& field)
{
    bool ok = false;
    const int n = field.toInt(&ok, 10);
    if (!ok)
        return kAttachedFile;
    // toInt() lets blanks around the number pass; a path like " 5" is rare,
    // but only the plain decimal spelling counts as a picture number.
    const QStringView digits = field.startsWith(QLatin1Char('-')) || field.startsWith(QLatin1Char('+'))
        ? QStringView(field).mid(1)
        : QStringView(field);
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return kAttachedFile;
    return n;
}

bool isLinkField(const QString& email)
{
    return email.size() > 8
        && (email.startsWith(QLatin1String("mailto:")) || email.startsWith(QLatin1String("http://")));
}

QString contactCountText(qsizetype count)
{
    return QStringLiteral("Всего: ") + QString::number(count);
}

ContactStore::ContactStore()
    : m_collator(collationLocale())
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(false);
    m_collator.setIgnorePunctuation(false);
}

void ContactStore::setLines(const QStringList& lines)
{
    // One sort key per line, then a stable sort of the indexes: lines that
    // compare equal keep their order from the file.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(lines.size());
    for (const QString& line : lines)
        keys.push_back(m_collator.sortKey(line));
    std::vector<qsizetype> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(
        order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) < 0; });

    m_lines.clear();
    m_names.clear();
    m_lines.reserve(lines.size());
    m_names.reserve(lines.size());
    for (const qsizetype i : order) {
        m_lines.append(lines.at(i));
        m_names.append(contactName(lines.at(i)).toString());
    }
}

qsizetype ContactStore::insert(const QString& line)
{
    const QCollatorSortKey key = m_collator.sortKey(line);
    const auto at = std::upper_bound(m_lines.cbegin(), m_lines.cend(), line,
        [&](const QString&, const QString& b) { return key.compare(m_collator.sortKey(b)) < 0; });
    const qsizetype index = at - m_lines.cbegin();
    insertAt(m_lines, index, line);
    insertAt(m_names, index, contactName(line).toString());
    return index;
}

void ContactStore::removeAt(qsizetype index)
{
    if (index < 0 || index >= m_lines.size())
        return;
    takeOut(m_lines, index);
    takeOut(m_names, index);
}

ContactStore::LoadResult ContactStore::load(const QString& path, QString* error)
{
    QByteArray bytes;
    if (!readFileBytes(path, &bytes, error))
        return isRegularFile(path) ? LoadResult::Failed : LoadResult::Missing;
    setLines(text1251::splitLines(bytes));
    return LoadResult::Loaded;
}

bool ContactStore::save(const QString& path, QString* error) const
{
    return writeTextLines(path, m_lines, error);
}
