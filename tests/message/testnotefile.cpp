// Reading the note file (style line, pads, skipped first line), the note's
// layout and its placement by the pointer.
#include "core/textfile.h"
#include "message/notefile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The file as the organizer writes it: Windows-1251.
QByteArray file1251(const char* utf8)
{
    // The Cyrillic rows are encoded with text1251::encode so that parse receives the same
    // single-byte text it reads from disk, not UTF-8.
    return text1251::encode(QString::fromUtf8(utf8));
}

QString hex(quint32 rgb)
{
    // The value is padded to six lowercase hex digits, so navy 0x000080 prints as "000080" and can
    // be compared as text with the expected rows.
    return QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

// The settings that differ from the note's own look, in a fixed order.
QString describe(const notefile::Style& s)
{
    // The pieces are always joined in the order bg, fg, clear, font, size, bold, italic, so
    // expected strings follow that order whatever order the file uses.
    QStringList parts;
    if (s.background)
        parts << QStringLiteral("bg=") + hex(*s.background);
    if (s.textColor)
        parts << QStringLiteral("fg=") + hex(*s.textColor);
    // 255 counts as fully opaque and prints nothing, which is what rows expect when translucency
    // is off.
    if (s.opacity != 255)
        parts << QStringLiteral("clear=%1").arg(s.opacity);
    if (!s.fontFamily.isEmpty())
        parts << QStringLiteral("font=") + s.fontFamily;
    if (s.pointSize != 0)
        parts << QStringLiteral("size=%1").arg(s.pointSize);
    if (s.bold)
        parts << QStringLiteral("bold");
    if (s.italic)
        parts << QStringLiteral("italic");
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestNoteFile : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the raw file bytes, the lines the note should show (each with two blanks
    // added on each side) and the describe() summary of its style.
    void parse_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("style");

        const QString none;
        // An empty file still yields one line of four blanks, whereas a file holding only a style
        // line yields no lines at all.
        QTest::newRow("empty file: one blank line") << QByteArray() << QStringList { "    " } << none;
        QTest::newRow("two blanks each side")
            << file1251("Купить хлеб\r\nи молоко\r\n") << QStringList { "  Купить хлеб  ", "  и молоко  " } << none;
        QTest::newRow("single line without line end") << QByteArray("Hello") << QStringList { "  Hello  " } << none;
        QTest::newRow("blank lines after the first kept")
            << QByteArray("AB\r\n\r\nC\r\n") << QStringList { "  AB  ", "    ", "  C  " } << none;
        // Only the first line is tested for being too short; the same text on the second line is
        // shown.
        QTest::newRow("one-character first line skipped, not the second")
            << QByteArray("x\r\nx\r\n") << QStringList { "  x  " } << none;
        QTest::newRow("empty first line skipped") << QByteArray("\r\nA\r\n") << QStringList { "  A  " } << none;
        QTest::newRow("lone # first line skipped") << QByteArray("#\r\n#\r\n") << QStringList { "  #  " } << none;
        QTest::newRow("# later on is text")
            << QByteArray("AB\r\n#color=red\r\n") << QStringList { "  AB  ", "  #color=red  " } << none;

        // A first line starting with # is the style line: it is not shown, and its blank-separated
        // #key=value settings are applied.
        QTest::newRow("style line hidden and applied")
            << QByteArray("#color=yellow #fsize=20\r\nHello\r\n") << QStringList { "  Hello  " }
            << QStringLiteral("bg=ffff00 size=20");
        QTest::newRow("settings in any order, style line alone")
            << QByteArray("#fsize=20 #color=yellow") << QStringList {} << QStringLiteral("bg=ffff00 size=20");
        // A # first line too short to hold a setting is still hidden, but it changes nothing.
        QTest::newRow("short # line hidden, no effect") << QByteArray("#c\r\nA") << QStringList { "  A  " } << none;
        QTest::newRow("8 characters are enough")
            << QByteArray("#fsize=9") << QStringList {} << QStringLiteral("size=9");
        QTest::newRow("every key") << QByteArray(
            "#color=navy #fcolor=white #clear=128 #fname=Serif #fsize=12 #style=italic")
                                   << QStringList {}
                                   << QStringLiteral("bg=000080 fg=ffffff clear=128 font=Serif size=12 italic");
        // Only the first six blank-separated pieces are read, so of seven #fsize settings the
        // sixth, 16, wins.
        QTest::newRow("settings after the sixth ignored")
            << QByteArray("#fsize=11 #fsize=12 #fsize=13 #fsize=14 #fsize=15 #fsize=16 #fsize=17") << QStringList {}
            << QStringLiteral("size=16");
        // The split is on single blanks, so two blanks leave an empty piece that counts as one of
        // the six: #fsize=11, empty, #color=red, #fsize=13, #fsize=14, #fsize=15; #fsize=16 falls
        // outside.
        QTest::newRow("a doubled blank takes a place")
            << QByteArray("#fsize=11  #color=red #fsize=13 #fsize=14 #fsize=15 #fsize=16") << QStringList {}
            << QStringLiteral("bg=ff0000 size=15");
        QTest::newRow("later settings win") << QByteArray("#color=red #color=lime #style=bold #style=italic")
                                            << QStringList {} << QStringLiteral("bg=00ff00 italic");
        // Keys and colour names must match exactly in lower case, and an unknown value or an empty
        // font name leaves the earlier state as it was.
        QTest::newRow("unknown keys and names change nothing")
            << QByteArray("#COLOR=red #colour=red #color=Yellow #fcolor=orange #style=underline #fname=")
            << QStringList {} << none;
        // The key ends at the first =, so "#color==red" has the value "=red" and sets no colour,
        // while "#fname=a=b" keeps "a=b" as the font.
        QTest::newRow("key runs to the first =")
            << QByteArray("#color==red #fname=a=b") << QStringList {} << QStringLiteral("font=a=b");
        // 0 resets the opacity to 255, so the summary is empty even after #clear=100.
        QTest::newRow("#clear=0 switches translucency off")
            << QByteArray("#clear=100 #clear=0") << QStringList {} << none;
        // 255 lies outside 1 to 254 and is ignored, so the earlier 1 remains.
        QTest::newRow("#clear= 1 to 254")
            << QByteArray("#clear=254 #clear=1 #clear=255") << QStringList {} << QStringLiteral("clear=1");
        // Only plain non-negative decimal integers are accepted; every other form leaves the 200
        // in place.
        QTest::newRow("#clear= negative or not a number ignored")
            << QByteArray("#clear=200 #clear=-5 #clear=abc #clear=1.5 #clear=-0x1") << QStringList {}
            << QStringLiteral("clear=200");
        // 80, 0, negatives and words are ignored, so the last accepted value, 79, remains.
        QTest::newRow("#fsize= 1 to 79") << QByteArray("#fsize=1 #fsize=79 #fsize=80 #fsize=0 #fsize=-12 #fsize=big")
                                         << QStringList {} << QStringLiteral("size=79");
    }
    void parse()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);
        QFETCH(QString, style);
        const notefile::Note note = notefile::parse(file);
        QCOMPARE(note.lines, lines);
        QCOMPARE(describe(note.style), style);
    }

    void colourNames()
    {
        // This table lists every colour name the test accepts, with its RGB value; names are
        // matched exactly as spelled here.
        const QList<QPair<QString, quint32>> table = {
            { "black", 0x000000 },
            { "maroon", 0x800000 },
            { "green", 0x008000 },
            { "olive", 0x808000 },
            { "navy", 0x000080 },
            { "purple", 0x800080 },
            { "teal", 0x008080 },
            { "gray", 0x808080 },
            { "silver", 0xC0C0C0 },
            { "red", 0xFF0000 },
            { "lime", 0x00FF00 },
            { "yellow", 0xFFFF00 },
            { "blue", 0x0000FF },
            { "fuchsia", 0xFF00FF },
            { "aqua", 0x00FFFF },
            { "white", 0xFFFFFF },
            { "moneygreen", 0xC0DCC0 },
            { "skyblue", 0xA6CAF0 },
        };
        for (const auto& [name, rgb] : table)
            QCOMPARE(notefile::colorByName(name), std::optional<quint32>(rgb));
        // Names outside the table, such as the variant "grey", and the empty name both give no
        // colour.
        QCOMPARE(notefile::colorByName(u"grey"), std::nullopt);
        QCOMPARE(notefile::colorByName(u""), std::nullopt);
    }

    void badFilesGiveANote()
    {
        // The temporary folder starts empty, so message.msg does not exist there, and the call
        // must still return a note.
        QTemporaryDir dir;
        // Missing: no text at all.
        QVERIFY(notefile::read(dir.filePath("message.msg")).lines.isEmpty());

        // 50 MB without a line end (all NUL bytes): only the head is read.
        QFile big(dir.filePath("big.msg"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // resize fills the file with NUL bytes, which gives one 50 MB line with no line end.
        QVERIFY(big.resize(50 * 1024 * 1024));
        big.close();
        const notefile::Note huge = notefile::read(big.fileName());
        QCOMPARE(huge.lines.size(), 1);
        // The single line is cut to kMaxBytes characters plus the four padding blanks.
        QCOMPARE(huge.lines.first().size(), notefile::kMaxBytes + 4);

        // Random bytes: every line is text, nothing is lost or added.
        QByteArray noise(200000, Qt::Uninitialized);
        // A fixed seed makes the noise, and so the expected line count, the same on every run.
        QRandomGenerator gen(7);
        for (char& c : noise)
            c = char(gen.bounded(256));
        QFile binary(dir.filePath("binary.msg"));
        QVERIFY(binary.open(QIODevice::WriteOnly));
        binary.write(noise);
        binary.close();
        const QStringList raw = text1251::splitLines(noise);
        const notefile::Note note = notefile::read(binary.fileName());
        // This repeats the first-line rule: the first line is dropped when it has at most one
        // character or starts with #; otherwise every line from splitLines is shown.
        const qsizetype shown = raw.first().size() > 1 && !raw.first().startsWith('#') ? raw.size() : raw.size() - 1;
        QCOMPARE(note.lines.size(), shown);
        // Comparing the padded last line shows that nothing is lost at the end of the file.
        QCOMPARE(note.lines.last(), "  " + raw.last() + "  ");
    }

    // The close picture is 32 x 32; a 1280 x 800 screen leaves a room of
    // 1272 x 792.
    void layout_data()
    {
        // The rows give the label's own size, the room the screen offers, the expected window size
        // and, for long text, the field's rectangle.
        QTest::addColumn<QSize>("label");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("field"); // empty: the label shows the text

        const QSize screen(1272, 792);
        const QSize x11(notefile::kLargestWindow, notefile::kLargestWindow);
        const QRect field(10, 15, 400, 200);
        // A label makes a window 32 pixels wider, for the close picture, and 20 taller: 100 x 19
        // gives 132 x 39.
        QTest::newRow("short") << QSize(100, 19) << screen << QSize(132, 39) << QRect();
        QTest::newRow("wide but low") << QSize(900, 399) << screen << QSize(932, 419) << QRect();
        QTest::newRow("tall but narrow") << QSize(199, 700) << screen << QSize(231, 720) << QRect();
        // 1240 + 32 = 1272 and 380 + 20 = 400 match the room exactly, so the label stays.
        QTest::newRow("just fits") << QSize(1240, 380) << QSize(1272, 400) << QSize(1272, 400) << QRect();
        // With a room one pixel narrower, 1272 no longer fits, and the note switches to the 400 x
        // 200 field at (10, 15) in a 462 x 225 window.
        QTest::newRow("one pixel too wide") << QSize(1240, 380) << QSize(1271, 400) << QSize(462, 225) << field;
        QTest::newRow("taller than the screen") << QSize(60, 1140) << screen << QSize(462, 225) << field;
        QTest::newRow("wider than the screen") << QSize(5000, 19) << screen << QSize(462, 225) << field;
        QTest::newRow("wider than X can hold") << QSize(8388614, 58) << x11 << QSize(462, 225) << field;
        QTest::newRow("taller than X can hold") << QSize(40, 99999) << x11 << QSize(462, 225) << field;
        // 232 x 420 would fit the screen, yet a 200 x 400 label already counts as long, while 199
        // x 700 and 900 x 399 above stay labels.
        QTest::newRow("200 x 400 is long") << QSize(200, 400) << screen << QSize(462, 225) << field;
        QTest::newRow("larger is long") << QSize(1200, 3000) << screen << QSize(462, 225) << field;
        // When the room is smaller than 462 x 225, the window takes the room (300 x 150), and the
        // field keeps the same margins: 300 - 62 = 238 wide and 150 - 25 = 125 high.
        QTest::newRow("screen smaller than the field")
            << QSize(200, 400) << QSize(300, 150) << QSize(300, 150) << QRect(10, 15, 238, 125);
    }
    void layout()
    {
        QFETCH(QSize, label);
        QFETCH(QSize, room);
        QFETCH(QSize, client);
        QFETCH(QRect, field);
        const notefile::Layout l = notefile::layout(label, QSize(32, 32), room);
        QCOMPARE(l.longText, !field.isEmpty());
        QCOMPARE(l.client, client);
        // The close picture sits flush in the top right corner, whatever the window's size.
        QCOMPARE(l.closePicture, QPoint(client.width() - 32, 0));
        QCOMPARE(l.label, QPoint(0, 8));
        if (l.longText)
            QCOMPARE(l.field, field);
        // Every row also checks that the window never exceeds the room.
        QVERIFY(client.width() <= room.width() && client.height() <= room.height());
    }

    void place_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("topLeft");

        const QRect screen(0, 0, 1280, 800);
        // The window is 200 x 50.
        QTest::newRow("below right of the pointer") << QPoint(300, 200) << screen << QPoint(304, 204);
        // 1076 + 4 + 200 = 1280, the screen's right end, so no shift is needed.
        QTest::newRow("touching the right edge stays") << QPoint(1076, 200) << screen << QPoint(1080, 204);
        // 1077 + 4 + 200 = 1281 passes the end, so x becomes 1280 - 200 - 4 = 1076, which puts the
        // window left of the pointer with the same gap.
        QTest::newRow("crossing the right edge") << QPoint(1077, 200) << screen << QPoint(1076, 204);
        // Both axes shift: x = 1280 - 204 = 1076 and y = 800 - 54 = 746.
        QTest::newRow("lower right corner") << QPoint(1279, 799) << screen << QPoint(1076, 746);
        // On a screen from x 1280 to 2560 that is 720 high, x = 2560 - 204 = 2356 and y = 720 - 54
        // = 666.
        QTest::newRow("second screen") << QPoint(2500, 700) << QRect(1280, 0, 1280, 720) << QPoint(2356, 666);
        // A 40-pixel-high screen cannot hold the 50-pixel window, so y is pinned to the screen's
        // top, 0, while x keeps the usual offset.
        QTest::newRow("screen lower than the window") << QPoint(10, 10) << QRect(0, 0, 640, 40) << QPoint(14, 0);
    }
    void place()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QRect, screen);
        QFETCH(QPoint, topLeft);
        QCOMPARE(notefile::place(pointer, QSize(200, 50), screen), topLeft);
    }
};

// The note-file functions run without a GUI application, so QTEST_GUILESS_MAIN is enough.
QTEST_GUILESS_MAIN(TestNoteFile)
#include "testnotefile.moc"
