#pragma once
// An entry of the quick-launch list, "name=path": the quick-launch page and
// the tray's quick menu show its name and start its path.

#include <QString>

struct QuickEntry
{
    QString path;
    QString name;
};

// QuikMenuName: an entry's name and path. A text of at most one character
// is named "ERR" with no path; otherwise the name is the text before the
// first "=" (the whole text when there is none) and the path all after it.
QuickEntry QuikMenuName(const QString& entry);
