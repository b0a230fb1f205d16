/*
 * Builds the calendar's built-in HTML export template as a list of lines, and gives the twelve
 * month names that both the template and the calendar's pages use. The template's script fills a
 * text box for the month chosen in a drop-down list.
 */
#include "shared/calendartemplate.h"

namespace {

// Zero-pads to two digits: 3 gives "03", and 12 stays "12".
QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

const char* const kMonths[] = { "Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август", "Сентябрь",
    "Октябрь", "Ноябрь", "Декабрь" };

} // namespace

QString calendarMonthName(int month)
{
    // The caller must pass 1..12; month 1 reads kMonths[0].
    return QString::fromUtf8(kMonths[month - 1]);
}

QStringList defaultCalendarTemplate()
{
    QStringList t;
    t << QStringLiteral("<HTML>") << QStringLiteral("<head>")
      << QStringLiteral("       <title>Мой календарь событий</title>")
      << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">")
      << QStringLiteral("</head>") << QStringLiteral("<body>")
      << QStringLiteral("<h1><center>Мой календарь событий</center></h1> <hr>")
      << QStringLiteral("<script language=\"JavaScript\">") << QStringLiteral("function ReadMes()")
      << QStringLiteral("{") << QStringLiteral("  var k = document.forma.Mes.selectedIndex;");
    // Makes one branch per month index 0..11, counting the way selectedIndex does. For example, k
    // = 0 writes "Январь" into msg and calls GetMesJ(01).
    for (int k = 0; k < 12; ++k) {
        t << QStringLiteral("  if (k == %1) document.forma.msg.value = \"%2: \\n\"")
                 .arg(k)
                 .arg(calendarMonthName(k + 1))
          << QStringLiteral("GetMesJ(%1);").arg(two(k + 1)) << QStringLiteral(";");
    }
    t << QStringLiteral("}") << QStringLiteral("</script>") << QStringLiteral("<form name=\"forma\">")
      << QStringLiteral("<b>Месяц:</b><br>")
      << QStringLiteral("<select name=\"Mes\" size=\"1\" onchange=\"ReadMes()\">");
    // The option values run from M01 to M12. Only January is marked selected, and the closing
    // script then moves the list to the current month.
    for (int k = 1; k <= 12; ++k) {
        t << QStringLiteral("  <option value=\"M%1\"%2>%3</option>")
                 .arg(two(k), k == 1 ? QStringLiteral(" selected") : QString(), calendarMonthName(k));
    }
    t << QStringLiteral("</select><br><br>") << QStringLiteral("<b>Событие:</b><br>")
      << QStringLiteral("<textarea name=\"msg\" rows=\"10\" cols=\"50\"></textarea>")
      << QStringLiteral("</form>")
      // Opened, the page shows the current month's texts.
      << QStringLiteral("<script language=\"JavaScript\">")
      << QStringLiteral("  document.forma.Mes.selectedIndex = new Date().getMonth();") << QStringLiteral("  ReadMes();")
      << QStringLiteral("</script>") << QStringLiteral("<br> <br>") << QStringLiteral("</body>")
      << QStringLiteral("</html>");
    return t;
}
