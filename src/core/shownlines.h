#pragma once
// Messages join their lines with the byte pair LF CR (kept so in every store
// and log). On screen each pair is one line break: a CR after the LF would
// show as a blank line in a wrapping label or a blank at a tip's line start.

#include <QString>

inline QString shownLines(QString text)
{
    return text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
}
