// Contact search: the score, the fixed case folding, and both modes.
#include "phonebook/contactsearch.h"

#include <QTest>

class TestContactSearch : public QObject
{
    Q_OBJECT
private slots:
    // 30 Cyrillic capitals (without Ё, Ъ and Ь) and 26 Latin ones make 56. The size check guards
    // the literal, and folding maps exactly these letters to small ones.
    void folding()
    {
        const QString capitals = QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЫЭЮЯABCDEFGHIJKLMNOPQRSTUVWXYZ");
        const QString small = QStringLiteral("абвгдежзийклмнопрстуфхцчшщыэюяabcdefghijklmnopqrstuvwxyz");
        QCOMPARE(capitals.size(), 56);
        QCOMPARE(foldSearchText(capitals), small);
        // Ё, Ъ, Ь and everything else stay as they are.
        const QString kept = QStringLiteral("ЁЪЬёъьабвxyz019 _-ÄΩ");
        QCOMPARE(foldSearchText(kept), kept);
    }

    void byName_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("found");
        const QStringList ivs { "Иванов", "Ивченко" };
        // The score is the length of the common prefix. The highest score wins, ties go to the
        // earlier name, and when every score is 0 the result is -1. For example, "Ив" scores 2 on
        // both names, so row 0 wins, while "Ивч" scores 3 on "Ивченко".
        QTest::newRow("tie goes to the top") << ivs << "Ив" << false << 0;
        QTest::newRow("longer prefix wins") << ivs << "Ивч" << false << 1;
        QTest::newRow("folded small query") << ivs << "ив" << false << 0;
        QTest::newRow("matched case: small finds nothing") << ivs << "ив" << true << -1;
        QTest::newRow("matched case: small name") << QStringList { "Иванов", "иван" } << "ив" << true << 1;
        // Ё is not folded, so "Ёлка" and "ёлка" differ at the first character, score 0 and give
        // -1.
        QTest::newRow("Ё is not folded") << QStringList { "ёлка" } << "Ёлка" << false << -1;
        QTest::newRow("Ё matches itself") << QStringList { "ёлка", "Ёлка" } << "Ёлка" << false << 1;
        QTest::newRow("no first character in common") << ivs << "Пётр" << false << -1;
        QTest::newRow("empty name scores 0") << QStringList { "", "Ян" } << "Я" << false << 1;
        QTest::newRow("Latin folded") << QStringList { "Bob", "alice" } << "ALI" << false << 1;
        // Only the overlap counts: "Ив" against "Иванов" scores 2, which is enough to find row 0.
        QTest::newRow("query longer than the name") << QStringList { "Ив" } << "Иванов" << false << 0;
    }
    void byName()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, query);
        QFETCH(bool, matchCase);
        QFETCH(int, found);
        QCOMPARE(searchByName(names, query, matchCase), qsizetype(found));
    }

    void byPhone_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("found");
        // The phone is the field between "%&" and "&%". Аня's is empty and is read as "_", so the
        // query "_" scores 1 on it.
        const QStringList book { "Аня%&&%%&0", "Борис%&123&%%&0", "Вера%&129&%%&0" };
        QTest::newRow("first of equal scores") << book << "12" << 1;
        QTest::newRow("longer match") << book << "129" << 2;
        QTest::newRow("empty phone reads _") << book << "_" << 0;
        // "AB" scores 0 on "abc" and 2 on "ABC", because phone search never folds case.
        QTest::newRow("case always matched") << QStringList { "a%&abc&%%&0", "b%&ABC&%%&0" } << "AB" << 1;
        QTest::newRow("no match") << book << "9" << -1;
        QTest::newRow("line without separators has no phone") << QStringList { "12345" } << "1" << -1;
    }
    void byPhone()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, query);
        QFETCH(int, found);
        QCOMPARE(searchByPhone(lines, query), qsizetype(found));
    }

    // With false, "иВАН" and "ИВан" match on all 4 characters; with true they differ at the first
    // and score 0. An empty string on either side scores 0.
    void score()
    {
        QCOMPARE(matchScore(u"Иванов", u"Ив"), 2);
        QCOMPARE(matchScore(u"", u"Ив"), 0);
        QCOMPARE(matchScore(u"Ив", u""), 0);
        QCOMPARE(matchScore(u"иВАН", u"ИВан", false), 4);
        QCOMPARE(matchScore(u"иВАН", u"ИВан", true), 0);
    }
};

QTEST_GUILESS_MAIN(TestContactSearch)
#include "testcontactsearch.moc"
