// Where the tray menus go near the screen's edges, the quick menu's rows and
// scrolling, and the count that opens the quick menu.
#include "traymenu/traymenurules.h"

#include <QTest>

namespace {
const QRect kScreen(0, 0, 1280, 800);
const QSize kPopup(kPopupWidth, kPopupHeight);
} // namespace

class TestTrayMenuRules : public QObject
{
    Q_OBJECT
private slots:
    // The menu and the quick menu of three rows for a click at each corner.
    void placesTheMenus_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QPoint>("expectedPopup");
        QTest::addColumn<QPoint>("quick");
        const int quickH = 3 * kQuickRowStep + 1;
        // Top left: below and right of the pointer; the quick menu to the
        // right, going down from "Быстрый запуск".
        QTest::newRow("top left") << QPoint(10, 12) << QPoint(9, 11) << QPoint(9 + kPopupWidth - 4, 11 + 4);
        QTest::newRow("top right") << QPoint(1270, 12) << QPoint(1270 - kPopupWidth + 1, 11)
                                   << QPoint(1270 - kPopupWidth + 1 - kQuickMenuWidth + 4, 11 + 4);
        QTest::newRow("bottom left") << QPoint(10, 790) << QPoint(9, 790 - kPopupHeight + 1)
                                     << QPoint(9 + kPopupWidth - 4, 790 - kPopupHeight + 1 - quickH + 44);
        // Bottom right (a tray in the lower right corner): above and left of
        // the pointer, the quick menu to the left, growing upwards.
        QTest::newRow("bottom right") << QPoint(1270, 790) << QPoint(1270 - kPopupWidth + 1, 790 - kPopupHeight + 1)
                                      << QPoint(1270 - kPopupWidth + 1 - kQuickMenuWidth + 4,
                                             790 - kPopupHeight + 1 - quickH + 44);
    }
    void placesTheMenus()
    {
        QFETCH(QPoint, pointer);
        const QPoint popup = popupPosition(pointer, kPopup, kScreen);
        QFETCH(QPoint, expectedPopup);
        QCOMPARE(popup, expectedPopup);
        const QSize quickSize(kQuickMenuWidth, 3 * kQuickRowStep + 1);
        QFETCH(QPoint, quick);
        QCOMPARE(quickMenuPosition(QRect(popup, kPopup), quickSize, kScreen), quick);
    }

    void edgesExactly()
    {
        // Just fits: stays right of and below the pointer.
        QCOMPARE(popupPosition(QPoint(1280 - kPopupWidth, 800 - kPopupHeight), kPopup, kScreen),
            QPoint(1280 - kPopupWidth - 1, 800 - kPopupHeight - 1));
        QCOMPARE(popupPosition(QPoint(1281 - kPopupWidth, 801 - kPopupHeight), kPopup, kScreen),
            QPoint(1282 - 2 * kPopupWidth, 802 - 2 * kPopupHeight));
        // A second screen to the right, and a screen smaller than the menu.
        QCOMPARE(popupPosition(QPoint(1290, 5), kPopup, QRect(1280, 0, 1024, 768)), QPoint(1289, 4));
        QCOMPARE(popupPosition(QPoint(100, 100), kPopup, QRect(0, 0, 120, 120)), QPoint(0, 0));
        // The half of the screen, rounded: 400 is not below it.
        const QSize quick(kQuickMenuWidth, 40);
        QCOMPARE(quickMenuPosition(QRect(QPoint(0, 400), kPopup), quick, kScreen).y(), 404);
        QCOMPARE(quickMenuPosition(QRect(QPoint(0, 401), kPopup), quick, kScreen).y(), 401 - 40 + 44);
    }

    void placesTheCalendar()
    {
        const QSize cal(200, 180);
        QCOMPARE(calendarPosition(QRect(QPoint(100, 300), kPopup), cal, kScreen), QPoint(100 + kPopupWidth - 4, 290));
        QCOMPARE(calendarPosition(QRect(QPoint(1100, 300), kPopup), cal, kScreen), QPoint(1100 - 200 + 4, 290));
    }

    void findsEntriesAndRows_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("row");
        QTest::newRow("above") << -1 << 0 << -1;
        QTest::newRow("first") << 0 << 1 << 0;
        QTest::newRow("shared line") << 39 << 2 << 1;
        QTest::newRow("third") << 100 << 3 << 2;
        QTest::newRow("fourth's shared line") << 116 << 4 << 2;
        QTest::newRow("fifth") << 193 << 5 << 4;
        QTest::newRow("sixth's shared line") << 194 << 6 << 4;
        QTest::newRow("last") << 233 << 6 << 5;
        QTest::newRow("below the menu") << 234 << 0 << -1;
        QTest::newRow("below the rows") << 6 * kQuickRowStep + 1 << 0 << -1;
    }
    void findsEntriesAndRows()
    {
        QFETCH(int, y);
        QFETCH(int, entry);
        QCOMPARE(popupEntryAt(QPoint(50, y)), entry);
        QFETCH(int, row);
        QCOMPARE(quickMenuRow(y, 6), row);
        QCOMPARE(popupEntryAt(QPoint(kPopupWidth, 10)), 0);
    }

    void scrollsAtTheEdges_data()
    {
        QTest::addColumn<int>("pointerY");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("move");
        QTest::newRow("bottom edge") << 780 << 5 << -kScrollStep;
        QTest::newRow("bottom edge, last row") << 780 << 9 << 0;
        QTest::newRow("top edge") << 10 << 3 << kScrollStep;
        QTest::newRow("top edge, first row") << 10 << 0 << 0;
        QTest::newRow("middle") << 400 << 3 << 0;
        QTest::newRow("just outside the zone") << 759 << 3 << 0;
        QTest::newRow("just inside the zone") << 760 << 3 << -kScrollStep;
    }
    void scrollsAtTheEdges()
    {
        QFETCH(int, pointerY);
        QFETCH(int, row);
        QFETCH(int, move);
        QCOMPARE(quickMenuScroll(pointerY, row, 10, kScreen), move);
    }

    // The quick menu opens on the fourth tick of a stay, once; a new stay
    // counts again.
    void hoverCounter()
    {
        HoverCounter h;
        QList<int> opened;
        for (int t = 1; t <= 300; ++t)
            if (h.tick())
                opened << t;
        QCOMPARE(opened, QList<int> { 4 });
        QVERIFY(h.count() <= 100);
        h.reset();
        QVERIFY(!h.tick() && !h.tick() && !h.tick());
        QVERIFY(h.tick());
    }
};

QTEST_GUILESS_MAIN(TestTrayMenuRules)
#include "testtraymenurules.moc"
