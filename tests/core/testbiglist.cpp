// Edits of one item in a long list move the shorter side: each must leave
// the same list as QList's own remove and insert, at every place.
#include "core/biglist.h"

#include <QStringList>
#include <QTest>

class TestBigList : public QObject
{
    Q_OBJECT
private slots:
    void sameAsQListAtEveryPlace()
    {
        for (int size = 0; size <= 6; ++size) {
            QStringList base;
            for (int i = 0; i < size; ++i)
                base << QString::number(i);
            for (int at = 0; at <= size; ++at) {
                QStringList inserted = base;
                QStringList expected = base;
                insertAt(inserted, at, QStringLiteral("new"));
                expected.insert(at, QStringLiteral("new"));
                QCOMPARE(inserted, expected);
                for (int count = 1; at + count <= size; ++count) {
                    QStringList taken = base;
                    expected = base;
                    takeOut(taken, at, count);
                    expected.remove(at, count);
                    QCOMPARE(taken, expected);
                }
            }
        }
    }

    // After the front was dropped, the list still grows at both ends.
    void editsAfterEdits()
    {
        QList<int> list { 0, 1, 2, 3, 4, 5, 6, 7 };
        QList<int> expected = list;
        for (int round = 0; round < 20; ++round) {
            takeOut(list, 1);
            expected.remove(1);
            insertAt(list, 0, 100 + round);
            expected.insert(0, 100 + round);
            list.append(round);
            expected.append(round);
            QCOMPARE(list, expected);
        }
    }
};

QTEST_APPLESS_MAIN(TestBigList)
#include "testbiglist.moc"
