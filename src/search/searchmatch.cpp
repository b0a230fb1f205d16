/*
 * Folds text for comparison through a table built once for every UTF-16 unit, with each unit
 * folding to exactly one unit. SearchQuery holds each query word folded as typed and as the
 * Russian layout reads it. A line matches when every word is in it in either form, and matching
 * runs are collected and merged. forEachMatch scans one folded text for the longest word's rarest
 * character and checks only the lines that hold it. searchSnapshots walks every chunk, taking its
 * folded text from SearchCache or folding it, and turns matches into hits cut to size until the
 * limit is reached or a newer generation starts; warmSearchCache fills the cache ahead of time.
 */
#include "search/searchmatch.h"

#include "shared/textfold.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>

namespace {

// Runs after foldSearchChar, so the cases below see what that function leaves. Characters named by
// no case pass through, except non-ASCII capitals, which are lowered.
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
    // Built on the first call; C++ static initialisation makes that first call thread-safe.
    // Surrogates map to themselves, so a pair passes through unchanged and the lengths stay equal.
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
    // The output has the input's length; every unit is written from the table, so the buffer need
    // not be zero-filled.
    QString out(text.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const auto* from = reinterpret_cast<const char16_t*>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        d[i] = table[from[i]];
    return out;
}

SearchQuery::SearchQuery(const QString& text)
{
    // Splitting on runs of whitespace and skipping empty parts makes a blank query hold no words,
    // so isEmpty() is true for it.
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        const QString folded = searchFold(word);
        // The layout reading is cleared when it folds to the typed form, so matching and marking
        // skip it.
        QString russian = searchFold(russianKeyText(word));
        if (russian == folded)
            russian.clear();
        m_words.append({ folded, russian });
    }
}

bool SearchQuery::matchesFolded(QStringView folded, QList<SearchMark>* marks) const
{
    // A query with no words matches no line, rather than every line.
    if (m_words.isEmpty())
        return false;
    for (const auto& [word, russian] : m_words) {
        // Each word must be present in one of its two forms; the first word that is missing ends
        // the check before any marks are made.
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
            // The next search starts after the whole occurrence. In "ааа", for example, the word
            // "аа" is marked once, at 0.
            for (qsizetype at = folded.indexOf(*w); at >= 0; at = folded.indexOf(*w, at + w->size()))
                marks->append({ at, w->size() });
        }
    }
    // In line order, overlapping runs joined.
    std::sort(marks->begin(), marks->end(), [](const SearchMark& a, const SearchMark& b) { return a.start < b.start; });
    QList<SearchMark> joined;
    for (const SearchMark& m : std::as_const(*marks)) {
        // A run that starts inside the last kept run, or right at its end, extends it. Runs {2,3}
        // and {4,4} become {2,6}, and {2,3} followed by {5,1} becomes {2,4}.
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
    // Folding keeps every position, so the marks apply to the unfolded line too.
    return matchesFolded(searchFold(line), marks);
}

namespace {

// How rare a folded character is in the text a user keeps: the small
// Cyrillic letters by their frequency in Russian text, the commonest 0;
// anything else (digits, signs, Latin letters not folded to Cyrillic ones)
// rarer than any of them.
int rarity(QChar c)
{
    // A letter's index in this string is its rarity, with 'о' at 0. A character that is not listed
    // gets 32, the number of letters, which ranks it above all of them.
    static constexpr char16_t kByFrequency[] = u"оеаинтсрвлкмдпуяыьгзбчйхжшюцщэфъ";
    const char16_t* const end = kByFrequency + std::size(kByFrequency) - 1;
    const char16_t* at = std::find(kByFrequency, end, c.unicode());
    return int(at - kByFrequency);
}

// Finds a folded word in a folded text: the text is scanned for the word's
// rarest character (Qt's vectorised character search), and only where it
// stands is the word compared whole. Far quicker over megabytes than a
// general string search, for a word no line holds above all.
class WordFinder
{
public:
    explicit WordFinder(QStringView word)
        : m_word(word)
    {
        // The rarest character becomes the anchor, and the first one wins a tie. For "стол" the
        // ranks are 6, 5, 0 and 9, so the anchor is 'л' at index 3.
        for (qsizetype i = 1; i < word.size(); ++i) {
            if (rarity(word.at(i)) > rarity(word.at(m_anchor)))
                m_anchor = i;
        }
    }

    qsizetype find(QStringView text, qsizetype from) const
    {
        // `last` is the greatest start at which the whole word still fits. An empty word finds
        // nothing, and so does a search starting after `last`.
        const qsizetype last = text.size() - m_word.size();
        if (m_word.isEmpty() || from > last)
            return -1;
        const QChar anchor = m_word.at(m_anchor);
        const qsizetype bytes = m_word.size() * qsizetype(sizeof(char16_t));
        // The scan for the anchor starts at from + m_anchor, so no candidate word starts before
        // `from`. An anchor found too late for the word to fit ends the search.
        for (qsizetype at = from + m_anchor;;) {
            at = text.indexOf(anchor, at);
            if (at < 0 || at - m_anchor > last)
                return -1;
            // Both sides are already folded, so a plain unit-by-unit compare decides equality.
            if (std::memcmp(text.utf16() + at - m_anchor, m_word.utf16(), bytes) == 0)
                return at - m_anchor;
            // The scan moves only one unit past a failed anchor, so overlapping candidates are
            // still tried.
            ++at;
        }
        return -1;
    }

private:
    QStringView m_word;
    qsizetype m_anchor = 0;
};

} // namespace

bool SearchQuery::forEachMatch(const FoldedLines& lines, const std::function<bool(qsizetype)>& take) const
{
    if (m_words.isEmpty() || lines.lineCount() <= 0)
        return true;
    // The text is searched for the longest word alone (the fewest places
    // hold it); only a line that holds it is looked at whole.
    const std::pair<QString, QString>* lead = &m_words.first();
    for (const auto& w : m_words) {
        if (w.first.size() > lead->first.size())
            lead = &w;
    }
    const QStringView text(lines.text);
    const WordFinder typed(lead->first);
    const WordFinder russian(lead->second);
    qsizetype atTyped = typed.find(text, 0);
    qsizetype atRussian = russian.find(text, 0);
    const auto& starts = lines.starts;
    auto from = starts.cbegin();
    // The two finders advance independently, and each round takes the earlier position, so lines
    // come in text order.
    while (atTyped >= 0 || atRussian >= 0) {
        const qsizetype at = atTyped < 0 ? atRussian : atRussian < 0 ? atTyped : std::min(atTyped, atRussian);
        // Taking upper_bound minus one gives the line whose start is at or before the hit. Hits
        // only move forward, so the search resumes from the previous line.
        from = std::upper_bound(from, starts.cend(), at) - 1;
        const qsizetype line = from - starts.cbegin();
        // With a single word, the finder's hit is already a whole match. With more words, the line
        // is checked for every one of them.
        if ((m_words.size() == 1 || matchesFolded(lines.line(line))) && !take(line))
            return false;
        // Both finders jump to the next line's start, so a line holding the word several times is
        // reported once.
        const qsizetype next = starts.at(line + 1);
        if (atTyped >= 0 && atTyped < next)
            atTyped = typed.find(text, next);
        if (atRussian >= 0 && atRussian < next)
            atRussian = russian.find(text, next);
    }
    return true;
}

// Sizes are summed first, so the text is allocated once. For example, "ab" and "c" give the text
// "ab\nc\n" and the starts 0, 3 and 5.
FoldedLines FoldedLines::of(const QStringList& lines)
{
    FoldedLines out;
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 1;
    out.text.resize(size);
    out.starts.reserve(lines.size() + 1);
    const auto& table = foldTable();
    char16_t* d = reinterpret_cast<char16_t*>(out.text.data());
    qsizetype at = 0;
    for (const QString& line : lines) {
        out.starts.append(at);
        const auto* from = reinterpret_cast<const char16_t*>(line.constData());
        for (qsizetype k = 0; k < line.size(); ++k)
            d[at + k] = table[from[k]];
        at += line.size();
        d[at++] = u'\n';
    }
    out.starts.append(at);
    return out;
}

namespace {

// The shown part of a long line: from a little before its first match.
void cutAroundMatch(SearchHit& hit)
{
    // A line within the limit stays whole and keeps its marks unchanged.
    if (hit.text.size() <= kSearchShownChars)
        return;
    const qsizetype first = hit.marks.isEmpty() ? 0 : hit.marks.first().start;
    // The window starts a quarter of its width before the first mark, clamped into the line. With
    // 1000 characters and a first mark at 900, the start would be 840, but it is clamped to 760 so
    // that 240 characters still fit.
    const qsizetype from = std::clamp<qsizetype>(first - kSearchShownChars / 4, 0, hit.text.size() - kSearchShownChars);
    hit.text = hit.text.mid(from, kSearchShownChars);
    QList<SearchMark> kept;
    for (SearchMark m : std::as_const(hit.marks)) {
        m.start -= from;
        // A mark lying wholly outside the window is dropped, and one crossing either edge is
        // trimmed to it.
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
    const std::atomic<quint64>* current, quint64 generation, SearchCache* cache)
{
    QList<SearchHit> hits;
    if (query.isEmpty())
        return hits;
    // Stamps this snapshot no longer offers are dropped before the walk.
    if (cache)
        cache->keepOnly(snapshots);
    // A relaxed load is enough here, because only the change of the counter matters.
    const auto overtaken = [&] { return current && current->load(std::memory_order_relaxed) != generation; };
    for (int s = 0; s < snapshots.size(); ++s) {
        const QList<SearchChunk>& chunks = snapshots.at(s).second;
        for (int c = 0; c < chunks.size(); ++c) {
            if (overtaken())
                return hits;
            const SearchChunk& chunk = chunks.at(c);
            // A chunk with a zero stamp is never cached, so it is loaded and folded on every
            // search.
            const bool kept = cache && chunk.stamp != 0;
            std::optional<QStringList> lines;
            std::shared_ptr<const FoldedLines> folded = kept ? cache->find(chunk.stamp) : nullptr;
            if (!folded) {
                // When a chunk comes from the cache, its lines are loaded only once a match turns
                // up.
                lines = chunk.load ? chunk.load() : chunk.lines;
                folded = std::make_shared<const FoldedLines>(FoldedLines::of(*lines));
                if (kept)
                    cache->keep(chunk.stamp, folded);
            }
            qsizetype candidates = 0;
            bool stopped = false;
            query.forEachMatch(*folded, [&](qsizetype i) {
                // The generation is checked again every 256 candidates, so a chunk with many
                // matches still gives way to a newer search.
                if ((++candidates & 0xff) == 0 && overtaken()) {
                    stopped = true;
                    return false;
                }
                // The line at index chunk.skipped is never reported.
                if (i == chunk.skipped)
                    return true;
                // The kept text is folded only: the found lines are made
                // again, once for the chunk.
                if (!lines)
                    lines = chunk.load ? chunk.load() : chunk.lines;
                // An index beyond the loaded lines is passed over rather than read.
                if (i >= lines->size())
                    return true;
                SearchHit hit { s, c, i, lines->at(i), {} };
                query.matchesFolded(folded->line(i), &hit.marks);
                cutAroundMatch(hit);
                hits.append(std::move(hit));
                // Reaching the limit ends this chunk and the whole search.
                stopped = hits.size() >= limit;
                return !stopped;
            });
            if (stopped)
                return hits;
        }
    }
    return hits;
}

std::shared_ptr<const FoldedLines> SearchCache::find(quint64 stamp) const
{
    const QMutexLocker lock(&m_mutex);
    return m_kept.value(stamp);
}

void SearchCache::keep(quint64 stamp, std::shared_ptr<const FoldedLines> lines)
{
    const QMutexLocker lock(&m_mutex);
    // A stamp already held is not replaced. A chunk that would push the total over m_maxChars is
    // not kept, though smaller chunks after it may still fit.
    if (m_kept.contains(stamp) || m_chars + lines->text.size() > m_maxChars)
        return;
    m_chars += lines->text.size();
    m_kept.insert(stamp, std::move(lines));
}

void SearchCache::keepOnly(const SearchSnapshots& snapshots)
{
    // The stamps are gathered before the lock is taken, so the lock covers only the pass over the
    // map.
    QSet<quint64> offered;
    for (const auto& [name, chunks] : snapshots) {
        for (const SearchChunk& chunk : chunks) {
            if (chunk.stamp)
                offered.insert(chunk.stamp);
        }
    }
    const QMutexLocker lock(&m_mutex);
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        if (offered.contains(it.key())) {
            ++it;
        } else {
            // m_chars falls by the size of each dropped text, so it keeps matching what the cache
            // holds.
            m_chars -= it.value()->text.size();
            it = m_kept.erase(it);
        }
    }
}

void SearchCache::clear()
{
    const QMutexLocker lock(&m_mutex);
    m_kept.clear();
    m_chars = 0;
}

void warmSearchCache(
    const SearchSnapshots& snapshots, SearchCache& cache, const std::atomic<quint64>* current, quint64 generation)
{
    cache.keepOnly(snapshots);
    for (const auto& [name, chunks] : snapshots) {
        for (const SearchChunk& chunk : chunks) {
            // The generation is checked only between chunks, so folding a chunk that has started
            // is not interrupted.
            if (current && current->load(std::memory_order_relaxed) != generation)
                return;
            // Unstamped chunks and chunks already held are skipped, and keep() may still refuse a
            // chunk over the limit.
            if (!chunk.stamp || cache.find(chunk.stamp))
                continue;
            cache.keep(chunk.stamp,
                std::make_shared<const FoldedLines>(FoldedLines::of(chunk.load ? chunk.load() : chunk.lines)));
        }
    }
}

qsizetype SearchCache::size() const
{
    const QMutexLocker lock(&m_mutex);
    return m_kept.size();
}

qsizetype SearchCache::chars() const
{
    const QMutexLocker lock(&m_mutex);
    return m_chars;
}
