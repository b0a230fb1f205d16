// The general page without its window: what a stored file ticks, what
// "Применить" stores and switches, the date tip of the tray icon.
#include "core/settingsstore.h"
#include "core/textfile.h"
#include "settings/generalsettings.h"
#include "support/fakedesktop.h"

#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(GeneralState)

namespace {

GeneralState state(bool show, bool exit, bool buffer, bool toTray, int icon)
{
    GeneralState s;
    s.showAtStart = show;
    s.confirmExit = exit;
    s.watchClipboard = buffer;
    s.closeToTray = toTray;
    s.trayIcon = icon;
    return s;
}

} // namespace

class TestGeneralSettings : public QObject
{
    Q_OBJECT
private slots:
    void storedKeysTickTheBoxes_data()
    {
        QTest::addColumn<QStringList>("ini");
        QTest::addColumn<GeneralState>("expected");
        const QString mb(1 << 20, QLatin1Char('7'));
        QTest::newRow("fresh file") << QStringList() << state(true, false, false, true, 7);
        QTest::newRow("every key set") << QStringList { "F.Start=1", "F.Exit=1", "buffer=true", "F.Close[X]=0",
            "F.Icon=3" } << state(true, true, true, false, 3);
        QTest::newRow("every key off") << QStringList { "F.Start=0", "F.Exit=0", "buffer=false", "F.Close[X]=1",
            "F.Icon=0" } << state(false, false, false, true, 0);
        QTest::newRow("icon 6, the day") << QStringList { "F.Icon=6" } << state(true, false, false, true, 6);
        QTest::newRow("icon above the slider") << QStringList { "F.Icon=99" } << state(true, false, false, true, 7);
        QTest::newRow("icon below the slider") << QStringList { "F.Icon=-4" } << state(true, false, false, true, 0);
        // The start shows the window unless "F.Start" is "0"; the box says so.
        QTest::newRow("text values") << QStringList { "F.Start=да", "F.Exit=yes", "buffer=1", "F.Close[X]=abc",
            "F.Icon=abc" } << state(true, false, false, true, 0);
        QTest::newRow("empty values") << QStringList { "F.Start=", "F.Exit=", "buffer=", "F.Close[X]=", "F.Icon=" }
                                      << state(true, false, false, true, 7);
        QTest::newRow("1 MB values") << QStringList { "F.Start=" + mb, "F.Close[X]=" + mb, "F.Icon=" + mb }
                                     << state(true, false, false, true, 0);
    }
    void storedKeysTickTheBoxes()
    {
        QFETCH(QStringList, ini);
        QFETCH(GeneralState, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("dorvek.ini");
        QVERIFY(writeTextLines(path, ini));
        SettingsStore s(path);
        s.load();
        QCOMPARE(readGeneralState(s), expected);
    }

    // "Применить" stores the page's keys and saves once; a stored page reads
    // back as it was.
    void applyStoresAndReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("dorvek.ini");
        SettingsStore s(path);
        s.load();
        FakeDesktop desktop;
        GeneralState g = state(true, true, true, false, 6);
        g.autostart = true;
        QVERIFY(applyGeneralState(s, desktop, "/opt/dorvek/dorvek", &g).isEmpty());
        QVERIFY(g.autostart);
        QCOMPARE(desktop.autostartProgram, QStringLiteral("/opt/dorvek/dorvek"));
        SettingsStore back(path);
        back.load();
        QCOMPARE(back.Ini_Read("F.Start"), QStringLiteral("1"));
        QCOMPARE(back.Ini_Read("F.Exit"), QStringLiteral("1"));
        QCOMPARE(back.Ini_Read("buffer"), QStringLiteral("true"));
        QCOMPARE(back.Ini_Read("F.Close[X]"), QStringLiteral("0"));
        QCOMPARE(back.Ini_Read("F.Icon"), QStringLiteral("6"));
        QCOMPARE(back.Ini_Read("Time.Start"), QStringLiteral("0")); // the clock's box, never ticked
        GeneralState read = readGeneralState(back);
        read.autostart = true;
        QCOMPARE(read, g);

        g.autostart = false;
        g.watchClipboard = false;
        s.Ini_Write("Time.Start", "1"); // the clock's box ticked meanwhile
        QVERIFY(applyGeneralState(s, desktop, "/opt/dorvek/dorvek", &g).isEmpty());
        QVERIFY(desktop.autostartProgram.isEmpty());
        back.load();
        QCOMPARE(back.Ini_Read("buffer"), QStringLiteral("false"));
        QCOMPARE(back.Ini_Read("Time.Start"), QStringLiteral("1"));
    }

    // Ticking only the start at log-in on a fresh file and "Применить"
    // keeps the window shown at the next start.
    void applyOnFreshFileKeepsTheWindowShown()
    {
        QTemporaryDir dir;
        SettingsStore s(dir.filePath("dorvek.ini"));
        s.load();
        FakeDesktop desktop;
        GeneralState g = readGeneralState(s);
        g.autostart = true;
        QVERIFY(applyGeneralState(s, desktop, "/opt/dorvek/dorvek", &g).isEmpty());
        QVERIFY(s.Ini_Read("F.Start") != QStringLiteral("0"));
    }

    // A start at log-in that cannot be written leaves the mark clear and
    // says so; the other keys are stored all the same.
    void refusedAutostartClearsTheMark()
    {
        QTemporaryDir dir;
        SettingsStore s(dir.filePath("dorvek.ini"));
        FakeDesktop desktop;
        desktop.autostartWritable = false;
        GeneralState g = state(true, false, false, true, 7);
        g.autostart = true;
        const QString message = applyGeneralState(s, desktop, "/opt/dorvek/dorvek", &g);
        QVERIFY(message.contains(QStringLiteral("Отказано в доступе")));
        QVERIFY(!g.autostart);
        QCOMPARE(s.Ini_Read("F.Start"), QStringLiteral("1"));
    }

    void dateTip_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("tip");
        QTest::newRow("7 January 2031") << QDate(2031, 1, 7) << QStringLiteral("07 января 2031 г. - вторник");
        QTest::newRow("5 March 2025") << QDate(2025, 3, 5) << QStringLiteral("05 марта 2025 г. - среда");
        QTest::newRow("31 December, Sunday")
            << QDate(2028, 12, 31) << QStringLiteral("31 декабря 2028 г. - воскресенье");
        QTest::newRow("1 May, Monday") << QDate(2023, 5, 1) << QStringLiteral("01 мая 2023 г. - понедельник");
        QTest::newRow("29 February") << QDate(2024, 2, 29) << QStringLiteral("29 февраля 2024 г. - четверг");
    }
    void dateTip()
    {
        QFETCH(QDate, date);
        QFETCH(QString, tip);
        QCOMPARE(trayDateTip(date), tip);
        // The tip field of the notification-area record holds 63 bytes and a zero.
        QVERIFY(text1251::encode(tip).size() < 64);
    }
};

QTEST_GUILESS_MAIN(TestGeneralSettings)
#include "testgeneralsettings.moc"
