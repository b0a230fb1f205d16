// Contacts in and out as vCard files: the shapes phones and mail programs
// write (2.1 quoted-printable, 3.0 groups and escapes, 4.0 folded UTF-8),
// how a card maps onto the four fields, duplicates and refusals, the export
// read back, and the import as one step that keeps the old file.
#include "core/importbackup.h"
#include "core/textfile.h"
#include "phonebook/contactexchange.h"
#include "phonebook/contactstore.h"
#include "phonebook/vcard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray crlf(const char* text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

QByteArray fixture(const QString& name)
{
    QByteArray bytes;
    readFileBytes(QStringLiteral(DORVEK_TEST_DATA "/") + name, &bytes);
    return bytes;
}

} // namespace

class TestVCard : public QObject
{
    Q_OBJECT
private slots:
    void import_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<int>("duplicates");
        QTest::addColumn<int>("refused");
        QTest::addColumn<QString>("unencodable");

        // A phone's export: quoted-printable UTF-8 with a soft line break
        // inside a character, a photo read past, a card without a name.
        QTest::newRow("android 2.1") << QStringList {} << fixture(QStringLiteral("android-2.1.vcf"))
                                     << QStringList { "Иван Петров%&+7 912 345-67-89, 8 (495) 123-45-67&%mailto:"
                                                      "ivan@example.ru%&0",
                                            "Mom%&+79001112233&%%&0" }
                                     << 0 << 1 << QString();
        // A mail program's 3.0 card: grouped properties, two addresses, a
        // web page and a note of two lines: all kept, joined.
        QTest::newRow("thunderbird 3.0")
            << QStringList {} << fixture(QStringLiteral("thunderbird-3.0.vcf"))
            << QStringList { "Ann Lee%&+1 555 0100&%ann@example.com, ann.lee@example.org, https://example.com/ann, Met "
                             "at the conference, room 4, Bring the slides%&0" }
            << 0 << 0 << QString();
        // 4.0: a folded line cut inside a word, a "tel:" number; the second
        // card is already in the book under another spelling of its phone.
        QTest::newRow("thunderbird 4.0")
            << QStringList { "ann  LEE%&+1-555-0100&%%&3" } << fixture(QStringLiteral("thunderbird-4.0.vcf"))
            << QStringList { "Ольга Смирнова%&+7-912-000-11-22&%olga@example.ru, очень длинная заметка о встрече, "
                             "которая не помещается в одну строку файла и поэтому свёрнута%&0" }
            << 1 << 0 << QString();
        QTest::newRow("name from N, LF lines, byte order mark")
            << QStringList {}
            << QByteArray("\xEF\xBB\xBF"
                          "BEGIN:VCARD\nVERSION:3.0\nN:Doe;John;Q;Mr.;Jr.\nTEL:1\nEND:VCARD\n")
            << QStringList { "Mr. John Q Doe Jr.%&1&%%&0" } << 0 << 0 << QString();
        QTest::newRow("2.1 fold keeps its blank, bare QUOTED-PRINTABLE")
            << QStringList {}
            << crlf("BEGIN:VCARD\nVERSION:2.1\nFN:Anna\n Maria\nNOTE;QUOTED-PRINTABLE:a=3Db=\n=20c\nEND:VCARD\n")
            << QStringList { "Anna Maria%&&%a=b c%&0" } << 0 << 0 << QString();
        QTest::newRow("windows-1251 charset") << QStringList {}
                                              << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=windows-1251:"
                                                            "\xCF\xE5\xF2\xF0\r\nEND:VCARD\r\n")
                                              << QStringList { "Петр%&&%%&0" } << 0 << 0 << QString();
        QTest::newRow("separators and line breaks taken out")
            << QStringList {} << crlf("BEGIN:VCARD\nVERSION:3.0\nFN:A%&B &% C\nTEL:1&%2\nNOTE:x\\ny%%&&\nEND:VCARD\n")
            << QStringList { "AB  C%&12&%x, y%&0" } << 0 << 0 << QString();
        QTest::newRow("duplicate inside the file, cut-off last card")
            << QStringList {} << crlf("BEGIN:VCARD\nFN:Bob\nTEL:+1 (2) 3\nEND:VCARD\nBEGIN:VCARD\nFN:bob\nTEL:123\n")
            << QStringList { "Bob%&+1 (2) 3&%%&0" } << 1 << 0 << QString();
        QTest::newRow("nested card, lines outside cards, empty card")
            << QStringList {}
            << crlf("FN:outside\nBEGIN:VCARD\nFN:Eve\nAGENT:\nBEGIN:VCARD\nFN:Inner\nEND:VCARD\nTEL:7\nEND:VCARD\n"
                    "BEGIN:VCARD\nEND:VCARD\n")
            << QStringList { "Eve%&7&%%&0" } << 0 << 1 << QString();
        QTest::newRow("characters without a code-page byte")
            << QStringList {} << crlf("BEGIN:VCARD\nFN:Zoë 😀 中\nEND:VCARD\n") << QStringList { "Zoë 😀 中%&&%%&0" } << 0
            << 0 << QStringLiteral("ë😀中");
        QTest::newRow("not a vCard") << QStringList {} << QByteArray("FN:x\r\n\x00\xFF", 8) << QStringList {} << 0 << 0
                                     << QString();
    }
    void import()
    {
        QFETCH(QStringList, existing);
        QFETCH(QByteArray, bytes);
        const ContactImportPlan plan = planVCardImport(existing, bytes);
        QTEST(plan.newLines, "added");
        QCOMPARE(plan.summary.added, plan.newLines.size());
        QTEST(plan.summary.duplicates, "duplicates");
        QTEST(plan.summary.refused, "refused");
        QTEST(plan.summary.unencodable.join(QString()), "unencodable");
        for (const QString& line : plan.newLines)
            QCOMPARE(contactLine(SplitContact(line)), line);
    }

    // The export is 4.0 as the standard has it, and reads back as the same
    // contacts; what a field cannot say as a card goes into a note.
    void exportReadsBack()
    {
        const QStringList lines { "Анна; \"Аня\"%&123, +7 (900) 1-2-3&%mailto:anna@example.ru%&3",
            "Bob%& - &%http://example.com/bob%&0", "Carl%&5&%ICQ 12345%&/home/c/photo.png",
            QString::fromUtf8("Очень-очень длинное имя, которое не уместится в одну строку карточки: "
                              "её придётся свернуть%&1&%%&0") };
        const QByteArray file = contactsAsVCards(lines);
        for (const QByteArray& line : file.split('\n')) {
            if (line.isEmpty())
                continue;
            QVERIFY2(line.endsWith('\r'), line.constData());
            QVERIFY2(line.size() <= 76, line.constData());
        }
        QVERIFY(file.startsWith("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Анна\\; \"Аня\"\r\n"));
        QVERIFY(file.contains("TEL;VALUE=text:+7 (900) 1-2-3\r\n"));
        QVERIFY(file.contains("NOTE:Файл: /home/c/photo.png\r\n"));
        QCOMPARE(file.count("BEGIN:VCARD"), 4);

        const QList<VCard> cards = readVCards(file);
        QCOMPARE(cards.size(), 4);
        QCOMPARE(cards.at(0).tel, (QStringList { "123", "+7 (900) 1-2-3" }));
        QCOMPARE(cards.at(1).tel, QStringList {}); // " - " is no number
        QCOMPARE(cards.at(2).note, (QStringList { "ICQ 12345", "Файл: /home/c/photo.png" }));
        QCOMPARE(cards.at(3).fn, SplitContact(lines.at(3)).name);
        const ContactImportPlan back = planVCardImport({}, file);
        QCOMPARE(back.newLines,
            (QStringList { "Анна; \"Аня\"%&123, +7 (900) 1-2-3&%mailto:anna@example.ru%&0",
                "Bob%&&%http://example.com/bob%&0", "Carl%&5&%ICQ 12345, Файл: /home/c/photo.png%&0",
                SplitContact(lines.at(3)).name + "%&1&%%&0" }));
    }

    // The import adds through the store (sorted), keeps the old file beside
    // the new one until the next save, and a failed copy changes nothing.
    void importKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("telefon.sav"));
        const QString backup = importbackup::backupPath(path);
        ContactStore store;
        store.setLines({ "Яков%&1&%%&0" });
        QVERIFY(store.save(path));
        QByteArray old;
        QVERIFY(readFileBytes(path, &old));

        const ContactImportPlan plan = planVCardImport(store.lines(), fixture(QStringLiteral("android-2.1.vcf")));
        QString error;
        QVERIFY2(applyContactImport(store, path, plan.newLines, &error), qPrintable(error));
        QCOMPARE(store.names(), (QStringList { "Иван Петров", "Яков", "Mom" }));
        QByteArray kept;
        QVERIFY(readFileBytes(backup, &kept));
        QCOMPARE(kept, old);
        ContactStore reread;
        QCOMPARE(reread.load(path), ContactStore::LoadResult::Loaded);
        QCOMPARE(reread.lines(), store.lines());

        QVERIFY(store.save(path));
        QVERIFY(!QFile::exists(backup));

        // A backup that cannot be written stops the import before any change.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("telefon.sav.before-import")));
        QVERIFY(!applyContactImport(store, path, { "Z%&&%%&0" }, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(store.size(), 3);
        // A failed save takes the added lines back (a folder where the
        // file should be cannot be replaced).
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.sav")));
        QVERIFY(!applyContactImport(store, dir.filePath(QStringLiteral("folder.sav")), { "Z%&&%%&0" }, &error));
        QCOMPARE(store.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestVCard)
#include "testvcard.moc"
