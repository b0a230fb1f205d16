// Lists of stored texts measure and draw an entry as the default delegate
// does, up to its first 1,000 characters.
#include "app/shorttextview.h"

#include <QListWidget>
#include <QTest>

class TestShortTextView : public QObject
{
    Q_OBJECT
private slots:
    void entryIsMeasuredByItsShownPart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << "Заметка"
                               << "Заметка";
        QTest::newRow("1,000 characters") << QString(1000, u'ж') << QString(1000, u'ж');
        QTest::newRow("1,001 characters") << QString(1001, u'ж') << QString(1000, u'ж');
        QTest::newRow("a megabyte") << QString(1 << 20, u'w') << QString(1000, u'w');
    }
    void entryIsMeasuredByItsShownPart()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QListWidget list;
        showShortTexts(&list);
        list.addItem(text);
        QListWidget plain;
        plain.addItem(shown);
        QStyleOptionViewItem option;
        option.initFrom(&list);
        const QModelIndex index = list.model()->index(0, 0);
        QCOMPARE(list.itemDelegate()->sizeHint(option, index),
            plain.itemDelegate()->sizeHint(option, plain.model()->index(0, 0)));
        QCOMPARE(list.item(0)->text(), text); // the entry itself keeps its whole text
    }
};

QTEST_MAIN(TestShortTextView)
#include "testshorttextview.moc"
