#include "search/searchmatch.h"

#include "shared/textfold.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace {

QChar foldOne(QChar c)
{
    c = foldSearchChar(c);
    switch (c.unicode()) {
    // The letters the phone book's table leaves: Ё, ё (read as е), Ъ, Ь.
    case 0x401:
    case 0x451:
        return QChar(0x435);
    case 0x42A:
        return QChar(0x44A);
    case 0x42C:
        return QChar(0x44C);
    // Latin letters that look like Cyrillic ones (their capitals folded
    // above): a mixed word, typed or pasted, still finds.
    case u'a':
        return QChar(0x430);
    case u'b':
        return QChar(0x432); // B / В
    case u'c':
        return QChar(0x441);
    case u'e':
        return QChar(0x435);
    case u'h':
        return QChar(0x43D); // H / Н
    case u'k':
        return QChar(0x43A);
    case u'm':
        return QChar(0x43C);
    case u'o':
        return QChar(0x43E);
    case u'p':
        return QChar(0x440);
    case u't':
        return QChar(0x442); // T / Т
    case u'x':
        return QChar(0x445);
    case u'y':
        return QChar(0x443);
    default:
        break;
    }
    // Other capitals (Є, É ...) by Unicode's table, one character each.
    return c.unicode() >= 0x80 && c.isUpper() ? c.toLower() : c;
}

// Every UTF-16 unit folded once: a search folds millions of characters.
const std::array<char16_t, 0x10000>& foldTable()
{
    static const std::array<char16_t, 0x10000> table = [] {
        std::array<char16_t, 0x10000> t {};
        for (uint u = 0; u < 0x10000; ++u)
            t[u] = QChar::isSurrogate(char32_t(u)) ? char16_t(u) : foldOne(QChar(char16_t(u))).unicode();
        return t;
    }();
    return table;
}

} // namespace

QChar searchFoldChar(QChar c)
{
    return QChar(foldTable()[c.unicode()]);
}

QString searchFold(QStringView text)
{
    const auto& table = foldTable();
    QString out(text.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const auto* from = reinterpret_cast<const char16_t*>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        d[i] = table[from[i]];
    return out;
}

SearchQuery::SearchQuery(const QString& text)
{
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        const QString folded = searchFold(word);
        QString russian = searchFold(russianKeyText(word));
        if (russian == folded)
            russian.clear();
        m_words.append({ folded, russian });
    }
}

bool SearchQuery::matchesFolded(QStringView folded, QList<SearchMark>* marks) const
{
    if (m_words.isEmpty())
        return false;
    for (const auto& [word, russian] : m_words) {
        if (!folded.contains(word) && (russian.isEmpty() || !folded.contains(russian)))
            return false;
    }
    if (!marks)
        return true;
    marks->clear();
    for (const auto& [word, russian] : m_words) {
        for (const QString* w : { &word, &russian }) {
            if (w->isEmpty())
                continue;
            for (qsizetype at = folded.indexOf(*w); at >= 0; at = folded.indexOf(*w, at + w->size()))
                marks->append({ at, w->size() });
        }
    }
    // In line order, overlapping runs joined.
    std::sort(marks->begin(), marks->end(), [](const SearchMark& a, const SearchMark& b) { return a.start < b.start; });
    QList<SearchMark> joined;
    for (const SearchMark& m : std::as_const(*marks)) {
        if (!joined.isEmpty() && m.start <= joined.last().start + joined.last().length)
            joined.last().length = std::max(joined.last().length, m.start + m.length - joined.last().start);
        else
            joined.append(m);
    }
    *marks = joined;
    return true;
}

bool SearchQuery::matches(QStringView line, QList<SearchMark>* marks) const
{
    return matchesFolded(searchFold(line), marks);
}

namespace {

// The shown part of a long line: from a little before its first match.
void cutAroundMatch(SearchHit& hit)
{
    if (hit.text.size() <= kSearchShownChars)
        return;
    const qsizetype first = hit.marks.isEmpty() ? 0 : hit.marks.first().start;
    const qsizetype from = std::clamp<qsizetype>(first - kSearchShownChars / 4, 0, hit.text.size() - kSearchShownChars);
    hit.text = hit.text.mid(from, kSearchShownChars);
    QList<SearchMark> kept;
    for (SearchMark m : std::as_const(hit.marks)) {
        m.start -= from;
        if (m.start + m.length <= 0 || m.start >= kSearchShownChars)
            continue;
        if (m.start < 0) {
            m.length += m.start;
            m.start = 0;
        }
        m.length = std::min(m.length, kSearchShownChars - m.start);
        kept.append(m);
    }
    hit.marks = kept;
}

} // namespace

QList<SearchHit> searchSnapshots(const SearchSnapshots& snapshots, const SearchQuery& query, qsizetype limit,
    const std::atomic<quint64>* current, quint64 generation)
{
    QList<SearchHit> hits;
    if (query.isEmpty())
        return hits;
    const auto& table = foldTable();
    QString folded;
    for (int s = 0; s < snapshots.size(); ++s) {
        const QList<SearchChunk>& chunks = snapshots.at(s).second;
        for (int c = 0; c < chunks.size(); ++c) {
            if (current && current->load(std::memory_order_relaxed) != generation)
                return hits;
            const SearchChunk& chunk = chunks.at(c);
            const QStringList lines = chunk.load ? chunk.load() : chunk.lines;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if ((i & 0x3ff) == 0x3ff && current && current->load(std::memory_order_relaxed) != generation)
                    return hits;
                const QString& line = lines.at(i);
                folded.resize(line.size());
                char16_t* d = reinterpret_cast<char16_t*>(folded.data());
                const auto* from = reinterpret_cast<const char16_t*>(line.constData());
                for (qsizetype k = 0; k < line.size(); ++k)
                    d[k] = table[from[k]];
                if (!query.matchesFolded(folded))
                    continue;
                SearchHit hit { s, c, i, line, {} };
                query.matchesFolded(folded, &hit.marks);
                cutAroundMatch(hit);
                hits.append(std::move(hit));
                if (hits.size() >= limit)
                    return hits;
            }
        }
    }
    return hits;
}
