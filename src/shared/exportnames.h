#pragma once
// The names of the files the exports write.

#include <QString>

// The file an HTML export writes: the chosen name with ".html" appended,
// always (a name typed with ".html" ends in ".html.html").
inline QString htmlExportFileName(const QString& chosen)
{
    return chosen + QStringLiteral(".html");
}
