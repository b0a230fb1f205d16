// The note window: style, size and shape, the long-text field, the popup
// menu, the close picture, dragging and placement by the pointer.
#include "message/notewindow.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// This reads the colour the window fills its background with, taken from its palette.
QColor background(const QWidget& w)
{
    return w.palette().color(QPalette::Window);
}

} // namespace

class TestNoteWindow : public QObject
{
    Q_OBJECT
private slots:
    void styleLineSetsTheLook()
    {
        // Every style key is set at once, so each can be checked on the window and on its label
        // msg.
        note::TForm1 w(notefile::parse("#color=yellow #fcolor=navy #fsize=20 #style=bold #clear=128\r\nHello"));
        QCOMPARE(background(w), QColor(0xFF, 0xFF, 0x00));
        QCOMPARE(w.msg->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x80));
        QCOMPARE(w.msg->font().pointSize(), 20);
        QVERIFY(w.msg->font().bold());
        // #clear=128 becomes a window opacity of 128/255.
        QCOMPARE(w.windowOpacity(), 128 / 255.0);
        QCOMPARE(w.msg->text(), "  Hello  ");

        // Without a style line the note uses its own look: a pale background, black text 16 pixels
        // high and full opacity.
        note::TForm1 plain(notefile::parse("Hello"));
        QCOMPARE(background(plain), QColor(0xFF, 0xFB, 0xF0));
        QCOMPARE(plain.msg->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(plain.msg->font().pixelSize(), 16);
        QCOMPARE(plain.windowOpacity(), 1.0);
        // The bigger type makes a bigger note.
        QVERIFY(w.width() > plain.width() && w.height() > plain.height());
    }

    void sizeAndShapeFollowTheText()
    {
        note::TForm1 w(notefile::parse("first line\r\nsecond line\r\nthird"));
        const QRect label = w.msg->geometry();
        QCOMPARE(label.topLeft(), QPoint(0, 8));
        // The window is the label plus 32 pixels across and 20 down, with the label 8 pixels below
        // the top.
        QCOMPARE(w.size(), QSize(label.width() + 32, label.height() + 20));
        QCOMPARE(w.Fclose->geometry(), QRect(w.width() - 32, 0, 32, 32));
        QCOMPARE(w.Fclose->toolTip(), "Закрыть");
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);

        // The mask cuts away the four corner pixels but keeps the middle and the top edge at x 10.
        const QRegion shape = w.mask();
        QVERIFY(shape.contains(QPoint(w.width() / 2, w.height() / 2)));
        QVERIFY(shape.contains(QPoint(10, 0)));
        for (QPoint corner : { QPoint(0, 0), QPoint(w.width() - 1, 0), QPoint(0, w.height() - 1),
                 QPoint(w.width() - 1, w.height() - 1) })
            QVERIFY2(!shape.contains(corner), qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
    }

    void longTextGoesIntoAScrolledField()
    {
        QByteArray file;
        // 60 lines, each wider than 200 pixels, make a label beyond the 200 x 400 size that counts
        // as long.
        for (int i = 0; i < 60; ++i)
            file += "A long line of the note that is wider than two hundred pixels\r\n";
        note::TForm1 w(notefile::parse(file));
        auto* field = w.findChild<QPlainTextEdit*>();
        QVERIFY(field);
        // The field replaces the label, which stays hidden but still holds the text and font the
        // field copies.
        QVERIFY(!field->isHidden() && w.msg->isHidden());
        QCOMPARE(field->geometry(), QRect(10, 15, 400, 200));
        QVERIFY(field->isReadOnly());
        QCOMPARE(field->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(field->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(field->toPlainText(), w.msg->text());
        QCOMPARE(field->font(), w.msg->font());
        QCOMPARE(w.size(), QSize(462, 225));
        // 462 - 32 = 430 is the close picture's left edge.
        QCOMPARE(w.Fclose->pos(), QPoint(430, 0));

        // Tall but narrow stays a label while it fits the screen.
        note::TForm1 narrow(notefile::parse(QByteArray("x\r\n").append(QByteArray("ab\r\n").repeated(24))));
        QVERIFY(!narrow.findChild<QPlainTextEdit*>());
        QVERIFY(narrow.msg->height() >= 400);
    }

    // A note taller or wider than the screen shows its text in the scrolled
    // field, and the whole window, close picture included, stays on the
    // screen wherever the pointer is.
    void noteLargerThanTheScreenStaysOnIt_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QPoint>("pointerFromBottomRight");
        // Offsets are measured from the primary screen's bottom right corner, where placement must
        // pull the window back onto the screen.
        QTest::newRow("60 short lines") << QByteArray("ab\r\n").repeated(61) << QPoint(2, 2);
        QTest::newRow("10,000 lines") << QByteArray("ab\r\n").repeated(10001) << QPoint(400, 300);
        QTest::newRow("one wide line") << QByteArray("wide line ").repeated(400) << QPoint(2, 2);
    }
    void noteLargerThanTheScreenStaysOnIt()
    {
        QFETCH(QByteArray, file);
        QFETCH(QPoint, pointerFromBottomRight);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The pointer is moved before the note is built and placed, because placeByPointer works
        // from its position.
        QCursor::setPos(screen.bottomRight() - pointerFromBottomRight);
        note::TForm1 w(notefile::parse(file));
        w.placeByPointer();
        auto* field = w.findChild<QPlainTextEdit*>();
        QVERIFY(field && w.msg->isHidden());
        QCOMPARE(field->toPlainText(), w.msg->text());
        QVERIFY2(screen.contains(w.geometry()),
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())));
        QCOMPARE(w.Fclose->geometry(), QRect(w.width() - 32, 0, 32, 32));
    }

    void backgroundItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QColor>("color");
        // Each popup menu item is looked up by its object name and must carry this caption and set
        // this background.
        QTest::newRow("N1") << "N1"
                            << "Красный" << QColor(0xFF, 0x00, 0x00);
        QTest::newRow("N2") << "N2"
                            << "Зеленый" << QColor(0xC0, 0xDC, 0xC0);
        QTest::newRow("N6") << "N6"
                            << "Синий" << QColor(0xA6, 0xCA, 0xF0);
        // The "yellow" item gives the note's own default background, not the yellow of the style
        // line.
        QTest::newRow("N3") << "N3"
                            << "Желтый" << QColor(0xFF, 0xFB, 0xF0);
        QTest::newRow("N4") << "N4"
                            << "Серый" << QColor(0x80, 0x80, 0x80);
        QTest::newRow("N5") << "N5"
                            << "Фиолетовый" << QColor(0x80, 0x00, 0x80);
    }
    void backgroundItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QColor, color);
        // Starting from a black background makes every item's change visible.
        note::TForm1 w(notefile::parse("#color=black\r\nHello"));
        auto* action = w.findChild<QAction*>(item);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        action->trigger();
        QCOMPARE(background(w), color);
    }

    void keepAboveAllIsCheckedOnce()
    {
        note::TForm1 w(notefile::parse("Hello"));
        w.move(100, 120);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.N8->text(), "Поверх всех окон");
        QVERIFY(!w.N8->isChecked());

        // In Qt, changing window flags hides the widget, so the test checks that the note is shown
        // again at the same place.
        w.N8->trigger();
        QVERIFY(w.N8->isChecked());
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w.isVisible());
        QCOMPARE(w.pos(), QPoint(100, 120));

        // A second trigger leaves the item checked and the note on top: the setting can be
        // switched on but not off.
        w.N8->trigger();
        QVERIFY(w.N8->isChecked());
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void closePictureClosesTheNote()
    {
        note::TForm1 w(notefile::parse("Hello"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy closed(&w, &note::TForm1::closed);
        // The click lands in the middle of the 32 x 32 picture; the note must emit closed exactly
        // once and hide.
        QTest::mouseClick(w.Fclose, Qt::LeftButton, {}, QPoint(16, 16));
        QCOMPARE(closed.count(), 1);
        QVERIFY(!w.isVisible());
    }

    void dragMovesTheWindow()
    {
        note::TForm1 w(notefile::parse("Hello"));
        w.move(200, 200);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(&w, QPoint(55, 25));
        QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(55, 25));
        // Pressing at (5, 5) and releasing at (55, 25) moves the window by (50, 20) from (200,
        // 200); QTRY_COMPARE waits because the window system applies the move later.
        QTRY_COMPARE(w.pos(), QPoint(250, 220));
    }

    void opensByThePointerInsideTheScreen()
    {
        note::TForm1 w(notefile::parse("Hello"));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCursor::setPos(screen.bottomRight() - QPoint(2, 2));
        w.placeByPointer();
        // Near the bottom right corner, x + width + 4 and y + height + 4 land one past the
        // screen's last pixel, as in the place() rows.
        QCOMPARE(w.pos(), screen.bottomRight() + QPoint(1, 1) - QPoint(w.width() + 4, w.height() + 4));
        QCursor::setPos(screen.topLeft() + QPoint(30, 40));
        w.placeByPointer();
        // Away from the edges the usual 4-pixel offset applies: a pointer at (30, 40) from the
        // corner gives (34, 44).
        QCOMPARE(w.pos(), screen.topLeft() + QPoint(34, 44));
    }
};

// QTEST_MAIN is used because the note window needs a full widget application.
QTEST_MAIN(TestNoteWindow)
#include "testnotewindow.moc"
