#pragma once
// What an import did, counted for the user: how many records were added,
// skipped as already present, refused (nothing the store can hold), or read
// but not mapped onto the store's kinds of record, with a few examples of
// each of the last two, and the characters the data files' code page has no
// byte for.

#include <QString>
#include <QStringList>

struct ImportSummary
{
    int added = 0;
    int duplicates = 0;
    int refused = 0;
    int notMapped = 0;
    QStringList refusedWhy; // "карточка без имени" ...
    QStringList notMappedWhy; // "«Совещание»: повтор каждые 2 недели" ...
    QStringList unencodable; // characters stored as "?", each once

    // Takes a reason for the list, at most kExamples of each kind.
    void refuse(const QString& why);
    void skipUnmapped(const QString& why);
    static constexpr int kExamples = 5;

    // The report in Russian, one fact a line; `what` names the records in the
    // genitive plural ("контактов", "напоминаний", "каналов").
    QString text(const QString& what) const;
};
