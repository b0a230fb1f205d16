// The platform the programs start on, from the session's environment.
#include "desktop/platformchoice.h"

#include <QTest>

using PlatformChoice::Session;

class TestPlatformChoice : public QObject
{
    Q_OBJECT
private slots:
    // The columns are the user's platform setting, the Wayland display, the X display, the session
    // type and the expected platform. Null in the last column means Qt is left to choose.
    void platformFor_data()
    {
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("platform");
        // Null for an unset variable.
        const auto row = [](const char* name, const char* qpa, const char* wayland, const char* display,
                             const char* type, const char* platform) {
            QTest::newRow(name) << QByteArray(qpa) << QByteArray(wayland) << QByteArray(display) << QByteArray(type)
                                << QByteArray(platform);
        };
        // From the rows: a Wayland session that also has an X display gets xcb, one without an X
        // display gets wayland, and every other case gets null.
        row("X11 session: Qt's default", nullptr, nullptr, ":0", "x11", nullptr);
        row("Wayland with XWayland", nullptr, "wayland-0", ":0", "wayland", "xcb");
        row("Wayland, no session type", nullptr, "wayland-1", ":1", nullptr, "xcb");
        row("Wayland without XWayland", nullptr, "wayland-0", nullptr, "wayland", "wayland");
        row("session type only, XWayland", nullptr, nullptr, ":0", "wayland", "xcb");
        // Any platform the user set, whatever it names, makes the choice null.
        row("the user's wayland wins", "wayland", "wayland-0", ":0", "wayland", nullptr);
        row("the user's xcb wins", "xcb", "wayland-0", nullptr, "wayland", nullptr);
        row("no display at all", nullptr, nullptr, nullptr, "tty", nullptr);
    }
    void platformFor()
    {
        QFETCH(QByteArray, qpa);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, platform);
        // Session takes its values in the same order as the columns: qpa, wayland, display, type.
        QCOMPARE(PlatformChoice::platformFor(Session { qpa, wayland, display, type }), platform);
    }

    // The choice reaches Qt through the environment and leaves it again, so
    // that programs started later choose for themselves; the user's own
    // setting stays.
    void startLeavesTheEnvironment()
    {
        // A Wayland display with an X display and no user setting, so xcb is the expected choice.
        qunsetenv("QT_QPA_PLATFORM");
        qputenv("WAYLAND_DISPLAY", "wayland-9");
        qputenv("DISPLAY", ":9");
        {
            PlatformChoice::Start start;
            QCOMPARE(start.platform(), QByteArray("xcb"));
            QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb"));
            // release() removes the variable while start is still alive, before its scope ends.
            start.release();
            QVERIFY(!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
        }
        // With the user's own setting present, Start chooses nothing, and leaving its scope does
        // not remove the user's value.
        qputenv("QT_QPA_PLATFORM", "wayland");
        {
            PlatformChoice::Start start;
            QVERIFY(start.platform().isEmpty());
        }
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("wayland"));
        // The display variables set by this test are removed; none of the three is put back to an
        // earlier value.
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("DISPLAY");
    }
};

QTEST_GUILESS_MAIN(TestPlatformChoice)
#include "testplatformchoice.moc"
