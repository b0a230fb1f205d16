/*
 * Finds the contact whose name or phone shares the longest leading run of characters with the
 * query. searchByName and searchByPhone each walk their list once and score every entry with
 * matchScore. They keep the first index with a strictly higher score, so a later entry with an
 * equal score never replaces an earlier one. A walk stops early once an entry matches the whole
 * query.
 */
#include "phonebook/contactsearch.h"

#include "phonebook/contactstore.h"

int matchScore(QStringView candidate, QStringView query, bool matchCase)
{
    // The score is capped by the shorter text. An empty query therefore scores 0 everywhere, and
    // both searches then return -1.
    const qsizetype n = std::min(candidate.size(), query.size());
    qsizetype i = 0;
    if (matchCase) {
        while (i < n && candidate[i] == query[i])
            ++i;
    } else {
        // Both sides are folded only for this comparison; the stored names are left unchanged.
        while (i < n && foldSearchChar(candidate[i]) == foldSearchChar(query[i]))
            ++i;
    }
    return int(i);
}

qsizetype searchByName(const QStringList& names, const QString& query, bool matchCase)
{
    qsizetype best = -1;
    int bestScore = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const int score = matchScore(names.at(i), query, matchCase);
        // Since the score can never exceed the query length, a full match can be final. For
        // example, the query "Ива" against "Иван" scores 3 and ends the walk.
        if (score > bestScore) {
            bestScore = score;
            best = i;
            if (score == query.size())
                break; // nothing later can score higher
        }
    }
    return best;
}

qsizetype searchByPhone(const QStringList& contactLines, const QString& query)
{
    static const QString emptyPhone = QStringLiteral("_");
    qsizetype best = -1;
    int bestScore = 0;
    for (qsizetype i = 0; i < contactLines.size(); ++i) {
        QStringView phone = contactPhone(contactLines.at(i));
        if (phone.isEmpty())
            phone = emptyPhone;
        // The default matchCase of true is what makes the phone search always match case.
        const int score = matchScore(phone, query);
        if (score > bestScore) {
            bestScore = score;
            best = i;
            if (score == query.size())
                break;
        }
    }
    return best;
}
