#pragma once
// The notes as an HTML page ("Сохранить как HTML документ" on the notes
// page): one table row per note, its text part in a wide cell and its stamp
// part in a narrow one (noteCells()). Note texts are escaped, so a note is
// shown as it is and never read as markup.

#include "shared/htmlhelpers.h"

#include <QStringList>

class ProgressSink;

struct NotesLook
{
    StoredColor fontColor; // text and links
    StoredColor background; // the cells (the list's background)
    StoredColor editorBackground; // the page (the note editor's colour)
    SystemColorResolver resolve;
};

QStringList notesAsHtml(
    const QStringList& noteLines, const NotesLook& look, const QString& siteUrl, ProgressSink* progress = nullptr);
