// The calendar exports: each placeholder on a small fixture, script-string
// safety, the fixed page, the default template and odd templates.
#include "calendar/calendarexport.h"
#include "calendar/calendartheme.h"

#include <QTest>

namespace {
// Two March texts (one with a quote, a backslash and "<"), one in May, and a
// text line in May that looks like a March key.
const QStringList kEvents { "08 03", "Женский \"день\"", "  a\\b</script>", "&END&;", "09 05", "Победа", "01 03",
    "&END&;", "01 03", "Весна", "", "   ", "&END&;" };
} // namespace

class TestCalendarExport : public QObject
{
    Q_OBJECT
private slots:
    void placeholders_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("out");
        QTest::newRow("GetMes") << "GetMes(03);"
                                << QStringList { "Женский \"день\"", "  a\\b</script>", "<br>", "Весна", "", "   ",
                                       "<br>" };
        QTest::newRow("GetMes, text after the parenthesis dropped")
            << "GetMes(05); tail" << QStringList { "Победа", "01 03", "<br>" };
        QTest::newRow("GetMesJ") << "GetMesJ(03);"
                                 << QStringList { "+\" Женский день \\n\"", "+\" a\\\\b\\x3C/script> \\n\"",
                                        "+\" Весна \\n\"" };
        QTest::newRow("GetDay") << "GetDay(09.05);" << QStringList { "Победа", "01 03", "<br>" };
        QTest::newRow("GetDay, any separator") << "GetDay(09/05);" << QStringList { "Победа", "01 03", "<br>" };
        QTest::newRow("GetDayJ") << "GetDayJ(01.03);" << QStringList { "+\" Весна \\n\"" };
        QTest::newRow("GetDay 31.02: nothing") << "GetDay(31.02);" << QStringList {};
        QTest::newRow("no month") << "GetMes(12);" << QStringList {};
        QTest::newRow("shorter than 11 copied") << "GetMes(1)" << QStringList { "GetMes(1)" };
        QTest::newRow("GetDayJ too short") << "GetDayJ(01)" << QStringList {};
        QTest::newRow("ordinary line") << "<p>GetMes(03);</p>" << QStringList { "<p>GetMes(03);</p>" };
    }
    void placeholders()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, out);
        QCOMPARE(expandTemplateLine(kEvents, line), out);
    }

    void cleaning_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("clean");
        QTest::newRow("plain") << "abc"
                               << " abc";
        QTest::newRow("leading blanks") << "   a b"
                                        << " a b";
        QTest::newRow("quotes dropped") << "\"a\" \"b\""
                                        << " a b";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blanks only") << "    "
                                     << "";
    }
    void cleaning()
    {
        QFETCH(QString, line);
        QFETCH(QString, clean);
        QCOMPARE(cleanScriptLine(line), clean);
    }

    void templateExport()
    {
        QVERIFY(calendarByTemplate({}, defaultCalendarTemplate()).isEmpty());
        const QStringList page = calendarByTemplate(kEvents, defaultCalendarTemplate());
        // March's branch (k == 2) gets one script line per text line of both
        // March records.
        const qsizetype branch = page.indexOf("  if (k == 2) document.forma.msg.value = \"Март: \\n\"");
        QVERIFY(branch > 0);
        QCOMPARE(page.mid(branch + 1, 4),
            (QStringList { "+\" Женский день \\n\"", "+\" a\\\\b\\x3C/script> \\n\"", "+\" Весна \\n\"", ";" }));
        QVERIFY(!page.join('\n').contains("GetMes"));
        QVERIFY(page.contains("       <title>Мой календарь событий</title>"));

        // Huge lines and a placeholder as the very last line.
        const QStringList odd { QString(1 << 20, 'x'), "GetMes(" + QString(1 << 20, '0'), "GetDayJ(08.03);" };
        const QStringList out = calendarByTemplate(kEvents, odd);
        QCOMPARE(out.size(), 3);
        QCOMPARE(out.first().size(), 1 << 20);
        QCOMPARE(out.mid(1), (QStringList { "+\" Женский день \\n\"", "+\" a\\\\b\\x3C/script> \\n\"" }));
    }

    void fixedPage()
    {
        QVERIFY(calendarAsHtml({}, {}).isEmpty());
        CalendarLook look;
        look.text = StoredColor::fromRgb(255, 0, 0);
        look.background = StoredColor::fromRgb(0, 0, 255);
        const QStringList page = calendarAsHtml(kEvents, look);
        const QString all = page.join('\n');
        QVERIFY(all.contains("<body bgcolor=\"#0000ff\" link=\"#ff0000\" text=\"#ff0000\">"));
        // 1 March comes before 8 March, each once, escaped for HTML.
        const qsizetype first = page.indexOf("<b>01&nbsp;03</b><p>");
        const qsizetype eighth = page.indexOf("<b>08&nbsp;03</b><p>");
        QVERIFY(first > 0 && eighth > first);
        QCOMPARE(page.mid(first + 1, 4), (QStringList { "Весна<p>", "<p>", "&nbsp;&nbsp;&nbsp;<p>", "<hr>" }));
        QCOMPARE(page.at(eighth + 2), QString("&nbsp;&nbsp;a\\b&lt;/script&gt;<p>"));
        QCOMPARE(all.count("<b>01&nbsp;03</b>"), 1);
        QCOMPARE(page.last(), QString("</html>"));
    }

    void names()
    {
        QCOMPARE(templateSaveName("/tmp/x.shh"), QString("/tmp/x.shh.shH"));
        QCOMPARE(floatingCalendarTitleColor(0), QString("#808080"));
        QCOMPARE(floatingCalendarTitleColor(3), QString("#44BF70"));
        QCOMPARE(floatingCalendarTitleColor(7), QString("#CF7A7A"));
        QVERIFY(floatingCalendarTitleColor(9).isEmpty());
        QVERIFY(floatingCalendarTitleColor(-1).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCalendarExport)
#include "testcalendarexport.moc"
