// ParseInt and the stored colour layout.
#include "core/values.h"

#include <QTest>

class TestValues : public QObject
{
    Q_OBJECT
private slots:
    // ParseInt accepts only an optional sign followed by ASCII digits whose value fits in an int.
    // Blanks, trailing text, a decimal point, hex, overflow and non-ASCII digits all give 0.
    void parseInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "250" << 250;
        QTest::newRow("negative") << "-4" << -4;
        QTest::newRow("plus sign") << "+7" << 7;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("sign only") << "-" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("trailing text") << "12px" << 0;
        QTest::newRow("blank inside") << " 12" << 0;
        QTest::newRow("decimal point") << "1.5" << 0;
        QTest::newRow("hex") << "0x10" << 0;
        QTest::newRow("max") << "2147483647" << 2147483647;
        // The minimum is written as a long long literal and cast, because 2147483648 alone does
        // not fit in an int.
        QTest::newRow("min") << "-2147483648" << int(-2147483648LL);
        QTest::newRow("overflow") << "2147483648" << 0;
        QTest::newRow("huge") << "99999999999999999999999" << 0;
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("١٢") << 0;
    }
    void parseInt()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(ParseInt(text), value);
    }

    void colourHasRedInTheLowByte()
    {
        // Red sits in the low byte: 0x00336699 gives red 0x99, green 0x66 and blue 0x33, and
        // fromRgb packs them back the same way.
        const StoredColor c { 0x00336699 };
        QCOMPARE(c.red(), 0x99);
        QCOMPARE(c.green(), 0x66);
        QCOMPARE(c.blue(), 0x33);
        QVERIFY(!c.isSystem());
        QCOMPARE(StoredColor::fromRgb(0x99, 0x66, 0x33).value, 0x00336699);
        // A high byte of 0xFF marks a system colour, and the low part is its index; here 0x0F
        // equals SystemColor::BtnFace.
        const StoredColor sys { int32_t(0xFF00000F) };
        QVERIFY(sys.isSystem());
        QCOMPARE(sys.systemIndex(), int(SystemColor::BtnFace));
    }
};

QTEST_GUILESS_MAIN(TestValues)
#include "testvalues.moc"
