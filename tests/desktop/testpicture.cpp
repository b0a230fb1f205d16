// Pictures are read by the type their name gives, and by their content when
// the name tells none or a wrong one (a clock folder of PNGs named ".bmp").
#include "desktop/picture.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

class TestPicture : public QObject
{
    Q_OBJECT
private slots:
    void readsByNameThenByContent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("readable");
        QTest::newRow("png as .png") << "a.png" << QByteArray("PNG") << true;
        QTest::newRow("bmp as .BMP") << "a.BMP" << QByteArray("BMP") << true;
        QTest::newRow("png as .bmp") << "a.bmp" << QByteArray("PNG") << true;
        QTest::newRow("bmp without type") << "digit" << QByteArray("BMP") << true;
        QTest::newRow("not a picture") << "a.png" << QByteArray() << false;
    }
    void readsByNameThenByContent()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QImage source(7, 5, QImage::Format_RGB32);
        source.fill(QColor(10, 200, 30));
        if (format.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("no picture here");
        } else {
            QVERIFY(source.save(path, format.constData()));
        }
        const QImage read = readPicture(path);
        QCOMPARE(read.isNull(), !readable);
        if (readable) {
            QCOMPARE(read.size(), source.size());
            QCOMPARE(read.pixelColor(3, 2), QColor(10, 200, 30));
            QVERIFY(!pictureIcon(path).isNull());
        } else {
            QVERIFY(pictureFile(path).isNull());
            QVERIFY(pictureIcon(path).isNull());
        }
    }
};

QTEST_MAIN(TestPicture)
#include "testpicture.moc"
