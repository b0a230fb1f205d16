#pragma once
// A stretch of records a feature offers to the search over everything: a
// notepad page, the contacts, the notes ... Made on the window's thread from
// copies (implicitly shared containers, so it costs next to nothing) and
// read on a worker thread.

#include "core/contentstamp.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

struct SearchChunk
{
    // The heading the found lines are grouped under ("Блокнот: Главная").
    QString group;
    // Opaque to the search: the feature finds the record by it again.
    QString key;
    // The lines, one record or one text line each ...
    QStringList lines;
    // ... or, when set, the work that makes them, run on the worker thread:
    // it may touch nothing but the copies it holds.
    std::function<QStringList()> load;
    // The lines are a text's lines: a found line shows its number.
    bool numbered = false;
    // Nonzero when the lines are the same as those of every chunk ever
    // offered with this stamp (newContentStamp() for each new content): the
    // search then keeps them folded between searches, and makes (loads) them
    // again only for the found lines.
    quint64 stamp = 0;
    // A line not searched: an open editor holds it changed and offers it in
    // a chunk of its own.
    qsizetype skipped = -1;
};

// The stamp of a list's content, kept while the list is the same shared
// data. It holds a copy of the list, so that data can neither change in
// place nor be freed and reused while the stamp stands.
template <typename List> class ContentStamper
{
public:
    quint64 stamp(const List& list)
    {
        if (!m_stamp || list.constData() != m_held.constData() || list.size() != m_held.size()) {
            m_held = list;
            m_stamp = newContentStamp();
        }
        return m_stamp;
    }

private:
    List m_held;
    quint64 m_stamp = 0;
};

// Each source's name and chunks, as taken at a search's start.
using SearchSnapshots = QList<std::pair<QString, QList<SearchChunk>>>;
