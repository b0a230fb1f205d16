// The phone book store: reading a contact line, the sorted lists, and files
// that are unsorted, malformed or large.
#include "core/textfile.h"
#include "phonebook/contactstore.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

class TestContactStore : public QObject
{
    Q_OBJECT
private slots:
    // Sets the default locale to Russian before any test runs; the sort orders and the "Всего:"
    // texts expected below assume it.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void splitContact_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("roundTrip"); // contactLine() gives the line back
        QTest::newRow("full") << "Анна%&123&%a@b.ru%&3"
                              << "Анна"
                              << "123"
                              << "a@b.ru"
                              << "3" << true;
        QTest::newRow("empty e-mail") << "Анна%&123&%%&3"
                                      << "Анна"
                                      << "123"
                                      << ""
                                      << "3" << true;
        QTest::newRow("attached file") << "Пётр%& - &%mailto:p@q.ru%&/home/u/фото 1.jpg"
                                       << "Пётр"
                                       << " - "
                                       << "mailto:p@q.ru"
                                       << "/home/u/фото 1.jpg" << true;
        // Only the first separator of each kind splits, so the picture keeps "/a%&b&%c" whole and
        // the line comes back unchanged.
        QTest::newRow("path holding separators") << "A%&1&%m%&/a%&b&%c"
                                                 << "A"
                                                 << "1"
                                                 << "m"
                                                 << "/a%&b&%c" << true;
        // An empty picture reads as "0", so contactLine() writes "%&0" at the end and the line
        // cannot come back as it was.
        QTest::newRow("empty picture reads 0") << "A%&1&%m%&"
                                               << "A"
                                               << "1"
                                               << "m"
                                               << "0" << false;
        // Without "%&" the whole line is the name; the phone and e-mail stay empty and the picture
        // reads "0".
        QTest::newRow("no separators: a name") << "Просто имя"
                                               << "Просто имя"
                                               << ""
                                               << ""
                                               << "0" << false;
        QTest::newRow("empty line") << ""
                                    << ""
                                    << ""
                                    << ""
                                    << "0" << false;
        // With no "&%" after the name, the rest of the line is the phone.
        QTest::newRow("no phone end") << "A%&12"
                                      << "A"
                                      << "12"
                                      << ""
                                      << "0" << false;
        QTest::newRow("no e-mail end") << "A%&12&%x@y"
                                       << "A"
                                       << "12"
                                       << "x@y"
                                       << "0" << false;
        // The phone end is searched for only after the name end, so the early "&%" stays inside
        // the name "a&%b".
        QTest::newRow("phone end before name end ignored") << "a&%b%&c&%d%&e"
                                                           << "a&%b"
                                                           << "c"
                                                           << "d"
                                                           << "e" << true;
    }
    void splitContact()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, email);
        QFETCH(QString, picture);
        QFETCH(bool, roundTrip);
        // SplitContact, contactName and contactPhone must agree on every row.
        const Contact c = SplitContact(line);
        QCOMPARE(c.name, name);
        QCOMPARE(c.phone, phone);
        QCOMPARE(c.email, email);
        QCOMPARE(c.picture, picture);
        QCOMPARE(contactName(line).toString(), name);
        QCOMPARE(contactPhone(line).toString(), phone);
        // The last check only needs the fields to survive a second split.
        if (roundTrip)
            QCOMPARE(contactLine(c), line);
        // Fields without "&" always come back whole.
        QCOMPARE(SplitContact(contactLine(c)), c);
    }

    void pictureAndLink_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("picture");
        QTest::addColumn<bool>("link");
        // Digits alone give their number, so "007" reads 7; any other text is kAttachedFile.
        QTest::newRow("index") << "15" << 15 << false;
        QTest::newRow("canonical from 007") << "007" << 7 << false;
        QTest::newRow("path") << "/tmp/x.doc" << kAttachedFile << false;
        // A leading blank makes the text a path, not a number.
        QTest::newRow("blank around number is a path") << " 5" << kAttachedFile << false;
        QTest::newRow("mailto link") << "mailto:a@b" << kAttachedFile << true;
        QTest::newRow("http link") << "http://x.ru" << kAttachedFile << true;
        QTest::newRow("mailto of 8 is text") << "mailto:a" << kAttachedFile << false;
        QTest::newRow("https is text") << "https://x.ru" << kAttachedFile << false;
        QTest::newRow("capital prefix is text") << "MAILTO:a@b.ru" << kAttachedFile << false;
    }
    void pictureAndLink()
    {
        QFETCH(QString, text);
        QFETCH(int, picture);
        QFETCH(bool, link);
        QCOMPARE(pictureIndex(text), picture);
        QCOMPARE(isLinkField(text), link);
    }

    void sortsCyrillicWithoutCaseAndStably()
    {
        ContactStore s;
        s.setLines({ "яков%&1&%%&0", "Борис%&2&%%&0", "ёж%&3&%%&0", "анна%&4&%%&0", "Анна%&5&%%&0", "Евгений%&6&%%&0",
            "Zorro%&7&%%&0", "Жанна%&8&%%&0" });
        // Ё sorts between Е and Ж, Cyrillic before Latin in Russian order;
        // equal names keep the file's order.
        QCOMPARE(s.names(), (QStringList { "анна", "Анна", "Борис", "Евгений", "ёж", "Жанна", "яков", "Zorro" }));
        // A new line goes after its equals, and the names follow the lines.
        QCOMPARE(s.insert("АННА%&5&%%&0"), 2);
        // An exact copy goes right after the line it copies, not after every equal name: анна,
        // анна, Анна, АННА, so it lands at 1 and lastIndexOf gives 1.
        QCOMPARE(s.insert("анна%&4&%%&0"), 1);
        QCOMPARE(s.lastIndexOf("анна%&4&%%&0"), 1);
        // After the two inserts the rows are анна, анна, Анна, АННА, Борис, so Вера lands at 5.
        QCOMPARE(s.insert("Вера%&0&%%&0"), 5);
        // Eight lines and four inserts make twelve; Zz sorts after Zorro at the end, index 11.
        QCOMPARE(s.insert("Zz%&0&%%&0"), qsizetype(11)); // after Zorro, the last
        QCOMPARE(s.names().size(), s.lines().size());
        for (qsizetype i = 0; i < s.size(); ++i)
            QCOMPARE(s.names().at(i), SplitContact(s.lines().at(i)).name);
        // Removing one of the two "анна" rows leaves 11, with the three spellings still in order.
        s.removeAt(0);
        QCOMPARE(s.names().mid(0, 3), (QStringList { "анна", "Анна", "АННА" }));
        QCOMPARE(contactCountText(s.size()), "Всего: 11");
        QCOMPARE(contactCountText(0), "Всего: 0");
    }

    // Hand-edited and odd files load whole; the next save writes them sorted
    // and loses no line.
    void badInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        // A 1 MB line of 'x' with separators appended tests a record far longer than usual.
        const QByteArray mb(1 << 20, 'x');
        QByteArray many;
        // Counting down from 9999 writes the contacts in reverse of their sorted order, each ended
        // by CRLF.
        for (int i = 9999; i >= 0; --i)
            many += "Контакт " + QByteArray::number(i) + "%&" + QByteArray::number(i) + "&%%&0\r\n";
        // The lines are "Яна…", "", "без разделителей", "Аня%&2" and "": blank lines count, but
        // the final CRLF starts no sixth line.
        QTest::newRow("unsorted, no separators, blank lines")
            << QByteArray("Яна%&1&%%&0\r\n\r\nбез разделителей\r\nАня%&2\r\n\r\n") << 5;
        QTest::newRow("no final line end") << QByteArray("b%&1&%%&0\r\na%&2&%%&0") << 2;
        // A bare LF ends a line and a lone CR does not, so the lines are "b" and "a\rc".
        QTest::newRow("bare LF and stray CR") << QByteArray("b\na\rc\r\n") << 2;
        // Every byte except '\n' makes one line, because byte 13 is followed by 14 and so forms no
        // line end.
        QTest::newRow("every byte") << [] {
            QByteArray all;
            for (int b = 0; b < 256; ++b)
                if (b != '\n')
                    all += char(b);
            return all;
        }() << 1;
        QTest::newRow("1 MB line") << (mb + "%&1&%%&0\r\nshort\r\n") << 2;
        QTest::newRow("10,000 contacts, reversed") << many << 10000;
        // An empty file still counts as loaded, with no contacts.
        QTest::newRow("empty file") << QByteArray() << 0;
    }
    void badInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        QTemporaryDir dir;
        const QString path = dir.filePath("telefon.sav");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        ContactStore s;
        QCOMPARE(s.load(path), ContactStore::LoadResult::Loaded);
        QCOMPARE(s.size(), qsizetype(count));
        QCOMPARE(s.names().size(), s.lines().size());
        // The raw split of the bytes is the set of lines that every save must keep.
        QStringList expected = text1251::splitLines(bytes);
        QVERIFY(s.save(path));
        QStringList saved;
        QVERIFY(readTextLines(path, &saved));
        QCOMPARE(saved, s.lines());
        // Each saved line must not sort before the one above it by the store's own comparison.
        for (qsizetype i = 1; i < saved.size(); ++i)
            QVERIFY2(!s.lessThan(saved.at(i), saved.at(i - 1)), qPrintable(QString::number(i)));
        // Sorting both lists with the same plain ordering compares them as multisets: nothing
        // lost, nothing added.
        std::sort(expected.begin(), expected.end());
        std::sort(saved.begin(), saved.end());
        QCOMPARE(saved, expected);
        // Loading what was saved gives the same order.
        ContactStore again;
        QCOMPARE(again.load(path), ContactStore::LoadResult::Loaded);
        QCOMPARE(again.lines(), s.lines());
    }

    void loadFailureKeepsTheLists()
    {
        QTemporaryDir dir;
        ContactStore s;
        s.setLines({ "A%&1&%%&0" });
        // A missing file is reported as Missing, and the store keeps what it held.
        QCOMPARE(s.load(dir.filePath("missing.sav")), ContactStore::LoadResult::Missing);
        QString error;
        // A folder under the name is no file of ours: missing, never read.
        QCOMPARE(s.load(dir.path(), &error), ContactStore::LoadResult::Missing);
        // Neither failed load has touched the lines set before.
        QCOMPARE(s.lines(), QStringList { "A%&1&%%&0" });
    }

    void saveFailureNamesTheReason()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("telefon.sav");
        QVERIFY(writeTextLines(path, { "old%&1&%%&0" }));
        ContactStore s;
        s.setLines({ "new%&1&%%&0" });
        QString error;
        // A save into a folder that does not exist fails and fills in the reason.
        QVERIFY(!s.save(dir.filePath("no/such/folder/telefon.sav"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(s.save(path));
        QByteArray bytes;
        QVERIFY(readFileBytes(path, &bytes));
        // The good save replaces the old contents, and each line ends in CRLF.
        QCOMPARE(bytes, QByteArray("new%&1&%%&0\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestContactStore)
#include "testcontactstore.moc"
