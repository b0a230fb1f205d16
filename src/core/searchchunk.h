#pragma once
// A stretch of records a feature offers to the search over everything: a
// notepad page, the contacts, the notes ... Made on the window's thread from
// copies (implicitly shared containers, so it costs next to nothing) and
// read on a worker thread.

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
};

// Each source's name and chunks, as taken at a search's start.
using SearchSnapshots = QList<std::pair<QString, QList<SearchChunk>>>;
