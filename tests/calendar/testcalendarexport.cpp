// The calendar exports: each placeholder on a small fixture, script-string
// safety, the fixed page, the default template and odd templates.
#include "calendar/calendarexport.h"
#include "calendar/calendartheme.h"

#include <QTest>

namespace {
// Two March texts (one with a quote, a backslash and "<"), one in May, and a
// text line in May that is a March key: it starts a record too (an empty one,
// the May text ends right after it), and it is the 1st of March that the
// fixed page finds.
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
                                << QStringList { "Женский &quot;день&quot;", "  a\\b&lt;/script&gt;", "<br>", "<br>",
                                       "Весна", "", "   ", "<br>" };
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

    // Any line equal to the key starts a record, as in the day view: files
    // of this shape come from the original program.
    void recordsFoundAnywhere_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("out");
        const QStringList nested { "08 03", "A", "10 03", "C", "&END&;" };
        QTest::newRow("day inside a day") << nested << "GetDay(10.03);" << QStringList { "C", "<br>" };
        QTest::newRow("outer day runs on") << nested << "GetDay(08.03);" << QStringList { "A", "10 03", "C", "<br>" };
        QTest::newRow("month: both") << nested << "GetMes(03);"
                                     << QStringList { "A", "10 03", "C", "<br>", "C", "<br>" };
        QTest::newRow("empty first line")
            << QStringList { "", "17 12", "x", "&END&;" } << "GetDay(17.12);" << QStringList { "x", "<br>" };
        QTest::newRow("last two lines start nothing")
            << QStringList { "01 01", "a", "&END&;", "17 12", "&END&;" } << "GetDay(17.12);" << QStringList {};
    }
    void recordsFoundAnywhere()
    {
        QFETCH(QStringList, events);
        QFETCH(QString, line);
        QFETCH(QStringList, out);
        QCOMPARE(expandTemplateLine(events, line), out);
    }

    // A day text written into a template's text box or script, as the
    // built-in and a user's template do, stays text there.
    void dayTextCannotOpenMarkup()
    {
        const QStringList events { "17 12", "</script><script>alert(1)</script>", "</textarea><b>x</b> & y", "&END&;" };
        const QStringList page = calendarByTemplate(
            events, { "<textarea>", "GetDay(17.12);", "</textarea>", "<script>", "GetMes(12);", "</script>" });
        QCOMPARE(page,
            (QStringList { "<textarea>", "&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;",
                "&lt;/textarea&gt;&lt;b&gt;x&lt;/b&gt; &amp; y", "<br>", "</textarea>", "<script>",
                "&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;", "&lt;/textarea&gt;&lt;b&gt;x&lt;/b&gt; &amp; y",
                "<br>", "</script>" }));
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
        // 1 March comes before 8 March, each once, escaped for HTML; the
        // 1st is the key line inside the May text, with nothing after it.
        const qsizetype first = page.indexOf("<b>01&nbsp;03</b><p>");
        const qsizetype eighth = page.indexOf("<b>08&nbsp;03</b><p>");
        QVERIFY(first > 0 && eighth > first);
        QCOMPARE(page.at(first + 1), QString("<hr>"));
        QCOMPARE(page.at(eighth + 2), QString("&nbsp;&nbsp;a\\b&lt;/script&gt;<p>"));
        QCOMPARE(all.count("<b>01&nbsp;03</b>"), 1);
        QCOMPARE(page.last(), QString("</html>"));

        const QStringList nested = calendarAsHtml({ "", "08 03", "AA", "10 03", "CC", "&END&;" }, look);
        const qsizetype tenth = nested.indexOf("<b>10&nbsp;03</b><p>");
        QVERIFY(tenth > 0);
        QCOMPARE(nested.mid(tenth + 1, 2), (QStringList { "CC<p>", "<hr>" }));
        const qsizetype outer = nested.indexOf("<b>08&nbsp;03</b><p>");
        QVERIFY(outer > 0);
        QCOMPARE(nested.mid(outer + 1, 4), (QStringList { "AA<p>", "10&nbsp;03<p>", "CC<p>", "<hr>" }));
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
