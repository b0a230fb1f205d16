/*
 * Builds the notepad's HTML exports as lists of lines. Every export starts from the same open head
 * and comment banner; pageAsHtml then adds a one-rule style and its page's lines, while the two
 * whole-store exports share storeStyle. allPagesAsHtml writes each page under its own heading;
 * allPagesAsHtmlScript writes a script function ReadStr with one branch per page that fills the
 * text box when that page's name is picked in the list below it. The overloads that take store
 * lines first load them into a temporary NotepadStore.
 */
#include "notepad/notepadexport.h"

#include "core/progress.h"
#include "notepad/notepadstore.h"
#include "shared/htmlhelpers.h"

namespace {

// Quotes around the font name, which may contain blanks.
const QString dq = QStringLiteral("\"");

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The head is left open: each export adds its style and closes it.
QStringList documentHead(const QString& title)
{
    return {
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//RU\">"),
        QStringLiteral("<html>"),
        QStringLiteral(" <head>"),
        QStringLiteral("  <title>") + title + QStringLiteral("</title>"),
        QStringLiteral("  <meta http-equiv=\"Content-Type\" content=\"text/html;charset=windows-1251\">"),
    };
}

// The banner's comment lines all share one indent; the site address goes into the third.
QStringList banner(int indent, const QString& siteUrl)
{
    const QString rule = blanks(indent) + QStringLiteral("<!-- ========================== -->");
    return {
        rule,
        blanks(indent) + QStringLiteral("<!--  Dorvek - записная книжка  -->"),
        blanks(indent) + QStringLiteral("<!--  ") + siteUrl + QStringLiteral("  -->"),
        rule,
    };
}

// The style block of the whole-store exports. T and B are the six-digit text
// and background colours; the page browser uses T for two of B's places and a
// larger heading.
QStringList storeStyle(const ExportLook& look, bool pageBrowser)
{
    // Mode 1 gives bare digits, which the rules below prefix with "#".
    const QString T = HTMLColor(look.text, 1, look.resolve);
    const QString B = HTMLColor(look.background, 1, look.resolve);
    const QString S = QString::number(look.fontSize);
    const QString F = look.fontName;
    const QString pad = blanks(10);
    return {
        QStringLiteral("  <style type=\"text/css\">"),
        QStringLiteral("    body {font:") + S + QStringLiteral("pt ") + dq + F + dq + QLatin1Char(';') + blanks(7),
        pad + QStringLiteral("scrollbar-3dlight-color: #") + T + QLatin1Char(';') + blanks(3),
        pad + QStringLiteral("scrollbar-arrow-color: #") + T + QLatin1Char(';') + blanks(5),
        pad + QStringLiteral("scrollbar-base-color: #") + T + QLatin1Char(';') + blanks(6),
        pad + QStringLiteral("scrollbar-darkshadow-color: #") + T + QLatin1Char(';'),
        pad + QStringLiteral("scrollbar-face-color: #") + B + QLatin1Char(';') + blanks(6),
        pad + QStringLiteral("scrollbar-highlight-color: #") + (pageBrowser ? T : B) + QLatin1Char(';') + blanks(1),
        pad + QStringLiteral("scrollbar-shadow-color: #") + (pageBrowser ? T : B) + QLatin1Char(';') + blanks(4),
        pad + QStringLiteral("scrollbar-track-color: #") + B + QLatin1Char(';') + blanks(5),
        QStringLiteral("    }"),
        QStringLiteral("    h1{font:") + QString::number(look.fontSize + (pageBrowser ? 6 : 4)) + QStringLiteral("pt ")
            + dq + F + dq + QStringLiteral(";}"),
        QStringLiteral("  </style>"),
        pageBrowser ? QStringLiteral(" </head>") : QStringLiteral("</head>"),
    };
}

} // namespace

QStringList pageAsHtml(
    const QString& pageName, const QStringList& lines, const ExportLook& look, const QString& siteUrl)
{
    QStringList out = documentHead(pageName);
    out += banner(10, siteUrl);
    out << QStringLiteral(" <style type=\"text/css\">")
        << QStringLiteral("   body {font:") + QString::number(look.fontSize) + QStringLiteral("pt ") + dq
            + look.fontName + dq + QStringLiteral(";}")
        << QStringLiteral(" </style>") << QStringLiteral(" </head>")
        << QStringLiteral(" <body text=") + HTMLColor(look.text, 0, look.resolve) + QStringLiteral(" bgcolor=")
            + HTMLColor(look.background, 0, look.resolve) + QLatin1Char('>');
    for (const QString& line : lines)
        out << blanks(3) + HTMLText(line) + QStringLiteral(" <br />");
    out << QStringLiteral(" </body>") << QStringLiteral("</HTML>");
    return out;
}

QStringList allPagesAsHtml(
    const NotepadStore& store, const ExportLook& look, const QString& siteUrl, ProgressSink* progress)
{
    QStringList out = documentHead(QStringLiteral("Записная книжка - Dorvek v2.0.1"));
    out += banner(9, siteUrl);
    out += storeStyle(look, false);
    out << QStringLiteral(" <body text=") + HTMLColor(look.text, 0, look.resolve) + QStringLiteral(" bgcolor=")
            + HTMLColor(look.background, 0, look.resolve) + QLatin1Char('>');
    // The first page's heading is always "Главная", whatever its stored name.
    out << QStringLiteral("       <h1><center><b>Главная</b></center></h1>");
    // The reporter steps once for each later page's heading and once for each line, measured
    // against the store's line count.
    ProgressReporter reporter(progress, store.lineCount());
    for (qsizetype page = 0; page < store.pageCount(); ++page) {
        if (page > 0) {
            out << QStringLiteral("       <h1><center><b>") + store.pageName(page)
                    + QStringLiteral("</b></center></h1>");
            reporter.step();
        }
        for (const QString& line : store.pageLines(page)) {
            out << blanks(7) + HTMLText(line) + QStringLiteral(" <br />");
            reporter.step();
        }
    }
    out << QStringLiteral(" </body>") << QStringLiteral("</HTML>");
    return out;
}

QStringList allPagesAsHtmlScript(
    const NotepadStore& store, const ExportLook& look, const QString& siteUrl, ProgressSink* progress)
{
    QStringList out = documentHead(QStringLiteral("Блокнот"));
    out += banner(9, siteUrl);
    out += storeStyle(look, true);
    out << QStringLiteral(" <body>") << QStringLiteral("  <center><h1><b>Блокнот</b></h1></center><hr>");
    // ReadStr reads the picked list index k; the branch for k == 0 starts the first page's text
    // with "Главная: ".
    out << QStringLiteral("  <script Language=\"JavaScript\"> ") << QStringLiteral("     function ReadStr()   ")
        << QStringLiteral("      {                   ")
        << QStringLiteral("        var i = document.forma.str.options; ")
        << QStringLiteral("        var text = document.forma.msg.value;")
        << QStringLiteral("        var k = i.selectedIndex;") << QStringLiteral("        if (k == 0)   {    ")
        << QStringLiteral("           document.forma.msg.value=\"Главная: \\n\"  ");
    // Each store line loses its double quotes first and is then read as a
    // title line or a text line: a text line that reads as a title line only
    // without its quotes opens a block of its own, and a title line that is
    // too short without them is text.
    ProgressReporter reporter(progress, store.lineCount());
    // Number of branches opened so far, matched against the list index k.
    int block = 0;
    // Text lines become "+ \"…\\n\"" terms that extend the assignment the current branch opened; a
    // title line closes that branch with "; }" and opens the next. A first page with lines a and b
    // and a page X with line c give "Главная: \n" + "a \n" + "b \n", then if (k == 1) with "X: \n"
    // + "c \n".
    const auto addLine = [&](QString line) {
        line.remove(QLatin1Char('"'));
        if (NotepadStore::isTitleLine(line)) {
            ++block;
            out << QStringLiteral("  ; }");
            out << QStringLiteral("        if (k == ") + QString::number(block) + QStringLiteral(")   { ");
            out << QStringLiteral("            document.forma.msg.value=\"")
                    + scriptStringText(NotepadStore::NameTitle(line)) + QStringLiteral(": \\n\"");
        } else {
            out << QStringLiteral("+ \"") + scriptStringText(line) + QStringLiteral(" \\n\"");
        }
        reporter.step();
    };
    for (qsizetype page = 0; page < store.pageCount(); ++page) {
        if (page > 0)
            addLine(NotepadStore::TitlePrefix + store.pageName(page));
        for (const QString& line : store.pageLines(page))
            addLine(line);
    }
    // Closes the last branch, then the function.
    out << QStringLiteral(" ; }") << QStringLiteral(" }  ") << QStringLiteral("  </script>");
    out << QStringLiteral("  <table width=100%>") << QStringLiteral("    <tr>") << QStringLiteral("     <td width=30%>")
        << QStringLiteral("       <b>Страница:</b><br><br>  ") << QStringLiteral("     </td>  ")
        << QStringLiteral("     <td width=70%>    ") << QStringLiteral("       <b>Текст:</b><br><br>  ")
        << QStringLiteral("     </td> ") << QStringLiteral("    </tr> ") << QStringLiteral("    <tr>")
        << QStringLiteral("     <td width=30%>");
    out << QStringLiteral("      <form name=\"forma\" >   ")
        << QStringLiteral("       <select name=\"str\" size=15 onChange=\"javascript:ReadStr()\" > ");
    // The first option is index 0, "Главная"; each page name that follows is one index further on.
    out << QStringLiteral("        <Option > Главная");
    for (const QString& name : store.pageNames())
        out << QStringLiteral("        <Option > ") + name;
    out << QStringLiteral("       </select>") << QStringLiteral("     </td>");
    out << QStringLiteral("     <td width=70%>    ")
        << QStringLiteral("       <TextArea Name=\"msg\" Rows=\"15\" Cols=\"70\" >")
        << QStringLiteral("       </TextArea>");
    out << QStringLiteral("      </form>") << QStringLiteral("     </td>") << QStringLiteral("    </tr>")
        << QStringLiteral("  </table>");
    out << QStringLiteral(" </body>") << QStringLiteral("</HTML>");
    return out;
}

QStringList allPagesAsHtml(
    const QStringList& storeLines, const ExportLook& look, const QString& siteUrl, ProgressSink* progress)
{
    NotepadStore store;
    // The lines are parsed into a temporary store, which the store-based export then walks.
    store.setLines(storeLines);
    return allPagesAsHtml(store, look, siteUrl, progress);
}

QStringList allPagesAsHtmlScript(
    const QStringList& storeLines, const ExportLook& look, const QString& siteUrl, ProgressSink* progress)
{
    NotepadStore store;
    store.setLines(storeLines);
    return allPagesAsHtmlScript(store, look, siteUrl, progress);
}
