// Sounds come from a module the program carries and loads on the first
// sound: before it, Qt Multimedia is not in the process at all.
#include "desktop/linuxdesktop.h"

#include <QFile>
#include <QTest>

namespace {

bool multimediaLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains("libQt6Multimedia");
}

} // namespace

class TestSoundModule : public QObject
{
    Q_OBJECT
private slots:
    void loadedOnFirstSound()
    {
        QVERIFY(!multimediaLoaded());
        LinuxDesktop desktop;
        // A file that is not there plays nothing and loads nothing.
        QVERIFY(!desktop.playSound(QStringLiteral("/nonexistent/ring.wav"), false));
        desktop.stopSounds();
        QVERIFY(!multimediaLoaded());

        QVERIFY(desktop.playSound(QStringLiteral(DORVEK_RING_WAV), true));
        QVERIFY(multimediaLoaded());
        QVERIFY(desktop.playSound(QStringLiteral(DORVEK_RING_WAV), false));
        desktop.stopSounds();
        QTest::qWait(50); // the stopped sounds go away through the event loop
    }
};

QTEST_MAIN(TestSoundModule)
#include "testsoundmodule.moc"
