// Reading a browser's contact list file: the header, the blocks, the code
// page, and files that are short, foreign, truncated or large.
#include "core/textfile.h"
#include "phonebook/contactimport.h"
#include "phonebook/contactstore.h"

#include <QTest>

class TestContactImport : public QObject
{
    Q_OBJECT
private slots:
    // SplitContact cuts a contact line at "%&", "&%" and "%&" into name, phone, email and picture.
    // An email that is only "mailto:" does not count as a link field.
    void fixtureFile()
    {
        QByteArray bytes;
        QVERIFY(readFileBytes(QStringLiteral(DORVEK_TEST_DATA "/contacts.adr"), &bytes));
        const ContactImport r = readContactList(bytes);
        QCOMPARE(r.result, ContactImport::Imported);
        // The folder block is skipped; the second contact's block ends with
        // "-", so the third is not read. Its address line holds no mail: the
        // value after its "=" is empty. A character the code page lacks
        // becomes "?", later "=" and "&" stay.
        QCOMPARE(r.contactLines,
            (QStringList { "Иван Петров%& - &%mailto:ivan@example.ru%&0", "Ann=Lee & Co ??%& - &%mailto:%&0" }));
        // Splitting the second line shows that the "=" and "&" kept in the name do not shift the
        // fields.
        const Contact c = SplitContact(r.contactLines.at(1));
        QCOMPARE(c.name, "Ann=Lee & Co ??");
        QCOMPARE(c.phone, " - ");
        QCOMPARE(c.email, "mailto:");
        QVERIFY(!isLinkField(c.email));
        QCOMPARE(c.picture, "0");
    }

    void outcomes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("contacts");
        // The exact header line followed by two blank lines, so three lines before any block.
        const QByteArray head = "Opera Hotlist version 2.0\n\n\n";
        QTest::newRow("empty") << QByteArray() << int(ContactImport::TooShort) << QStringList {};
        // Head plus three lines makes six, which is too short. The seven-line rows that follow get
        // far enough to have their header checked.
        QTest::newRow("six lines") << QByteArray(head + "#CONTACT\na\nNAME=x\n") << int(ContactImport::TooShort)
                                   << QStringList {};
        QTest::newRow("other file") << QByteArray("hello\n1\n2\n3\n4\n5\n6\n") << int(ContactImport::NotContactList)
                                    << QStringList {};
        // A single trailing blank after "2.0" is enough to fail, so the header is compared
        // exactly.
        QTest::newRow("header not exact") << QByteArray("Opera Hotlist version 2.0 \n1\n2\n3\n4\n5\n6\n")
                                          << int(ContactImport::NotContactList) << QStringList {};
        // The four bytes are not valid UTF-8, and each one comes out as "?". The block has no "-"
        // line, yet its name and mail are still read.
        QTest::newRow("not UTF-8 (Windows-1251 bytes)")
            << QByteArray(head + "#CONTACT\n\n\tNAME=\xC8\xE2\xE0\xED\n\n\tMAIL=a@b\n\n\n\n")
            << int(ContactImport::Imported) << QStringList { "????%& - &%mailto:a@b%&0" };
        // The byte order mark and the carriage returns do not stop the exact header match, and the
        // name reads "Ян".
        QTest::newRow("byte order mark and CR LF")
            << QByteArray("\xEF\xBB\xBFOpera Hotlist version 2.0\r\n\r\n\r\n#CONTACT\r\n\r\n\tNAME=Ян\r\n\r\n\t"
                          "MAIL=y@z\r\n\r\n-\r\n\r\n")
            << int(ContactImport::Imported) << QStringList { "Ян%& - &%mailto:y@z%&0" };
        // The scan stops before the second-to-last line: a marker there is
        // not read, and lines past the end of a block read empty.
        QTest::newRow("truncated block") << QByteArray(head + "x\n#CONTACT\n\n\tNAME=Обрыв")
                                         << int(ContactImport::Imported) << QStringList { "Обрыв%& - &%mailto:%&0" };
        // Seven lines, with the marker as the sixth, the second-to-last, so it is not read. In
        // "truncated block" the marker is the fifth of seven and is read.
        QTest::newRow("marker too late") << QByteArray(head + "x\ny\n#CONTACT\nNAME=a") << int(ContactImport::Imported)
                                         << QStringList {};
        // "%&" and "&%" are removed from values, so "a%&b&%c" becomes "abc".
        QTest::newRow("separators can't enter a field")
            << QByteArray(head + "#CONTACT\n\n\tNAME=a%&b&%c\n\n\tMAIL=m&%n\n\n-\n\n") << int(ContactImport::Imported)
            << QStringList { "abc%& - &%mailto:mn%&0" };
        // Removing the inner "%&" from "x%%&&y" leaves "x%&y", and that is removed too, giving
        // "xy". "m&&%%n" reaches "mn" the same way.
        QTest::newRow("separator joined by a removal")
            << QByteArray(head + "#CONTACT\n\n\tNAME=x%%&&y\n\n\tMAIL=m&&%%n\n\n-\n\n") << int(ContactImport::Imported)
            << QStringList { "xy%& - &%mailto:mn%&0" };
        // An "&" or "=" that does not form a separator with "%" stays as it is.
        QTest::newRow("other ampersands stay")
            << QByteArray(head + "#CONTACT\n\n\tNAME=AT&T = связь &\n\n\tMAIL=a&b@x.ru\n\n-\n\n")
            << int(ContactImport::Imported) << QStringList { "AT&T = связь &%& - &%mailto:a&b@x.ru%&0" };
    }
    void outcomes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);
        QFETCH(QStringList, contacts);
        const ContactImport r = readContactList(bytes);
        QCOMPARE(int(r.result), result);
        QCOMPARE(r.contactLines, contacts);
    }

    // Duplicates are not merged: all 20,000 identical blocks give a line each. The 4 MB line and
    // the blank line after the blocks keep the last marker away from the end of the file, so the
    // last block is read too.
    void largeFileImportsEveryBlockAndKeepsDuplicates()
    {
        QByteArray bytes = "Opera Hotlist version 2.0\n\n\n";
        for (int i = 0; i < 20000; ++i)
            bytes += "#CONTACT\n\tID=1\n\tNAME=Дубль\n\tCREATED=0\n\tMAIL=d@d\n\tICON=Contact0\n\n";
        bytes += QByteArray(4 << 20, 'x') + "\n\n";
        const ContactImport r = readContactList(bytes);
        QCOMPARE(r.result, ContactImport::Imported);
        QCOMPARE(r.contactLines.size(), 20000);
        QVERIFY(r.contactLines.count("Дубль%& - &%mailto:d@d%&0") == 20000);
    }
};

QTEST_GUILESS_MAIN(TestContactImport)
#include "testcontactimport.moc"
