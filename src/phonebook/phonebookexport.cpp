/*
 * Builds the HTML export as a list of lines. It starts with the head from listExportHead, then a
 * style block with the list's font, then a body and table coloured from PhoneBookLook. Next comes
 * one three-cell row per contact line, and last a row with the count. Each line is split with
 * SplitContact and its fields are escaped, and progress advances once per contact.
 */
#include "phonebook/phonebookexport.h"

#include "core/progress.h"
#include "phonebook/contactstore.h"

namespace {

QString cell(const QString& value)
{
    // Each cell becomes three lines once row() splits it at '\n', which gives the file its
    // indented layout.
    return QStringLiteral("     <td width=\"33%\">\n        ") + value + QStringLiteral("\n     </td>");
}

QStringList row(const QString& name, const QString& phone, const QString& mail)
{
    QStringList out { QStringLiteral("    <tr>") };
    out += cell(name).split(QLatin1Char('\n'));
    out += cell(phone).split(QLatin1Char('\n'));
    out += cell(mail).split(QLatin1Char('\n'));
    out << QStringLiteral("    </tr>") << QString();
    return out;
}

QString mailCell(const Contact& c)
{
    // Any other e-mail field is plain escaped text. This prefix test has no length minimum, unlike
    // isLinkField.
    if (!c.email.startsWith(QLatin1String("mailto:")) && !c.email.startsWith(QLatin1String("http://")))
        return htmlEscaped(c.email);
    // The link text drops the first 7 characters, the length of "mailto:". For example,
    // "mailto:a@b" shows as "a@b", with the whole field as the href.
    return QStringLiteral("<a href=\"") + htmlEscaped(c.email) + QStringLiteral("\" title=\"") + htmlEscaped(c.name)
        + QStringLiteral("\">") + htmlEscaped(c.email.mid(7)) + QStringLiteral("</a>");
}

} // namespace

QStringList phoneBookAsHtml(
    const QStringList& contactLines, const PhoneBookLook& look, const QString& siteUrl, ProgressSink* progress)
{
    QStringList out = listExportHead(siteUrl);
    out << QStringLiteral("<style type=\"text/css\">")
        << QStringLiteral("  body {font:") + QString::number(look.fontSize) + QStringLiteral("pt \"")
            + cssFontName(look.fontName) + QStringLiteral("\";}")
        << QStringLiteral("</style>") << QStringLiteral("</head>");
    const QString text = HTMLColor(look.fontColor, 0, look.resolve);
    out << QStringLiteral("<body bgcolor=") + HTMLColor(look.highlight, 0, look.resolve) + QStringLiteral(" link=")
            + text + QStringLiteral(" text=") + text + QLatin1Char('>');
    out << QStringLiteral("  <table border=\"1\" width=\"100%\" bgcolor=") + HTMLColor(look.background, 0, look.resolve)
            + QLatin1Char('>');
    // The reporter is sized to the number of contacts, matching the one step() per loop pass.
    ProgressReporter reporter(progress, contactLines.size());
    for (const QString& line : contactLines) {
        const Contact c = SplitContact(line);
        out += row(
            QStringLiteral("<b>") + htmlEscaped(c.name) + QStringLiteral("</b>"), htmlEscaped(c.phone), mailCell(c));
        reporter.step();
    }
    // The closing row has an empty bold name, no phone, and the count label's text in the third
    // cell.
    out += row(QStringLiteral("<b></b>"), QString(), contactCountText(contactLines.size()));
    out << QStringLiteral("  </TABLE>") << QStringLiteral(" </body>") << QStringLiteral("</html>");
    return out;
}
