// The phone book's HTML page, compared with a golden file; values from the
// book are escaped and links keep their text.
#include "core/textfile.h"
#include "phonebook/phonebookexport.h"
#include "shared/exportnames.h"

#include <QTest>

namespace {

// A fixed look, with a font name holding quotes, so the page matches the golden files byte for
// byte.
PhoneBookLook look()
{
    PhoneBookLook l;
    l.fontSize = 10;
    l.fontName = QStringLiteral("Arial \"Cyr\"");
    l.fontColor = StoredColor::fromRgb(0, 0, 128);
    l.background = StoredColor::fromRgb(255, 255, 255);
    l.highlight = StoredColor::fromRgb(135, 206, 235);
    return l;
}

// The site address passed in, as the export's third argument, on every export in these tests.
const QString kSite = QStringLiteral("https://dorvek.example.org");

} // namespace

class TestPhoneBookExport : public QObject
{
    Q_OBJECT
private slots:
    void golden_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("golden");
        QTest::newRow("empty book") << QStringList {} << "phonebook-empty.html";
        QTest::newRow("contacts") << QStringList { "Анна%&123&%%&3",
            "Борис <b>%&+7 (495) 1&%http://x.ru/?a=1&b=\"2\"%&0", "Вера%&&%mailto:v@x.ru%&/tmp/f.doc",
            "Г%&1&%ICQ 12345%&0", "x\" onclick=\"y%&1&%mailto:a\"b@c%&0" }
                                  << "phonebook.html";
    }
    void golden()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, golden);
        const QStringList html = phoneBookAsHtml(lines, look(), kSite);
        QStringList expected;
        // The golden page is read from the test data folder and compared line by line.
        QVERIFY(readTextLines(QStringLiteral(DORVEK_TEST_DATA "/") + golden, &expected));
        QCOMPARE(html, expected);
    }

    void linksAreQuotedAndEscaped()
    {
        const QStringList html = phoneBookAsHtml(
            { "a<i>%&<1>&%mailto:\"><script>x@y%&0", "b%&2&%http://h/\" onmouseover=\"z%&0" }, look(), kSite);
        const QString all = html.join('\n');
        QVERIFY(!all.contains("<script>"));
        QVERIFY(!all.contains("<i>"));
        QVERIFY(!all.contains("\" onmouseover"));
        // The link in the e-mail field keeps its text, escaped both in the href and inside the
        // link, and its title is the escaped name.
        QVERIFY(all.contains("<a href=\"mailto:&quot;&gt;&lt;script&gt;x@y\" title=\"a&lt;i&gt;\">"
                             "&quot;&gt;&lt;script&gt;x@y</a>"));
        QVERIFY(all.contains("<b>a&lt;i&gt;</b>"));
        QVERIFY(all.contains("&lt;1&gt;"));
    }

    void fileNameAlwaysGetsTheEnding()
    {
        QCOMPARE(htmlExportFileName("/tmp/book"), "/tmp/book.html");
        // The ending is added even when the name already has it.
        QCOMPARE(htmlExportFileName("/tmp/book.html"), "/tmp/book.html.html");
    }
};

QTEST_GUILESS_MAIN(TestPhoneBookExport)
#include "testphonebookexport.moc"
