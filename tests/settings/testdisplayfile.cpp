// The display files of the text views: what each line gives, what a short,
// odd or large file keeps, and the round trip of a file the program wrote.
#include "core/textfile.h"
#include "settings/displayfile.h"

#include <QTemporaryDir>
#include <QTest>

// Lets QTest data columns and QFETCH carry ListLook values.
Q_DECLARE_METATYPE(ListLook)

namespace {

// Every readLook call starts from this look. Any field the file lacks, or gives a rejected value
// for, comes back unchanged, so each expected row is this look plus only what the file validly
// sets.
ListLook defaults()
{
    ListLook l;
    l.fontName = QStringLiteral("MS Sans Serif");
    l.text = { -2147483640 }; // the window text colour
    l.style = int(LookStyle::Bold);
    l.background = { -2147483643 }; // the window colour
    l.pointSize = 8;
    // 0x00FFFFFF is 16777215, the sixth line roundTrip expects from views with a highlight.
    l.highlight = { 0x00FFFFFF };
    return l;
}

// Takes a copy of the defaults and applies the row's change, so an expected look names only the
// fields the file should alter.
ListLook with(std::function<void(ListLook&)> change)
{
    ListLook l = defaults();
    change(l);
    return l;
}

// Ends every line with CRLF, the last one too: {"a","b"} gives "a\r\nb\r\n".
QByteArray lines(const QList<QByteArray>& l)
{
    QByteArray out;
    for (const QByteArray& line : l)
        out += line + "\r\n";
    return out;
}

} // namespace

class TestDisplayFile : public QObject
{
    Q_OBJECT
private slots:
    // Each row holds the file bytes, whether the view reads a sixth (highlight) line, and the look
    // expected from the defaults.
    void readOverTheViewsLook_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("six");
        QTest::addColumn<ListLook>("expected");
        QTest::newRow("every line") << lines({ "Courier New", "255", "3", "65535", "20", "16711680" }) << true
                                    << with([](ListLook& l) {
                                           l.fontName = "Courier New";
                                           l.text = { 255 };
                                           l.style = 3;
                                           l.background = { 65535 };
                                           l.pointSize = 20;
                                           l.highlight = { 16711680 };
                                       });
        // The view reads five lines, so highlight keeps 0x00FFFFFF although the sixth line holds
        // 255.
        QTest::newRow("five-line view ignores a sixth")
            << lines({ "Arial", "0", "0", "0", "10", "255" }) << false << with([](ListLook& l) {
                   l.fontName = "Arial";
                   l.text = { 0 };
                   l.style = 0;
                   l.background = { 0 };
                   l.pointSize = 10;
               });
        QTest::newRow("two lines") << lines({ "Arial", "-16777201" }) << true << with([](ListLook& l) {
            l.fontName = "Arial";
            l.text = { -16777201 };
        });
        QTest::newRow("empty file") << QByteArray() << true << defaults();
        // The last line has no CRLF and is still read, so "255" becomes the text colour.
        QTest::newRow("no line ends") << QByteArray("Arial\r\n255") << true << with([](ListLook& l) {
            l.fontName = "Arial";
            l.text = { 255 };
        });
        // A style of -1 is not taken, so the style stays Bold.
        QTest::newRow("no style chosen") << lines({ "Arial", "255", "-1", "0", "12" }) << false
                                         << with([](ListLook& l) {
                                                l.fontName = "Arial";
                                                l.text = { 255 };
                                                l.background = { 0 };
                                                l.pointSize = 12;
                                            });
        // Every value here is rejected: the empty name, the Cyrillic word as a colour, style 9,
        // "0x00FF", size 0 and "1e3". The result equals the defaults.
        QTest::newRow("odd numbers") << lines({ "", "красный", "9", "0x00FF", "0", "1e3" }) << true << defaults();
        // Size 201 is refused and the size stays 8, while the three lines before it are still
        // taken.
        QTest::newRow("size too large") << lines({ "Arial", "1", "1", "1", "201" }) << false << with([](ListLook& l) {
            l.fontName = "Arial";
            l.text = { 1 };
            l.style = 1;
            l.background = { 1 };
        });
        QTest::newRow("size below one") << lines({ "Arial", "1", "1", "1", "-5" }) << false << with([](ListLook& l) {
            l.fontName = "Arial";
            l.text = { 1 };
            l.style = 1;
            l.background = { 1 };
        });
        QTest::newRow("binary bytes") << QByteArray("\0\xff\x01\r\n\x80\x81\r\n\0",
            10) << true << with([](ListLook& l) { l.fontName = QString::fromLatin1("\0", 1) + l.fontName; });
        // A name of 1 << 20 = 1,048,576 bytes is not taken, yet the next line's text colour still
        // is.
        QTest::newRow("1 MB font name") << lines({ QByteArray(1 << 20, 'A'), "255" }) << false
                                        << with([](ListLook& l) { l.text = { 255 }; });
        // Six valid lines followed by 10,000 "x" lines. Only the first six count, and the trailing
        // ones change nothing.
        QByteArray many = lines({ "Arial", "1", "2", "3", "14", "5" });
        for (int i = 0; i < 10000; ++i)
            many += "x\r\n";
        QTest::newRow("10,000 lines") << many << true << with([](ListLook& l) {
            l.fontName = "Arial";
            l.text = { 1 };
            l.style = 2;
            l.background = { 3 };
            l.pointSize = 14;
            l.highlight = { 5 };
        });
    }
    void readOverTheViewsLook()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, six);
        QFETCH(ListLook, expected);
        // For the binary row, the name must equal whatever splitLines makes of the first line. The
        // text colour must stay at its default, since "\x80\x81" is not a number.
        if (QByteArray(QTest::currentDataTag()) == "binary bytes") {
            // Binary first line: taken as a name, whatever it decodes to.
            const ListLook got = readLook(bytes, defaults(), six);
            QCOMPARE(got.fontName, text1251::splitLines(bytes).first());
            QCOMPARE(got.text.value, defaults().text.value);
            return;
        }
        // readLook lays the file's valid values over the look it is given.
        QCOMPARE(readLook(bytes, defaults(), six), expected);
    }

    // A file the program wrote reads back to the same look and is written
    // again byte for byte.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("tag");
        // One row per entry of kDisplayViews, named by the view's tag.
        for (const DisplayView& v : kDisplayViews)
            QTest::newRow(v.tag) << QString::fromLatin1(v.tag);
    }
    void roundTrip()
    {
        QFETCH(QString, tag);
        const DisplayView* view = displayView(tag);
        QVERIFY(view);
        QTemporaryDir dir;
        // Keeps only the part after the last '/', for example "saves/CNFblok.ini" gives
        // "CNFblok.ini", and puts it in the temporary folder.
        const QString path = dir.filePath(QString::fromLatin1(view->file).section('/', -1));
        ListLook look = defaults();
        look.fontName = QStringLiteral("Шрифт Ё");
        // A Cyrillic name exercises the text encoding, and StrikeOut must be written as "5".
        look.style = int(LookStyle::StrikeOut);
        look.pointSize = 9;
        QVERIFY(writeLookFile(path, look, view->hasHighlight));
        QByteArray first;
        QVERIFY(readFileBytes(path, &first));
        // The expected lines are name, text colour, style 5, background and size 9, each ended by
        // CRLF.
        QByteArray expected = "\xD8\xF0\xE8\xF4\xF2 \xA8\r\n-2147483640\r\n5\r\n-2147483643\r\n9\r\n";
        if (view->hasHighlight)
            expected += "16777215\r\n";
        QCOMPARE(first, expected);
        ListLook back;
        QVERIFY(readLookFile(path, &back, view->hasHighlight));
        // A five-line view never reads a highlight, so back keeps its own. Copying the written one
        // limits the compare to what the file holds.
        if (!view->hasHighlight)
            back.highlight = look.highlight;
        QCOMPARE(back, look);
        // Writing the read look again must reproduce the first file exactly.
        QVERIFY(writeLookFile(path, back, view->hasHighlight));
        QByteArray second;
        QVERIFY(readFileBytes(path, &second));
        QCOMPARE(second, first);
    }

    void missingFileKeepsTheLook()
    {
        QTemporaryDir dir;
        ListLook look = defaults();
        // A missing file returns false, and so does a folder with the name. Neither touches the
        // look.
        QVERIFY(!readLookFile(dir.filePath("CNFblok.ini"), &look, false));
        QVERIFY(!readLookFile(dir.path(), &look, false)); // a folder under the name
        QCOMPARE(look, defaults());
    }
};

QTEST_GUILESS_MAIN(TestDisplayFile)
#include "testdisplayfile.moc"
