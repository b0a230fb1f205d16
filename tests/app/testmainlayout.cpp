// Placement of the main window's controls on resize.
#include "app/mainlayout.h"

#include <QTest>

class TestMainLayout : public QObject
{
    Q_OBJECT
private slots:
    // Ties go to the even integer on both sides of zero: -0.5 gives 0 and -1.5 gives -2.
    void roundsHalfToEven_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("r");
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("2.4") << 2.4 << 2;
        QTest::newRow("2.6") << 2.6 << 3;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-1.5") << -1.5 << -2;
        QTest::newRow("-2.5") << -2.5 << -2;
    }
    void roundsHalfToEven()
    {
        QFETCH(double, x);
        QFETCH(int, r);
        QCOMPARE(roundHalfEven(x), r);
    }

    // The page's width is 610 minus its left edge in every row, 412 from 198.
    void pageControl_data()
    {
        QTest::addColumn<int>("pageLeft");
        QTest::addColumn<int>("calendarWidth");
        QTest::addColumn<QRect>("page");
        QTest::addColumn<int>("calendarLeft");
        // client area 610 x 318
        QTest::newRow("collapsed") << 5 << 190 << QRect(5, 0, 605, 318) << 5;
        QTest::newRow("narrow calendar centred") << 198 << 190 << QRect(198, 0, 412, 318) << 4;
        // A calendar 3 narrower moves one pixel right (5 against 4), as its half of 93.5 rounds to
        // 94.
        QTest::newRow("odd narrow calendar") << 198 << 187 << QRect(198, 0, 412, 318) << 5; // R(93.5) = 94
        // At 230 the calendar stays at 5 and the page moves right to 234, narrowing to 376.
        QTest::newRow("wide calendar") << 198 << 230 << QRect(234, 0, 376, 318) << 5;
    }
    void pageControl()
    {
        QFETCH(int, pageLeft);
        QFETCH(int, calendarWidth);
        QFETCH(QRect, page);
        QFETCH(int, calendarLeft);
        MainLayoutInput in;
        in.clientWidth = 610;
        in.clientHeight = 318;
        in.pageLeft = pageLeft;
        in.calendarWidth = calendarWidth;
        in.calendarClientWidth = calendarWidth;
        const MainLayout out = layoutMain(in);
        QCOMPARE(out.page, page);
        QCOMPARE(out.calendarLeft, calendarLeft);
        // The panel height, 317, is one less than the client height, whatever the calendar.
        QCOMPARE(out.panelHeight, 317);
    }

    void buttonsStayCentred()
    {
        // W 403, L 4: m = R(199.5) = 200
        const ButtonRow row = tabButtons(403, 293, 4);
        // The three buttons stand 120 and 119 apart; top 259 is 34 above the height of 293.
        QCOMPARE(row.left1, 36);
        QCOMPARE(row.left2, 156);
        QCOMPARE(row.left3, 275);
        QCOMPARE(row.top, 259);
        // W 402, L 4: m = R(199) = 199; W 401: R(198.5) = 198 (to even)
        QCOMPARE(tabButtons(402, 293, 4).left1, 35);
        QCOMPARE(tabButtons(401, 293, 4).left1, 34);
    }

    void notepadTextAreaAndRow()
    {
        // The text area is one pixel narrower than the width of 403, and the ticker starts at its
        // bottom edge, 243.
        const NotepadLayout l = layoutNotepad(403, 293, 403, 4);
        QCOMPARE(l.memo, QRect(0, 0, 402, 243));
        QCOMPARE(l.buttons.top, 259); // 16 below the text area = 34 above the bottom
        QCOMPARE(l.ticker, QPoint(0, 243));
    }
};

QTEST_GUILESS_MAIN(TestMainLayout)
#include "testmainlayout.moc"
