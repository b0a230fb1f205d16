// Writes the page-browser HTML export of a notepad file, for the browser
// test: notepadexporttool <blocknot.sav> <out.html>
#include "core/textfile.h"
#include "notepad/notepadexport.h"
#include "notepad/notepadstore.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: notepadexporttool <blocknot.sav> <out.html>\n");
        return 2;
    }
    NotepadStore store;
    if (!store.load(args.at(1)))
        return 1;
    ExportLook look;
    look.fontName = QStringLiteral("MS Sans Serif");
    look.background = StoredColor::fromRgb(255, 255, 255);
    const QStringList lines = allPagesAsHtmlScript(store, look, QStringLiteral("https://dorvek.example.org"));
    return writeTextLines(args.at(2), lines) ? 0 : 1;
}
