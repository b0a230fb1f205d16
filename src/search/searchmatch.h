#pragma once
// Finding lines the way a Russian user expects: without regard to case, "ё"
// the same as "е", Latin letters that look like Cyrillic ones the same as
// those, and a query typed in the wrong keyboard layout ("ghbdtn") finding
// what it would have read in the Russian one ("привет"). The query's words
// may stand in any order in the line; every one must be in it.

#include "core/searchchunk.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

// A run of a line's characters that matched a word.
struct SearchMark
{
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const SearchMark&) const = default;
};

// The character as the search compares it. Every character folds to one
// character, so positions in the folded text are positions in the line.
QChar searchFoldChar(QChar c);
QString searchFold(QStringView text);

// A chunk's lines folded, one after the other, each followed by a line feed
// (a word of a query holds no blank, so no match runs over a line's end).
struct FoldedLines
{
    QString text;
    QList<qsizetype> starts; // where each line starts in `text`, then its end

    static FoldedLines of(const QStringList& lines);
    qsizetype lineCount() const { return starts.size() - 1; }
    QStringView line(qsizetype i) const
    {
        return QStringView(text).mid(starts.at(i), starts.at(i + 1) - 1 - starts.at(i));
    }
};

class SearchQuery
{
public:
    SearchQuery() = default;
    explicit SearchQuery(const QString& text);

    bool isEmpty() const { return m_words.isEmpty(); }
    // True when every word is in the line (folded with searchFold()); the
    // runs that matched go to *marks, in line order, when it is given.
    bool matchesFolded(QStringView folded, QList<SearchMark>* marks = nullptr) const;
    bool matches(QStringView line, QList<SearchMark>* marks = nullptr) const;
    // Calls `take` with each line of `lines` that matches, in order, until
    // it returns false; false then, true when the lines ran out.
    bool forEachMatch(const FoldedLines& lines, const std::function<bool(qsizetype line)>& take) const;

private:
    // Each word as typed and as the Russian layout reads it (folded; the
    // second empty when the same).
    QList<std::pair<QString, QString>> m_words;
};

// One found line.
struct SearchHit
{
    int source = 0; // index in the snapshot list
    int chunk = 0; // index in the source's chunks
    qsizetype line = 0; // index in the chunk's lines
    QString text; // the line, cut around the first match when it is long
    QList<SearchMark> marks; // in `text`
};

// The folded lines of stamped chunks, kept from one search to the next so
// that a text that did not change is neither loaded (a notepad page decoded
// from its bytes) nor folded again. It holds at most `maxChars` characters
// (two bytes each, and eight bytes a line for where the lines start); a
// chunk beyond that is folded anew at each search. Each search drops the
// stamps its snapshot no longer offers: a changed text has a new stamp, so
// the old one is never searched again. Used from several threads.
class SearchCache
{
public:
    static constexpr qsizetype kDefaultMaxChars = 16 * 1024 * 1024;
    explicit SearchCache(qsizetype maxChars = kDefaultMaxChars)
        : m_maxChars(maxChars)
    {
    }

    std::shared_ptr<const FoldedLines> find(quint64 stamp) const;
    // Keeps the lines when they fit.
    void keep(quint64 stamp, std::shared_ptr<const FoldedLines> lines);
    // Drops every stamp the snapshots do not offer.
    void keepOnly(const SearchSnapshots& snapshots);
    void clear();
    // What is kept: the stamps and their characters.
    qsizetype size() const;
    qsizetype chars() const;

private:
    mutable QMutex m_mutex;
    QHash<quint64, std::shared_ptr<const FoldedLines>> m_kept;
    qsizetype m_chars = 0;
    const qsizetype m_maxChars;
};

// Finds the lines of every chunk that match, in source, chunk and line
// order, at most `limit` of them. Runs on a worker thread; it gives up
// (returning what it has) as soon as *current no longer equals
// `generation`: a newer search has started. With a cache, stamped chunks
// are folded once and kept.
QList<SearchHit> searchSnapshots(const SearchSnapshots& snapshots, const SearchQuery& query, qsizetype limit,
    const std::atomic<quint64>* current = nullptr, quint64 generation = 0, SearchCache* cache = nullptr);

// Folds and keeps every stamped chunk the cache does not hold yet (on a
// worker as the window opens, while the first texts are typed); it stops
// when *current moves on from `generation` (the window hid).
void warmSearchCache(const SearchSnapshots& snapshots, SearchCache& cache,
    const std::atomic<quint64>* current = nullptr, quint64 generation = 0);

// A long line is cut to about this many characters around its first match.
inline constexpr qsizetype kSearchShownChars = 240;
