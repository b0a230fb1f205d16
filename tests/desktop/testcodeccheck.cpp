// The start-up check of the Windows-1251 codec: silent when it is there,
// a message box and false when it is not (a made-up codec name plays that).
#include "desktop/codeccheck.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestCodecCheck : public QObject
{
    Q_OBJECT
private slots:
    void passesSilentlyWithTheCodec()
    {
        bool boxShown = false;
        QTimer::singleShot(0, this, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                boxShown = true;
                box->close();
            }
        });
        QVERIFY(checkCodecAtStart());
        QCoreApplication::processEvents();
        QVERIFY(!boxShown);
    }

    // The box is shown without an event loop of its own; closing it ends
    // the program's loop.
    void explainsAndFailsWithoutIt()
    {
        QVERIFY(!checkCodecAtStart("x-no-such-codec"));
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QVERIFY2(box->text().contains(QStringLiteral("нет кодировки Windows-1251")), qPrintable(box->text()));
        QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
        QCoreApplication::exec(); // returns once the box is closed
        QTRY_VERIFY(!box);
    }
};

QTEST_MAIN(TestCodecCheck)
#include "testcodeccheck.moc"
