#pragma once
// Finding lines the way a Russian user expects: without regard to case, "ё"
// the same as "е", Latin letters that look like Cyrillic ones the same as
// those, and a query typed in the wrong keyboard layout ("ghbdtn") finding
// what it would have read in the Russian one ("привет"). The query's words
// may stand in any order in the line; every one must be in it.

#include "core/searchchunk.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>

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

// Finds the lines of every chunk that match, in source, chunk and line
// order, at most `limit` of them. Runs on a worker thread; it gives up
// (returning what it has) as soon as *current no longer equals
// `generation`: a newer search has started.
QList<SearchHit> searchSnapshots(const SearchSnapshots& snapshots, const SearchQuery& query, qsizetype limit,
    const std::atomic<quint64>* current = nullptr, quint64 generation = 0);

// A long line is cut to about this many characters around its first match.
inline constexpr qsizetype kSearchShownChars = 240;
