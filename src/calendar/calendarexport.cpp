/*
 * Builds the two HTML exports as line lists. calendarAsHtml writes a fixed page with every day
 * text in calendar order. calendarByTemplate passes each template line through expandTemplateLine,
 * which copies it or, for a placeholder, replaces it with records gathered by appendRecords. Both
 * find a record's lines with DayTextStore::spanAt and recordText, and both report progress in
 * steps.
 */
#include "calendar/calendarexport.h"

#include "calendar/daytextstore.h"
#include "core/progress.h"
#include "shared/htmlhelpers.h"

#include <QHash>

namespace {

// Two digits with a leading zero: 3 gives "03", so keys read like "07 03".
QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The text lines of a record.
QStringList recordText(const QStringList& lines, const DayTextStore::Span& s)
{
    const qsizetype end = s.terminated ? s.last : s.last + 1;
    return lines.mid(s.first + 1, end - s.first - 1);
}

enum class Select { Month, Day };

void appendRecords(QStringList& out, const QStringList& eventLines, Select by, const QString& wanted, bool script)
{
    // Every line is tried in turn, text lines too, as the day view does; the
    // last two lines never start a record.
    for (qsizetype i = 0; i + 2 < eventLines.size(); ++i) {
        const QString& key = eventLines.at(i);
        // A month key matches by its characters 4-5: "14 03" matches "03".
        const bool match
            = by == Select::Day ? key == wanted : (key.size() >= 5 && QStringView(key).mid(3, 2) == wanted);
        if (!match)
            continue;
        const QStringList text = recordText(eventLines, DayTextStore::spanAt(eventLines, i));
        if (script) {
            for (const QString& line : text) {
                const QString cleaned = cleanScriptLine(line);
                if (!cleaned.isEmpty())
                    out << QStringLiteral("+\"") + scriptStringText(cleaned) + QStringLiteral(" \\n\"");
            }
        } else {
            // The lines go into the page's markup wherever the template put
            // them (the body, a text box, a script): as element text they can
            // close none of these.
            for (const QString& line : text)
                out << htmlEscaped(line);
            // Each record ends with a line break, so records that follow one another stay apart on
            // the page.
            out << QStringLiteral("<br>");
        }
    }
}

} // namespace

QString cleanScriptLine(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && line.at(i) == QLatin1Char(' '))
        ++i;
    if (i == line.size())
        return QString();
    // Example: two blanks, then say "hi", gives one blank, then say hi.
    QString out(QStringLiteral(" "));
    for (qsizetype k = i; k < line.size(); ++k) {
        if (line.at(k) != QLatin1Char('"'))
            out += line.at(k);
    }
    return out;
}

QStringList expandTemplateLine(const QStringList& eventLines, const QString& line)
{
    QStringList out;
    // Lines under 11 characters cannot hold a placeholder and are copied as they are.
    if (line.size() < 11) {
        out << line;
        return out;
    }
    const QStringView v(line);
    // The names with J are tested first, because GetMes and GetDay are their prefixes and would
    // take them otherwise. Example: GetDay(14.03); gives day "14" and month "03", so the key is
    // "14 03".
    if (v.startsWith(u"GetMesJ"))
        appendRecords(out, eventLines, Select::Month, line.mid(8, 2), true);
    else if (v.startsWith(u"GetMes"))
        appendRecords(out, eventLines, Select::Month, line.mid(7, 2), false);
    else if (v.startsWith(u"GetDayJ") && line.size() >= 13)
        appendRecords(out, eventLines, Select::Day, line.mid(8, 2) + QLatin1Char(' ') + line.mid(11, 2), true);
    else if (v.startsWith(u"GetDayJ"))
        ; // too short to hold a day and a month: matches nothing
    else if (v.startsWith(u"GetDay"))
        appendRecords(out, eventLines, Select::Day, line.mid(7, 2) + QLatin1Char(' ') + line.mid(10, 2), false);
    else
        out << line;
    return out;
}

QStringList calendarByTemplate(const QStringList& eventLines, const QStringList& templateLines, ProgressSink* progress)
{
    QStringList out;
    // Without day texts nothing is produced, not even the template's plain lines.
    if (eventLines.isEmpty())
        return out;
    // Progress counts template lines, one step each.
    ProgressReporter reporter(progress, templateLines.size());
    for (const QString& line : templateLines) {
        out << expandTemplateLine(eventLines, line);
        reporter.step();
    }
    return out;
}

QStringList calendarAsHtml(const QStringList& eventLines, const CalendarLook& look, ProgressSink* progress)
{
    QStringList out;
    if (eventLines.isEmpty())
        return out;
    const QString indent(9, QLatin1Char(' '));
    out << QStringLiteral("<html><head><title>Записная книжка - Dorvek v2.0.1</title>")
        << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">")
        << indent + QStringLiteral("<!-- ========================== -->")
        << indent + QStringLiteral("<!--  Dorvek - записная книжка  -->")
        << indent + QStringLiteral("<!-- ========================== -->") << indent + QStringLiteral("<!-- -->")
        << QStringLiteral("</head>");
    QString nav = QStringLiteral("<hr><center>");
    // Two navigation rows: months 1-6 each followed by " | ", and months 7-12 separated by it.
    for (int m = 1; m <= 6; ++m)
        nav += QStringLiteral("<a href=\"#%1\">%2</a> | ").arg(m).arg(calendarMonthName(m));
    out << nav;
    QString nav2;
    for (int m = 7; m <= 12; ++m) {
        if (m > 7)
            nav2 += QStringLiteral(" | ");
        nav2 += QStringLiteral("<a href=\"#%1\">%2</a>").arg(m).arg(calendarMonthName(m));
    }
    out << nav2 + QStringLiteral("<br></center><hr>");
    const QString font = HTMLColor(look.text, 0, look.resolve);
    out << QStringLiteral("<body bgcolor=") + HTMLColor(look.background, 0, look.resolve) + QStringLiteral(" link=")
            + font + QStringLiteral(" text=") + font
            + QStringLiteral("><table width=\"100%\"><tr><td width=\"10%\"></td><td width=\"80%\">");

    // The first line equal to each key (the last line excepted), found in
    // one walk.
    QHash<QString, DayTextStore::Span> firstOfKey;
    for (qsizetype i = 0; i + 1 < eventLines.size(); ++i) {
        const QString& line = eventLines.at(i);
        if (line.size() == 5 && !firstOfKey.contains(line))
            firstOfKey.insert(line, DayTextStore::spanAt(eventLines, i));
    }
    // 372 steps, one per day key tried: 12 months of 31 days, whether or not the date exists.
    ProgressReporter reporter(progress, 372);
    for (int m = 1; m <= 12; ++m) {
        out << QStringLiteral("<a name=%1></a>").arg(m);
        for (int d = 1; d <= 31; ++d) {
            reporter.step();
            // Days 29 to 31 are tried in every month; a key such as "31 02" simply finds no text.
            const QString key = two(d) + QLatin1Char(' ') + two(m);
            const auto it = firstOfKey.constFind(key);
            if (it == firstOfKey.constEnd())
                continue;
            out << QStringLiteral("<b>") + HTMLText(key) + QStringLiteral("</b><p>");
            for (const QString& line : recordText(eventLines, *it))
                out << HTMLText(line) + QStringLiteral("<p>");
            out << QStringLiteral("<hr>");
        }
    }
    out << QStringLiteral("</td><td width=\"10%\"></td></table>") << QStringLiteral("</body>")
        << QStringLiteral("</html>");
    return out;
}

// Example: "year" is saved as "year.shH".
QString templateSaveName(const QString& chosen)
{
    return chosen + QStringLiteral(".shH");
}
