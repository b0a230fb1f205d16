// The opener of links and files: started without waiting, watched to its
// end; a start that fails or an end with failure is told with the reason.
#include "desktop/shellopener.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An executable shell script at path.
void writeScript(const QString& path, const QByteArray& body)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body + "\n");
    f.close();
    // The permissions are set to exactly owner read, write and execute, replacing whatever the
    // file had.
    QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

} // namespace

class TestShellOpener : public QObject
{
    Q_OBJECT
private slots:
    // The argument reaches the opener whole; a success tells nothing.
    void aSuccessIsSilent()
    {
        QTemporaryDir dir;
        const QString got = dir.filePath("got");
        // The fake opener writes its first argument, without a newline, into "got", so the file
        // must equal the argument exactly. QFile::encodeName turns the path into local 8-bit bytes
        // for the script.
        writeScript(dir.filePath("xdg-open"), "printf '%s' \"$1\" > \"" + QFile::encodeName(got) + "\"");
        ShellOpener opener(dir.filePath("xdg-open"));
        QSignalSpy failed(&opener, &ShellOpener::failed);
        // Spaces and Cyrillic show that the argument arrives as one argument, correctly encoded.
        const QString argument = QStringLiteral("/tmp/Мои файлы/экспорт 1.html");
        QVERIFY(opener.open(QStringLiteral("экспорт"), argument));
        // 1 right after open shows that open returned while the script was still going.
        // QTRY_COMPARE then polls until the count drops to 0.
        QCOMPARE(opener.running(), 1); // not waited for
        QTRY_COMPARE(opener.running(), 0);
        QCOMPARE(failed.count(), 0);
        QFile f(got);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), argument);
    }

    void failuresAreTold_data()
    {
        // An empty script means the program name points at nothing. "-" marks a script whose
        // execute bit is then taken away.
        QTest::addColumn<QByteArray>("script"); // empty: no such program
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("reason");
        // Exit code 4 and exit code 3 each have their own reason, and any other code gets a
        // general one. The code-3 row exits only after a short sleep.
        QTest::newRow("the action failed")
            << QByteArray("exit 4") << true << "Программа, которая его открывает, сообщила об ошибке (xdg-open, код 4)";
        QTest::newRow("no program for it") << QByteArray("sleep 0.2; exit 3") << true
                                           << "Не найдена программа, которая его открывает (xdg-open, код 3)";
        QTest::newRow("another code") << QByteArray("exit 1") << true
                                      << "Программа xdg-open завершилась с ошибкой (xdg-open, код 1)";
        // A script that kills itself is reported by its signal number, not by an exit code.
        QTest::newRow("killed") << QByteArray("kill -9 $$") << true << "Программа xdg-open прервана (сигнал 9)";
        // In rows whose program cannot start, open returns false and failed has already been
        // emitted once when open returns.
        QTest::newRow("not executable") << QByteArray("-") << false << "Не удалось запустить";
        QTest::newRow("missing") << QByteArray() << false
                                 << "Не найдена программа dorvek-no-opener, которая открывает ссылки и файлы";
    }
    void failuresAreTold()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, starts);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString program = QStringLiteral("dorvek-no-opener");
        if (!script.isEmpty()) {
            program = dir.filePath("xdg-open");
            writeScript(program, script);
            // The body "-" is never run: without the execute bit, starting the script fails.
            if (script == "-")
                QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
        ShellOpener opener(program);
        QSignalSpy failed(&opener, &ShellOpener::failed);
        // The same URL is passed as both parameters, so the signal's first value must be that URL.
        QCOMPARE(opener.open(QStringLiteral("https://a.ru/x"), QStringLiteral("https://a.ru/x")), starts);
        if (starts) {
            // For a program that started, nothing is reported yet; the report comes when it ends,
            // waited for up to 5 seconds.
            QCOMPARE(failed.count(), 0); // told when it ends
            QVERIFY(failed.wait(5000));
        }
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("https://a.ru/x"));
        const QString told = failed.at(0).at(1).toString();
        // Only the start of the reason is compared, because the message may go on after it. On
        // failure the whole text is printed.
        QVERIFY2(told.startsWith(reason), qPrintable(told));
        QCOMPARE(opener.running(), 0);
    }
};

QTEST_GUILESS_MAIN(TestShellOpener)
#include "testshellopener.moc"
