// The multi-row tab control: fixed-width tabs wrap into rows, the current
// tab's row sits next to the pages, and a click on a tab shows its page.
#include "app/pagecontrol.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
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

    // Assistive technology sees a page tab list of page tabs named by their
    // captions, the current one selected, each switched to by its action;
    // the pages stay reachable beside the tabs.
    void tabsAreSeenByAssistiveTechnology()
    {
        const QStringList captions { "Блокнот", "Тел. Книга", "Будильник", "Заметки", "Напоминания", "Календарь" };
        PageControl pc;
        QList<QWidget*> pages;
        for (const QString& caption : captions) {
            pages << new QWidget;
            pc.addTab(pages.last(), QIcon(), caption);
        }
        pc.resize(411, 300);
        pc.show();
        pc.setCurrentIndex(2);

        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&pc);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::PageTabList);
        QList<QAccessibleInterface*> tabs;
        QAccessibleInterface* pane = nullptr;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* child = list->child(i);
            QVERIFY(child);
            QCOMPARE(list->indexOfChild(child), i);
            QCOMPARE(child->parent(), list);
            if (child->role() == QAccessible::PageTab)
                tabs << child;
            else
                pane = child;
        }
        QCOMPARE(tabs.size(), 6);
        QCOMPARE(list->child(0), tabs.first()); // the same tab when asked again
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(tabs.at(i)->text(QAccessible::Name), captions.at(i));
            QCOMPARE(bool(tabs.at(i)->state().selected), i == 2);
            QCOMPARE(tabs.at(i)->rect(), QRect(pc.mapToGlobal(pc.tabRect(i).topLeft()), pc.tabRect(i).size()));
        }
        // The page of the current tab can be reached from the list.
        QVERIFY(pane);
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(pages.at(2));
        QVERIFY(page && page->parent() == pane);

        QSignalSpy changed(&pc, &PageControl::currentChanged);
        QAccessibleActionInterface* action = tabs.at(4)->actionInterface();
        QVERIFY(action);
        QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
        action->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(pc.currentIndex(), 4);
        QCOMPARE(changed.count(), 1);
        QVERIFY(tabs.at(4)->state().selected);
        QVERIFY(!tabs.at(2)->state().selected);
    }
};

QTEST_MAIN(TestPageControl)
#include "testpagecontrol.moc"
