// Pictures are read by the type their name gives, and by their content when
// the name tells none or a wrong one (a clock folder of PNGs named ".bmp").
// A drawn picture passes through bytes and comes back pixel for pixel.
#include "desktop/picture.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

class TestPicture : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the file name, the format the bytes are really saved in (empty for no
    // picture) and whether reading must succeed. "a.BMP" tests the case of the suffix, "a.bmp"
    // holds PNG bytes, and "digit" has no suffix at all.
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
        // The picture is 7 by 5 in one colour. Checking both the size and an inner pixel shows the
        // pixels were decoded, not just a header.
        QImage source(7, 5, QImage::Format_RGB32);
        source.fill(QColor(10, 200, 30));
        if (format.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("no picture here");
        } else {
            // The format is passed explicitly, so the bytes follow the row and not the file's
            // suffix.
            QVERIFY(source.save(path, format.constData()));
        }
        const QImage read = readPicture(path);
        QCOMPARE(read.isNull(), !readable);
        if (readable) {
            QCOMPARE(read.size(), source.size());
            QCOMPARE(read.pixelColor(3, 2), QColor(10, 200, 30));
            QVERIFY(!pictureIcon(path).isNull());
        } else {
            // For a file that is not a picture, the file form and the icon must be null as well as
            // the image.
            QVERIFY(pictureFile(path).isNull());
            QVERIFY(pictureIcon(path).isNull());
        }
    }

    void bytesRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        // A transparent background with one opaque pixel, so the round trip must keep both alpha
        // and colour.
        QImage drawn(32, 32, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        drawn.setPixelColor(3, 2, QColor(200, 10, 30));
        // Both the program's raw form and a PNG of the same picture are made, and pictureFromBytes
        // must accept either.
        const QByteArray raw = pictureBytes(drawn);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        drawn.save(&buffer, "PNG");
        QTest::newRow("raw") << raw << true;
        QTest::newRow("png") << png << true;
        // A raw form one byte short, or only its first 16 bytes, must be refused rather than read
        // as a partial picture.
        QTest::newRow("raw cut short") << raw.left(raw.size() - 1) << false;
        QTest::newRow("raw header only") << raw.left(16) << false;
        // Keeps the first eight bytes and replaces what follows with eight other bytes. As the row
        // name says, the reader must refuse the size this gives.
        QByteArray huge = raw.left(8) + QByteArray("\xff\xff\xff\x7f\x01\x00\x00\x00", 8);
        QTest::newRow("raw absurd size") << huge << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("junk") << QByteArray("not a picture") << false;
    }
    void bytesRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        const QImage back = pictureFromBytes(bytes);
        QCOMPARE(back.isNull(), !readable);
        if (readable) {
            QCOMPARE(back.size(), QSize(32, 32));
            QCOMPARE(back.pixelColor(3, 2), QColor(200, 10, 30));
            // A corner pixel with alpha 0 shows that transparency survived.
            QCOMPARE(back.pixelColor(0, 0).alpha(), 0);
        }
    }
};

QTEST_MAIN(TestPicture)
#include "testpicture.moc"
