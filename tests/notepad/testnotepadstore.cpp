// The notepad page store: title lines, pages, the save cases, page names,
// rename and delete, and files that are odd or large.
#include "core/textfile.h"
#include "notepad/notepadstore.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QStringList kBook = { "Alpha", "Beta", "$title=P1", "Gamma" };
}

class TestNotepadStore : public QObject
{
    Q_OBJECT
private slots:
    void nameTitle_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::newRow("title line") << "$title=P1"
                                    << "P1";
        QTest::newRow("blanks and = belong to the name") << "$title= a=b "
                                                         << " a=b ";
        QTest::newRow("prefix alone is text") << "$title="
                                              << "";
        QTest::newRow("case matters") << "$Title=P1"
                                      << "";
        QTest::newRow("escaped line is text") << " $title=P1"
                                              << "";
    }
    void nameTitle()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QCOMPARE(NotepadStore::NameTitle(line), name);
    }

    void pagesAreTheLinesBetweenTitles()
    {
        NotepadStore s;
        s.setLines(kBook);
        QCOMPARE(s.pageText(QString()), (QStringList { "Alpha", "Beta" }));
        QCOMPARE(s.pageText("P1"), QStringList { "Gamma" });
        bool found = true;
        QVERIFY(s.pageText("p1", &found).isEmpty());
        QVERIFY(!found);
        QCOMPARE(s.pageNames(), QStringList { "P1" });
        // A store that starts with a title line has an empty first page.
        s.setLines({ "$title=A", "a", "$title=B" });
        QVERIFY(s.pageText(QString()).isEmpty());
        QVERIFY(s.pageText("B").isEmpty());
        QCOMPARE(s.pageNames(), (QStringList { "A", "B" }));
    }

    void savePage_data()
    {
        QTest::addColumn<QStringList>("store");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first page replaced") << kBook << "" << QStringList { "Delta", "Epsilon" }
                                             << QStringList { "Delta", "Epsilon", "$title=P1", "Gamma" };
        QTest::newRow("first page emptied") << kBook << "" << QStringList {} << QStringList { "$title=P1", "Gamma" };
        QTest::newRow("middle page, neighbours kept") << QStringList { "A", "$title=P1", "x", "y", "$title=P2",
            "z" } << "P1" << QStringList { "n" } << QStringList { "A", "$title=P1", "n", "$title=P2", "z" };
        QTest::newRow("emptied page keeps its title") << QStringList { "A", "$title=P1", "x", "$title=P2",
            "z" } << "P1" << QStringList {} << QStringList { "A", "$title=P1", "$title=P2", "z" };
        QTest::newRow("new page appended")
            << kBook << "Q" << QStringList { "t", "" }
            << QStringList { "Alpha", "Beta", "$title=P1", "Gamma", "$title=Q", "t", "" };
        QTest::newRow("new page without text not created") << kBook << "Q" << QStringList {} << kBook;
        QTest::newRow("empty store, named page")
            << QStringList {} << "Q" << QStringList { "t" } << QStringList { "$title=Q", "t" };
        QTest::newRow("empty store, first page") << QStringList {} << "" << QStringList { "t" } << QStringList { "t" };
        QTest::newRow("title-like text escaped")
            << QStringList { "$title=P1", "x" } << "P1" << QStringList { "$title=Q", "$title=", " $title=R" }
            << QStringList { "$title=P1", " $title=Q", "$title=", " $title=R" };
        QTest::newRow("duplicate names: the first page") << QStringList { "$title=P", "a", "$title=P",
            "b" } << "P" << QStringList { "c" } << QStringList { "$title=P", "c", "$title=P", "b" };
    }
    void savePage()
    {
        QFETCH(QStringList, store);
        QFETCH(QString, page);
        QFETCH(QStringList, text);
        QFETCH(QStringList, expected);
        NotepadStore s;
        s.setLines(store);
        s.savePage(page, text);
        QCOMPARE(s.lines(), expected);
    }

    // A page saved from the text area's raw text is stored as the same page
    // saved from its lines: paragraph and line separators end lines, an LF
    // too (a CR before it dropped), title-like lines get their blank.
    void savePageTextAsItsLines_data()
    {
        const QChar ps = QChar::ParagraphSeparator;
        const QChar ls = QChar::LineSeparator;
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty, first page") << "" << QString();
        QTest::newRow("empty, new page") << "Q" << QString();
        QTest::newRow("empty, existing page") << "P1" << QString();
        QTest::newRow("one line") << "P1"
                                  << "x";
        QTest::newRow("paragraphs and breaks") << "" << QString("a") + ps + "b" + ls + "c" + ps + ps + "d";
        QTest::newRow("separator at the end") << "P1" << QString("a") + ps;
        QTest::newRow("only separators") << "Q" << QString(ps) + ls + ps;
        QTest::newRow("LF, CR LF and a lone CR") << "P1"
                                                 << "a\nb\r\nc\rd\r" + QString(ps) + "\r\n";
        QTest::newRow("title-like lines")
            << "P1" << QString("$title=Q") + ps + "$title=" + ls + " $title=R" + ps + "x\n$title=S";
        QTest::newRow("code page") << "Q" << QString("Привет") + ps + QChar(0x20AC) + QChar(0x3A9) + QChar(0xF798);
    }
    void savePageTextAsItsLines()
    {
        QFETCH(QString, page);
        QFETCH(QString, text);
        QString split = text;
        split.replace(QChar::LineSeparator, QChar::ParagraphSeparator);
        const QStringList lines = text.isEmpty() ? QStringList() : split.split(QChar::ParagraphSeparator);
        NotepadStore byLines;
        byLines.setLines(kBook);
        byLines.savePage(page, lines);
        NotepadStore byText;
        byText.setLines(kBook);
        byText.savePageText(page, text);
        // Kept as the text area gave it, then encoded by a write's copy and
        // handed back: the same store all along.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(byText.bytes(), byLines.bytes());
            QCOMPARE(byText.lineCount(), byLines.lineCount());
            QCOMPARE(byText.pageText(page), byLines.pageText(page));
            QCOMPARE(byText.pageNames(), byLines.pageNames());
            NotepadStore copy = byText;
            copy.encodeTexts();
            byText.adoptEncoded(copy);
        }
    }

    // A copy's encoding is taken back only for the text it was made from: a
    // page saved again meanwhile keeps its new text.
    void encodedTextOfAnOlderSaveIsNotTaken()
    {
        NotepadStore s;
        s.setLines(kBook);
        s.savePageText("P1", "old");
        NotepadStore copy = s;
        copy.encodeTexts();
        s.savePageText("P1", "new");
        s.adoptEncoded(copy);
        QCOMPARE(s.pageText("P1"), QStringList { "new" });
        QCOMPARE(copy.pageText("P1"), QStringList { "old" });
    }

    void escapedLineKeepsItsBlankOnReload()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("blocknot.sav");
        NotepadStore s;
        s.setLines(kBook);
        s.savePage("P1", { "$title=Q" });
        QVERIFY(s.write(path));
        NotepadStore again;
        QVERIFY(again.load(path));
        QCOMPARE(again.pageNames(), QStringList { "P1" });
        QCOMPARE(again.pageText("P1"), QStringList { " $title=Q" });
        // Saved once more as it reads, it does not gain a second blank.
        again.savePage("P1", again.pageText("P1"));
        QCOMPARE(again.pageText("P1"), QStringList { " $title=Q" });
    }

    void newPageName_data()
    {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("name");
        QTest::newRow("taken twice") << "New"
                                     << "New11";
        QTest::newRow("empty asks for New") << ""
                                            << "New11";
        QTest::newRow("free") << "Plan"
                              << "Plan";
        QTest::newRow("a text line is no page") << "Gamma"
                                                << "Gamma";
    }
    void newPageName()
    {
        QFETCH(QString, requested);
        QFETCH(QString, name);
        NotepadStore s;
        s.setLines({ "Gamma", "$title=New", "$title=New1", "x" });
        QCOMPARE(s.newPageName(requested), name);
    }

    void rename_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<NotepadStore::RenameResult>("result");
        QTest::newRow("renamed") << "P3" << NotepadStore::RenameResult::Renamed;
        QTest::newRow("empty") << "" << NotepadStore::RenameResult::EmptyName;
        QTest::newRow("title line") << "$title=X" << NotepadStore::RenameResult::TitleLikeName;
        QTest::newRow("other page's name") << "P2" << NotepadStore::RenameResult::NameTaken;
        QTest::newRow("own name") << "P1" << NotepadStore::RenameResult::NameTaken;
    }
    void rename()
    {
        QFETCH(QString, newName);
        QFETCH(NotepadStore::RenameResult, result);
        const QStringList before = { "a", "$title=P1", "x", "$title=P2", "y" };
        NotepadStore s;
        s.setLines(before);
        QCOMPARE(s.rename("P1", newName), result);
        if (result == NotepadStore::RenameResult::Renamed)
            QCOMPARE(s.lines(), (QStringList { "a", "$title=P3", "x", "$title=P2", "y" }));
        else
            QCOMPARE(s.lines(), before);
    }

    void removePage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("last page") << "P2" << QStringList { "a", "$title=P1", "x", "$title=P1", "z" };
        QTest::newRow("middle page, next intact") << "P1" << QStringList { "a", "$title=P2", "y", "$title=P1", "z" };
        QTest::newRow("unknown") << "P9" << QStringList { "a", "$title=P1", "x", "$title=P2", "y", "$title=P1", "z" };
    }
    void removePage()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, expected);
        NotepadStore s;
        s.setLines({ "a", "$title=P1", "x", "$title=P2", "y", "$title=P1", "z" });
        s.removePage(page);
        QCOMPARE(s.lines(), expected);
    }

    void missingFileIsAnEmptyBook()
    {
        NotepadStore s;
        s.setLines({ "old" });
        QVERIFY(!s.load(QDir::temp().filePath("no-such-dir/blocknot.sav")));
        QVERIFY(s.isEmpty());
    }

    // Whatever the bytes, the store reads as the lines of its file and writes
    // those lines back, each ended by CR LF: no line lost, none split, the
    // title lines found where the lines say.
    void readsAsItsLines_data()
    {
        QTest::addColumn<QByteArray>("file");
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all += char(b);
        QByteArray many;
        for (int i = 0; i < 10000; ++i)
            many += "$title=" + QByteArray::number(i) + "\r\n" + QByteArray::number(i) + "\r\n";
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one blank line") << QByteArray("\r\n");
        QTest::newRow("prefix alone is text") << QByteArray("$title=\r\nx\r\n");
        QTest::newRow("title at the end, no line end") << QByteArray("a\r\n$title=Last");
        QTest::newRow("title named by a cr") << QByteArray("a\r\n$title=\r");
        QTest::newRow("title with cr cr lf") << QByteArray("$title=\r\r\nx");
        QTest::newRow("bare lf around titles") << QByteArray("a\n$title=P\nb\n$title=Q\r\nc");
        QTest::newRow("escaped line is text") << QByteArray(" $title=P\r\n$title=Q\r\n $title=R\r\n");
        QTest::newRow("every byte, nul in a name") << "$title=" + all + "\r\n" + all;
        QTest::newRow("1 MB line, no end") << "$title=L\r\n" + QByteArray(1 << 20, 'y');
        QTest::newRow("10,000 pages") << many;
    }
    void readsAsItsLines()
    {
        QFETCH(QByteArray, file);
        const QStringList lines = text1251::splitLines(file);
        QStringList names;
        for (const QString& line : lines) {
            if (NotepadStore::isTitleLine(line))
                names << NotepadStore::NameTitle(line);
        }
        NotepadStore s;
        s.setBytes(file);
        QCOMPARE(s.lines(), lines);
        QCOMPARE(s.lineCount(), lines.size());
        QCOMPARE(s.isEmpty(), lines.isEmpty());
        QCOMPARE(s.pageNames(), names);
        QCOMPARE(s.bytes(), text1251::joinLines(lines));
    }

    // Pages of a notepad read from its file are opened, renamed and deleted
    // without touching the others: every other byte is written back as read.
    // A page's stamp names its text: it stays in copies and through what
    // keeps the text (a rename, another page's save, the encoding of a kept
    // text), and is new after anything that changes it, so nothing made from
    // the old text (the search's folded copy) is taken for the new one.
    void pageStampFollowsItsText()
    {
        NotepadStore s;
        s.setLines(kBook);
        QCOMPARE(s.pageCount(), 2);
        QSet<quint64> seen { s.pageStamp(0), s.pageStamp(1) };
        QCOMPARE(seen.size(), 2);
        const auto same = [&](const NotepadStore& other) {
            return other.pageStamp(0) == s.pageStamp(0) && other.pageStamp(1) == s.pageStamp(1);
        };
        // A changed page's stamp was never seen before; the other page keeps its own.
        const auto changed = [&](qsizetype page, const NotepadStore& before) {
            return !seen.contains(s.pageStamp(page)) && s.pageStamp(1 - page) == before.pageStamp(1 - page);
        };

        const NotepadStore copy = s;
        QVERIFY(same(copy));
        QCOMPARE(s.rename("P1", "P2"), NotepadStore::RenameResult::Renamed);
        QVERIFY(same(copy));

        NotepadStore before = s;
        s.savePage("P2", { "Gamma", "Delta" });
        QVERIFY(changed(1, before));
        seen << s.pageStamp(1);

        before = s;
        s.savePageText(QString(), QStringLiteral("Alpha\nBeta")); // the same lines, a new save
        QVERIFY(changed(0, before));
        seen << s.pageStamp(0);

        // Encoded on a worker's copy and taken back: the same text.
        before = s;
        NotepadStore encoded = s;
        encoded.encodeTexts();
        QVERIFY(same(encoded));
        s.adoptEncoded(encoded);
        QVERIFY(same(before));

        before = s;
        QVERIFY(s.removePage("P2"));
        s.savePage("P2", { "Gamma", "Delta" }); // the same name and text again
        QVERIFY(changed(1, before));
        seen << s.pageStamp(1);

        s.setLines(kBook);
        QVERIFY(!seen.contains(s.pageStamp(0)) && !seen.contains(s.pageStamp(1)));
    }

    void lazyPagesOpenRenameDelete()
    {
        const QByteArray odd("\x98\0\xFF\xC0 \rend", 10);
        const QByteArray file = "main\r\n$title=Odd\r\n" + odd + "\r\n$title=Gone\r\nbye\r\n"
            + "$title=Old\r\nkept\r\n$title=Tail\r\nlast\r\n";
        QTemporaryDir dir;
        const QString path = dir.filePath("blocknot.sav");
        QVERIFY(saveTextFile(path, file));
        NotepadStore s;
        QVERIFY(s.load(path));
        QCOMPARE(s.pageText("Odd"), QStringList { text1251::decode(odd) });
        QCOMPARE(s.pageText("Tail"), QStringList { "last" });

        const NotepadStore before = s; // a copy, as an export takes it
        QCOMPARE(s.rename("Old", "Новая"), NotepadStore::RenameResult::Renamed);
        QVERIFY(s.removePage("Gone"));
        QVERIFY(!s.removePage("Gone"));
        QCOMPARE(s.pageNames(), (QStringList { "Odd", "Новая", "Tail" }));
        QCOMPARE(s.pageText("Новая"), QStringList { "kept" });
        QVERIFY(s.write(path));

        QByteArray written;
        QVERIFY(readFileBytes(path, &written));
        QCOMPARE(written,
            "main\r\n$title=Odd\r\n" + odd + "\r\n$title=\xCD\xEE\xE2\xE0\xFF\r\nkept\r\n$title=Tail\r\nlast\r\n");
        QCOMPARE(before.pageNames(), (QStringList { "Odd", "Gone", "Old", "Tail" }));
        QCOMPARE(before.bytes(), file);
    }

    // A large file is mapped, not copied. Rewritten in place by another
    // program, its untouched pages can no longer be trusted: they read as
    // empty, a write fails and leaves the other program's file alone, and
    // nothing crashes on the bytes that went away.
    void fileRewrittenInPlace()
    {
        const QByteArray file = "$title=Big\r\n" + QByteArray(FileBytes::kMapFrom, 'b') + "\r\n$title=Small\r\ns\r\n";
        QTemporaryDir dir;
        const QString path = dir.filePath("blocknot.sav");
        QVERIFY(saveTextFile(path, file));
        NotepadStore s;
        QVERIFY(s.load(path));
        QVERIFY(!s.changedOnDisk());
        s.savePage("Small", { "edited" });

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(10));
        f.close();
        QVERIFY(s.changedOnDisk());
        QVERIFY(s.pageText("Big").isEmpty());
        QCOMPARE(s.pageText("Small"), QStringList { "edited" });
        QString error;
        QVERIFY(!s.write(path, nullptr, &error));
        QVERIFY(!error.isEmpty());
        QByteArray onDisk;
        QVERIFY(readFileBytes(path, &onDisk));
        QCOMPARE(onDisk, file.left(10));
        // Read anew, the store holds what the file holds now.
        QVERIFY(s.load(path));
        QCOMPARE(s.lines(), QStringList { "$title=Big" });
    }

    // Odd bytes (0x98 and NUL among them), bare LF ends, a long line, many
    // pages and no final line end: editing one page leaves every other page
    // as it was, byte for byte, its line ends made CR LF.
    void untouchedPagesSurviveAnEdit()
    {
        QByteArray odd;
        for (int b = 0; b < 256; ++b) {
            if (b != '\n' && b != '\r')
                odd += char(b);
        }
        QByteArray file = "first\r\n" + odd + "\r\nlone\rcr\r\n";
        file += "$title=Bare\nline one\nline two\n";
        file += "$title=Long\r\n" + QByteArray(1 << 20, 'x') + "\r\n";
        for (int i = 0; i < 3000; ++i)
            file += "$title=Page" + QByteArray::number(i) + "\r\ntext " + QByteArray::number(i) + "\r\n";
        file += "$title=Edited\r\nold\r\n";
        file += "$title=Last\r\nno end";

        QTemporaryDir dir;
        const QString path = dir.filePath("blocknot.sav");
        QVERIFY(saveTextFile(path, file));
        NotepadStore s;
        QVERIFY(s.load(path));
        QCOMPARE(s.pageNames().size(), 3000 + 4);
        s.savePage("Edited", { "new" });
        QVERIFY(s.write(path));

        QByteArray written;
        QVERIFY(readFileBytes(path, &written));
        QByteArray expected = file;
        expected.replace("$title=Bare\nline one\nline two\n", "$title=Bare\r\nline one\r\nline two\r\n");
        expected.replace("$title=Edited\r\nold\r\n", "$title=Edited\r\nnew\r\n");
        expected += "\r\n";
        QCOMPARE(written.size(), expected.size());
        QVERIFY(written == expected);
    }
};

QTEST_GUILESS_MAIN(TestNotepadStore)
#include "testnotepadstore.moc"
