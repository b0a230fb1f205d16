// The multi-row tab control: fixed-width tabs wrap into rows, the current
// tab's row sits next to the pages, and a click on a tab shows its page.
#include "app/pagecontrol.h"

#include <QSignalSpy>
#include <QTest>

class TestPageControl : public QObject
{
    Q_OBJECT

    static void fill(PageControl& pc, int n)
    {
        for (int i = 0; i < n; ++i)
            pc.addTab(new QWidget, QIcon(), QStringLiteral("Tab %1").arg(i));
    }

private slots:
    void tabsWrapIntoRows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rows");
        QTest::newRow("411 wide: 3 a row") << 411 << 2;
        QTest::newRow("605 wide: 4 a row") << 605 << 2;
        QTest::newRow("800 wide: one row") << 800 << 1;
        QTest::newRow("narrower than a tab") << 100 << 6;
    }
    void tabsWrapIntoRows()
    {
        QFETCH(int, width);
        QFETCH(int, rows);
        PageControl pc;
        pc.setTabWidth(130);
        fill(pc, 6);
        pc.resize(width, 300);
        pc.show();
        QCOMPARE(pc.rowCount(), rows);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(pc.tabRect(i).width(), 130);
        // The pages begin below the last row.
        const int bottom = pc.tabRect(0).height() * rows;
        QVERIFY(pc.widget(0)->mapTo(&pc, QPoint(0, 0)).y() >= bottom);
    }

    void currentRowMovesNextToThePages()
    {
        PageControl pc;
        fill(pc, 6);
        pc.resize(411, 300);
        pc.show();
        QCOMPARE(pc.currentIndex(), 0);
        QVERIFY(pc.tabRect(0).top() > pc.tabRect(3).top()); // row of tab 0 at the bottom
        QSignalSpy changed(&pc, &PageControl::currentChanged);
        QTest::mouseClick(&pc, Qt::LeftButton, {}, pc.tabRect(4).center());
        QCOMPARE(pc.currentIndex(), 4);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), 4);
        QVERIFY(pc.tabRect(4).top() > pc.tabRect(0).top());
        QCOMPARE(pc.tabRect(4).left(), 130); // a row keeps its order across
        pc.setCurrentWidget(pc.widget(1));
        QCOMPARE(pc.currentIndex(), 1);
    }
};

QTEST_MAIN(TestPageControl)
#include "testpagecontrol.moc"
