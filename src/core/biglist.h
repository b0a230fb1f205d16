#pragma once
// Edits of one item in a QList of millions without touching the rest twice.
//
// QList grows a full block at its end in place (realloc) but copies it whole
// to make room at its front, and an item taken out moves everything after
// it. These move only the shorter side.

#include <QList>
#include <algorithm>
#include <utility>

// Takes `count` items out at `at`. When fewer items stand before them than
// after, those are moved down onto them and the list drops its first
// `count` slots, which costs it no move.
template <typename T> void takeOut(QList<T>& list, qsizetype at, qsizetype count = 1)
{
    if (at > list.size() - at - count) {
        list.remove(at, count);
        return;
    }
    std::move_backward(list.begin(), list.begin() + at, list.begin() + at + count);
    list.remove(0, count);
}

// Inserts `value` at `at`. The first place is made at the second one, so a
// full list never grows at its front.
template <typename T> void insertAt(QList<T>& list, qsizetype at, T value)
{
    if (at == 0 && !list.isEmpty()) {
        list.insert(1, list.first());
        list.first() = std::move(value);
        return;
    }
    list.insert(at, std::move(value));
}
