// The start-up check of the Windows-1251 codec: silent when it is there,
// a message box and false when it is not (a made-up codec name plays that).
#include "desktop/codeccheck.h"

#include <QApplication>
#include <QMessageBox>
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

    void explainsAndFailsWithoutIt()
    {
        QString shown;
        QTimer::singleShot(0, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->close();
            }
        });
        QVERIFY(!checkCodecAtStart("x-no-such-codec"));
        QVERIFY2(shown.contains(QStringLiteral("нет кодировки Windows-1251")), qPrintable(shown));
    }
};

QTEST_MAIN(TestCodecCheck)
#include "testcodeccheck.moc"
