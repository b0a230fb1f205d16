#pragma once
// The notepad's HTML exports as lists of lines, ready for writeTextLines():
//  - one page as an HTML page,
//  - the whole store as one HTML page, page names as headings,
//  - the whole store as an HTML page with a small script that shows one page
//    at a time in a text box when its name is chosen in a list.
// The exports of the whole store go through it page by page (each page is
// decoded as its turn comes) and report their progress per store line.

#include "shared/htmlhelpers.h"

#include <QString>
#include <QStringList>

class NotepadStore;
class ProgressSink;

// The text area's look that the exports carry over.
struct ExportLook
{
    int fontSize = 10; // points
    QString fontName;
    StoredColor text;
    StoredColor background;
    SystemColorResolver resolve;
};

QStringList pageAsHtml(
    const QString& pageName, const QStringList& lines, const ExportLook& look, const QString& siteUrl);
QStringList allPagesAsHtml(
    const NotepadStore& store, const ExportLook& look, const QString& siteUrl, ProgressSink* progress = nullptr);
QStringList allPagesAsHtmlScript(
    const NotepadStore& store, const ExportLook& look, const QString& siteUrl, ProgressSink* progress = nullptr);
// The same of a store given as its lines.
QStringList allPagesAsHtml(
    const QStringList& storeLines, const ExportLook& look, const QString& siteUrl, ProgressSink* progress = nullptr);
QStringList allPagesAsHtmlScript(
    const QStringList& storeLines, const ExportLook& look, const QString& siteUrl, ProgressSink* progress = nullptr);
