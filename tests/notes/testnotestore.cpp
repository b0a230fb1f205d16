// The notes: the stamp, moving, the export cells and page, and odd files.
#include "core/textfile.h"
#include "notes/notesexport.h"
#include "notes/notestore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The fixed time every stamp in these tests is built from; its hour 9 has one digit, which the
// stamp keeps unpadded while the day and month get two digits.
const QDateTime kMorning(QDate(2005, 3, 5), QTime(9, 5, 7));
}

class TestNoteStore : public QObject
{
    Q_OBJECT
private slots:
    // noteStamp gives seven blanks and then the date in angle brackets, and a two-digit hour
    // simply widens it. add appends to the end and returns the new note's index, 0 and then 1
    // here.
    void stamp()
    {
        QCOMPARE(noteStamp(kMorning), "       <05.03.2005 9:05:07>");
        QCOMPARE(noteStamp(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))), "       <31.12.2024 23:59:59>");
        NoteStore s;
        QCOMPARE(s.add("Купить хлеб", kMorning), 0);
        QCOMPARE(s.add(QString(), kMorning), 1); // an empty editor adds the stamp alone
        QCOMPARE(s.lines(), (QStringList { "Купить хлеб       <05.03.2005 9:05:07>", "       <05.03.2005 9:05:07>" }));
    }

    // newIndex is where the note lands after the move, or -1 when nothing moves; in every -1 row
    // the list stays as it was. An index of -1 is how no selection is passed.
    void move_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("newIndex");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("middle up") << 1 << true << 0 << QStringList { "b", "a", "c" };
        QTest::newRow("middle down") << 1 << false << 2 << QStringList { "a", "c", "b" };
        QTest::newRow("first up: nothing") << 0 << true << -1 << QStringList { "a", "b", "c" };
        QTest::newRow("last down: nothing") << 2 << false << -1 << QStringList { "a", "b", "c" };
        QTest::newRow("no selection") << -1 << true << -1 << QStringList { "a", "b", "c" };
        QTest::newRow("no selection down") << -1 << false << -1 << QStringList { "a", "b", "c" };
    }
    void move()
    {
        QFETCH(int, index);
        QFETCH(bool, up);
        QFETCH(int, newIndex);
        QFETCH(QStringList, after);
        NoteStore s;
        s.setLines({ "a", "b", "c" });
        // The moves return qsizetype, and QCOMPARE needs both sides of the same type, so the
        // expected int is converted.
        QCOMPARE(up ? s.moveUp(index) : s.moveDown(index), qsizetype(newIndex));
        QCOMPARE(s.lines(), after);
    }

    // The text cell is the first length−21 characters and the stamp cell the last 22, or the whole
    // line when it is shorter. For example, the 38-character stamped line gives a 17-character
    // text and a 22-character stamp; a 21-character line gives an empty text, and a 22-character
    // one gives "a".
    void cells_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("stamped") << "Купить хлеб       <05.03.2005 9:05:07>"
                                 << "Купить хлеб      "
                                 << "  <05.03.2005 9:05:07>";
        QTest::newRow("two-digit hour") << "x       <05.03.2005 19:05:07>"
                                        << "x       "
                                        << " <05.03.2005 19:05:07>";
        QTest::newRow("21 characters") << QString(21, 'a') << "" << QString(21, 'a');
        QTest::newRow("22 characters") << QString(22, 'a') << "a" << QString(22, 'a');
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void cells()
    {
        QFETCH(QString, line);
        QFETCH(QString, text);
        QFETCH(QString, stamp);
        const NoteCells c = noteCells(line);
        QCOMPARE(c.text, text);
        QCOMPARE(c.stamp, stamp);
    }

    // The whole page is compared line by line with a stored page. The second note holds markup,
    // "&" and quotes, and the third has no stamp, so whatever the export does with each of these
    // is pinned by that page.
    void exportGolden()
    {
        NotesLook look;
        look.fontColor = StoredColor::fromRgb(0, 0, 0);
        look.background = StoredColor::fromRgb(255, 255, 224);
        look.editorBackground = StoredColor::fromRgb(135, 206, 235);
        const QStringList html
            = notesAsHtml({ "Купить хлеб       <05.03.2005 9:05:07>",
                              "<script>alert(1)</script> & \"q\"       <06.03.2005 10:00:00>", "short" },
                look, QStringLiteral("https://dorvek.example.org"));
        QStringList expected;
        QVERIFY(readTextLines(QStringLiteral(DORVEK_TEST_DATA "/notes.html"), &expected));
        QCOMPARE(html, expected);
    }

    // count is the number of notes expected after loading. Blank lines count as notes, and a last
    // line with no line end still counts. badInput then also needs these bytes back unchanged
    // after a save, including bytes that are not valid text.
    void badInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QByteArray many;
        for (int i = 0; i < 10000; ++i)
            many += "Заметка " + QByteArray::number(i) + "       <05.03.2005 9:05:07>\r\n";
        QTest::newRow("blank lines kept") << QByteArray("a\r\n\r\n\r\nb\r\n") << 4;
        QTest::newRow("no final line end") << QByteArray("a\r\nb") << 2;
        QTest::newRow("1 MB line") << (QByteArray(1 << 20, '\xE9') + "\r\n") << 1;
        // The explicit length 6 is needed because the literal holds a NUL; without it the array
        // would end at that NUL.
        QTest::newRow("invalid byte 0x98 and NUL") << QByteArray("a\x98\0b\r\n", 6) << 1;
        QTest::newRow("10,000 notes") << many << 10000;
    }
    void badInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        QTemporaryDir dir;
        const QString path = dir.filePath("zametki.sav");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        NoteStore s;
        QCOMPARE(s.load(path), NoteStore::LoadResult::Loaded);
        QCOMPARE(s.size(), qsizetype(count));
        QVERIFY(s.save(path));
        QByteArray back;
        QVERIFY(readFileBytes(path, &back));
        // Byte for byte, but for the line end the last line gains.
        QCOMPARE(back, bytes.endsWith("\r\n") ? bytes : bytes + "\r\n");
    }

    // A missing path, or a folder in its place, reports Missing and leaves the lines already held
    // untouched. A save into folders that do not exist fails and fills in the error text.
    void failures()
    {
        QTemporaryDir dir;
        NoteStore s;
        s.setLines({ "kept" });
        QCOMPARE(s.load(dir.filePath("none.sav")), NoteStore::LoadResult::Missing);
        QCOMPARE(s.load(dir.path()), NoteStore::LoadResult::Missing); // a folder: no file of ours
        QCOMPARE(s.lines(), QStringList { "kept" });
        QString error;
        QVERIFY(!s.save(dir.filePath("no/folder/zametki.sav"), &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNoteStore)
#include "testnotestore.moc"
