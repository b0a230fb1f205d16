// Stored colours: byte order and the desktop palette behind negative values.
#include "app/colors.h"

#include <QTest>

class TestColors : public QObject
{
    Q_OBJECT
private slots:
    void plainValuesHaveRedInTheLowByte()
    {
        // The low byte holds red: 0x0000FF gives (255, 0, 0). Going back, (0x12, 0x34, 0x56) puts
        // blue 0x56 in the high byte and red 0x12 in the low byte, giving 0x563412.
        QCOMPARE(toQColor(StoredColor { 0x0000FF }), QColor(255, 0, 0));
        QCOMPARE(toQColor(StoredColor { 0xFF0000 }), QColor(0, 0, 255));
        QCOMPARE(fromQColor(QColor(0x12, 0x34, 0x56)).value, 0x563412);
    }
    void negativeValuesFollowThePalette()
    {
        QPalette p;
        p.setColor(QPalette::Button, QColor(1, 2, 3));
        p.setColor(QPalette::Highlight, QColor(4, 5, 6));
        // The colour is looked up in the palette passed at the call, so changing Button afterwards
        // changes the next result; no colour is cached.
        QCOMPARE(toQColor(StoredColor { int32_t(0xFF00000F) }, p), QColor(1, 2, 3)); // button face
        QCOMPARE(toQColor(StoredColor { int32_t(0xFF00000D) }, p), QColor(4, 5, 6)); // highlight
        p.setColor(QPalette::Button, QColor(7, 8, 9));
        QCOMPARE(toQColor(StoredColor { int32_t(0xFF00000F) }, p), QColor(7, 8, 9)); // resolved at use
    }
};

QTEST_MAIN(TestColors)
#include "testcolors.moc"
