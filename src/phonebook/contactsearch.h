#pragma once
// Serch: finds the contact whose name or phone begins most like the query.
//
// A candidate's score is the number of leading characters it shares with the
// query. The best score wins; ties go to the contact nearer the top; a best
// score of 0 finds nothing.
//
// Without case matching both sides are folded through the fixed tables of
// foldSearchChar() (shared/textfold.h).

#include "shared/textfold.h"

#include <QString>
#include <QStringList>

// The number of leading characters the two texts share (0 for an empty one).
int matchScore(QStringView candidate, QStringView query, bool matchCase = true);

// "По имени": the index of the best name, or -1.
qsizetype searchByName(const QStringList& names, const QString& query, bool matchCase);
// "По номеру": the index of the contact line whose phone field scores best
// (case always matched; an empty phone counts as "_"), or -1.
qsizetype searchByPhone(const QStringList& contactLines, const QString& query);
