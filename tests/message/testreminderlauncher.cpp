// "Создать листочек" on the organizer's side: the exchange file and the start
// of the note program.
#include "core/programpaths.h"
#include "core/textfile.h"
#include "shared/reminderlauncher.h"
#include "support/fakedesktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestReminderLauncher : public QObject
{
    Q_OBJECT
private slots:
    void writesTheFileAndStartsTheNote()
    {
        QTemporaryDir dir;
        const ProgramPaths paths(dir.path());
        FakeDesktop desktop;
        const QString file = dir.filePath("saves/message.msg");

        // "saves" is created when missing.
        QVERIFY(startReminderNote(paths, desktop, { "#color=yellow #fsize=20", "Купить хлеб", "" }));
        QByteArray bytes;
        QVERIFY(readFileBytes(file, &bytes));
        QCOMPARE(bytes, QByteArray("#color=yellow #fsize=20\r\n\xCA\xF3\xEF\xE8\xF2\xFC \xF5\xEB\xE5\xE1\r\n\r\n"));
        QCOMPARE(desktop.calls, QStringList { "started " + dir.path() + "/message" });

        // The next note replaces the whole file.
        QVERIFY(startReminderNote(paths, desktop, { "12:00 05.03.2005 обед" }));
        QVERIFY(readFileBytes(file, &bytes));
        QCOMPARE(bytes, text1251::encode("12:00 05.03.2005 обед\r\n"));
        QCOMPARE(desktop.calls.size(), 2);
    }

    // A program folder the user cannot write: the note's file goes to the
    // data folder (made when missing), where the note program looks too.
    void fileInTheDataFolderProgramFromTheProgramFolder()
    {
        QTemporaryDir dir;
        const ProgramPaths paths(dir.filePath("opt"), dir.filePath("home/dorvek"));
        FakeDesktop desktop;
        QVERIFY(startReminderNote(paths, desktop, { "обед" }));
        QByteArray bytes;
        QVERIFY(readFileBytes(dir.filePath("home/dorvek/saves/message.msg"), &bytes));
        QCOMPARE(bytes, text1251::encode("обед\r\n"));
        QVERIFY(!QFile::exists(dir.filePath("opt/saves")));
        QCOMPARE(desktop.calls, QStringList { "started " + dir.filePath("opt/message") });
    }

    void emptyTextDoesNothing_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("starts");
        QTest::newRow("no lines") << QStringList {} << false;
        QTest::newRow("one empty line") << QStringList { "" } << false;
        QTest::newRow("two empty lines are a line end") << QStringList { "", "" } << true;
    }
    void emptyTextDoesNothing()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, starts);
        QTemporaryDir dir;
        const ProgramPaths paths(dir.path());
        FakeDesktop desktop;
        QCOMPARE(startReminderNote(paths, desktop, lines), starts);
        QCOMPARE(desktop.calls.size(), starts ? 1 : 0);
        QCOMPARE(QFile::exists(dir.filePath("saves/message.msg")), starts);
    }

    void startsEvenWhenTheFileCannotBeWritten()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath("saves")); // a file where the folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const ProgramPaths paths(dir.path());
        FakeDesktop desktop;
        QVERIFY(startReminderNote(paths, desktop, { "note" }));
        QCOMPARE(desktop.calls, QStringList { "started " + dir.path() + "/message" });

        // A program that cannot be started is only reported to the caller.
        desktop.startSucceeds = false;
        QVERIFY(!startReminderNote(paths, desktop, { "note" }));
    }
};

QTEST_GUILESS_MAIN(TestReminderLauncher)
#include "testreminderlauncher.moc"
