/*
 * Builds the notes export page as a list of HTML lines and does not write any file. The lines are
 * the shared export head, a body coloured from the look, then one table row per note line, split
 * by noteCells into an escaped text cell and an escaped stamp cell. Every colour passes through
 * HTMLColor with the look's resolver. The reporter advances once per note, so a progress sink sees
 * noteLines.size() steps.
 */
#include "notes/notesexport.h"

#include "core/progress.h"
#include "notes/notestore.h"

QStringList notesAsHtml(
    const QStringList& noteLines, const NotesLook& look, const QString& siteUrl, ProgressSink* progress)
{
    QStringList out = listExportHead(siteUrl);
    out << QStringLiteral("</head>");
    // The font colour is used for both text and links.
    const QString text = HTMLColor(look.fontColor, 0, look.resolve);
    out << QStringLiteral(" <body bgcolor=") + HTMLColor(look.editorBackground, 0, look.resolve)
            + QStringLiteral(" link=") + text + QStringLiteral(" text=") + text + QLatin1Char('>');
    out << QStringLiteral("    <table width=\"100%\" height=\"5\">");
    const QString bg = HTMLColor(look.background, 0, look.resolve);
    const QString indent(8, QLatin1Char(' '));
    ProgressReporter reporter(progress, noteLines.size());
    for (const QString& line : noteLines) {
        const NoteCells cells = noteCells(line);
        out << QStringLiteral("    <tr>") << QStringLiteral("     <td width=\"60%\" bgcolor=") + bg + QLatin1Char('>')
            << indent + htmlEscaped(cells.text) << QStringLiteral("     </td>")
            << QStringLiteral("     <td width=\"30%\" bgcolor=") + bg + QLatin1Char('>')
            << indent + htmlEscaped(cells.stamp) << QStringLiteral("     </td>") << QStringLiteral("    </tr>");
        reporter.step();
    }
    out << QStringLiteral("    </table>") << QStringLiteral(" </body>") << QStringLiteral("</html>");
    return out;
}
