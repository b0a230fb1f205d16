// The HTML exports line for line (one small golden file each), the HTML
// helpers, and the script string that must hold any text.
#include "core/textfile.h"
#include "notepad/notepadexport.h"
#include "shared/htmlhelpers.h"

#include <QTest>

namespace {

// The store all three golden files are made from. Its first four lines are the untitled first
// page: a Cyrillic line, a one-character line, a blank and HTML specials. Two title lines then
// start pages P1 and Цитаты, whose text holds double quotes, a backslash and a script end tag for
// the script string to deal with.
const QStringList kStore = {
    "Привет, мир",
    "-",
    "a b",
    "x<y>&z",
    "$title=P1",
    "Gamma",
    "$title=Цитаты",
    "\"quoted\" text",
    "back\\slash </script>",
};
// The site address handed to every export below; the golden files hold whatever the exports make
// of it, so changing it means rewriting them.
const QString kSite = QStringLiteral("https://dorvek.example.org");

// A fixed look with the font and both colours set, so the golden output does not follow
// ExportLook's defaults; changing any value here changes all three golden files.
ExportLook look()
{
    ExportLook l;
    l.fontSize = 10;
    l.fontName = "MS Sans Serif";
    l.text = StoredColor::fromRgb(0x10, 0x20, 0x30);
    l.background = StoredColor::fromRgb(0xff, 0xff, 0xe0);
    return l;
}

// Compares with a golden file in data/; DORVEK_WRITE_GOLDEN=1 rewrites it.
void compareGolden(const QStringList& lines, const QString& name)
{
    // DORVEK_TEST_DATA is a string literal, joined at compile time with the slash, and the name is
    // appended to it.
    const QString path = QStringLiteral(DORVEK_TEST_DATA "/") + name;
    // With the variable at 1 the file is written first, so the comparison below reads back what
    // was just written and passes; only a run without it checks anything.
    if (qEnvironmentVariableIntValue("DORVEK_WRITE_GOLDEN") == 1)
        QVERIFY(writeTextLines(path, lines));
    QStringList golden;
    QVERIFY2(readTextLines(path, &golden), qPrintable(path));
    // Counts first, so a missing or extra line fails as a size difference; then line by line, so
    // the first differing line is the one reported.
    QCOMPARE(lines.size(), golden.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(lines.at(i), golden.at(i));
}

} // namespace

class TestNotepadExport : public QObject
{
    Q_OBJECT
private slots:
    void htmlText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        // The single-character input "-" gives an empty string, not itself.
        QTest::newRow("one character gives nothing") << "-"
                                                     << "";
        QTest::newRow("blank") << "a b"
                               << "a&nbsp;b";
        QTest::newRow("angle brackets") << "<b>"
                                        << "&lt;b&gt;";
        // Only angle brackets are escaped and an ampersand stays as it is, so "x<y>&z" from the
        // store comes out as "x&lt;y&gt;&z".
        QTest::newRow("ampersand kept") << "a&b"
                                        << "a&b";
        QTest::newRow("cyrillic copied") << "да"
                                         << "да";
    }
    void htmlText()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QCOMPARE(HTMLText(text), html);
    }

    void htmlColor()
    {
        const StoredColor red = StoredColor::fromRgb(255, 0, 0);
        // The second argument picks the form: 1 gives the bare six hex digits, 0 the quoted
        // "#rrggbb". Each channel takes two lower-case digits, a leading zero kept as in 01ab0c.
        QCOMPARE(HTMLColor(red, 1), QStringLiteral("ff0000"));
        QCOMPARE(HTMLColor(red, 0), QStringLiteral("\"#ff0000\""));
        QCOMPARE(HTMLColor(StoredColor::fromRgb(1, 0xab, 0x0c), 1), QStringLiteral("01ab0c"));
        // A desktop palette colour is resolved first.
        const auto resolve = [](int index) { return StoredColor::fromRgb(index, 0, 0); };
        // A value with the high bit set goes to the resolver with its low bits as the index; the
        // resolver puts the index into red, so index 5 shows as "050000".
        QCOMPARE(HTMLColor(StoredColor { int32_t(0x80000005) }, 1, resolve), QStringLiteral("050000"));
    }

    // The page export gets the first page's four lines under the title P1.
    void pageAsHtml() { compareGolden(::pageAsHtml("P1", kStore.mid(0, 4), look(), kSite), "page.html"); }
    void allPagesAsHtml() { compareGolden(::allPagesAsHtml(kStore, look(), kSite), "all.html"); }
    void allPagesAsHtmlScript() { compareGolden(::allPagesAsHtmlScript(kStore, look(), kSite), "script.html"); }

    void scriptBlocksFollowThePages()
    {
        // A store that opens with a title line still has an empty first page, counted as k == 0
        // and listed as Главная, so two titles make blocks 0 to 2 and three options.
        const QStringList out = ::allPagesAsHtmlScript({ "$title=P1", "$title=P2", "b" }, look(), kSite);
        // The strings must match whole lines, trailing blanks included; the first page's block is
        // laid out differently from the others.
        for (const char* block :
            { "        if (k == 0)   {    ", "        if (k == 1)   { ", "        if (k == 2)   { " })
            QVERIFY(out.contains(QLatin1String(block)));
        QVERIFY(!out.contains("        if (k == 3)   { "));
        QCOMPARE(out.filter("<Option >"),
            (QStringList { "        <Option > Главная", "        <Option > P1", "        <Option > P2" }));
    }

    // The script's blocks, between the first page's assignment and the
    // closing " ; }": a store line is read as a title line only once its
    // double quotes are gone.
    void scriptTitlesAfterQuotesGo_data()
    {
        QTest::addColumn<QStringList>("store");
        QTest::addColumn<QStringList>("blocks");
        // Once its double quote is dropped, the second line reads as the title of page Q, so Q
        // gets block 1 and P1 block 2, each block starting with its name and a colon.
        QTest::newRow("quoted text line becomes a title")
            << QStringList { "a", "\"$title=Q", "q", "$title=P1", "b" }
            << QStringList { "+ \"a \\n\"", "  ; }", "        if (k == 1)   { ",
                   "            document.forma.msg.value=\"Q: \\n\"", "+ \"q \\n\"", "  ; }",
                   "        if (k == 2)   { ", "            document.forma.msg.value=\"P1: \\n\"", "+ \"b \\n\"" };
        // Without its quote the line is "$title=" alone, which names no page, so it stays a text
        // line of the first page.
        QTest::newRow("title of a quote alone is text") << QStringList { "a", "$title=\"",
            "b" } << QStringList { "+ \"a \\n\"", "+ \"$title= \\n\"", "+ \"b \\n\"" };
        QTest::newRow("quoted name") << QStringList { "$title=\"Q\"", "b" }
                                     << QStringList { "  ; }", "        if (k == 1)   { ",
                                            "            document.forma.msg.value=\"Q: \\n\"", "+ \"b \\n\"" };
    }
    void scriptTitlesAfterQuotesGo()
    {
        QFETCH(QStringList, store);
        QFETCH(QStringList, blocks);
        const QStringList out = ::allPagesAsHtmlScript(store, look(), kSite);
        // indexOf gives -1 when the first page's assignment is missing, which makes first 0, and
        // the check below rejects that.
        const qsizetype first = out.indexOf("           document.forma.msg.value=\"Главная: \\n\"  ") + 1;
        // The search starts at first, so the closing found is the one after the blocks, and mid
        // then takes just the lines between.
        const qsizetype end = out.indexOf(" ; }", first);
        QVERIFY(first > 0 && end >= first);
        QCOMPARE(out.mid(first, end - first), blocks);
    }

    void scriptStringText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("script");
        // Double quotes are dropped rather than escaped.
        QTest::newRow("quotes dropped") << "say \"hi\""
                                        << "say hi";
        QTest::newRow("backslash doubled") << "C:\\dir\\"
                                           << "C:\\\\dir\\\\";
        // A "<" becomes \x3C, so a "</script>" inside the text cannot end the script element.
        QTest::newRow("script end cannot close") << "</script>"
                                                 << "\\x3C/script>";
        QTest::newRow("carriage return") << "a\rb"
                                         << "a\\rb";
        QTest::newRow("plain") << "текст & <"
                               << "текст & \\x3C";
    }
    void scriptStringText()
    {
        QFETCH(QString, text);
        QFETCH(QString, script);
        QCOMPARE(::scriptStringText(text), script);
    }
};

QTEST_GUILESS_MAIN(TestNotepadExport)
#include "testnotepadexport.moc"
