// Errors of the organizer's own code: caught where it is called (a tick
// step, a menu command, a step of the confirmation box), logged and offered
// as a report; one that escapes through Qt ends the program with its message
// on stderr and in the log.
#include "app/commandtable.h"
#include "app/dorvekapplication.h"
#include "app/errorguard.h"
#include "app/maintick.h"
#include "common/appsession.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

namespace {
// The error report installed on a program folder.
struct Session : AppSession
{
    // The Registration from installErrorReport is kept as a member, so the error report stays
    // installed for as long as the session lives.
    explicit Session(const QString& dir)
        : AppSession(dir)
    {
        report = installErrorReport(ctx);
    }
    Registration report;
    // Each log line read back from the session's saves folder is one string of the list.
    QStringList log() const { return fileLines("saves/error.sav"); }
};

// When this variable is set, main runs the short program that lets an error escape instead of
// running the tests.
const char* const kEscapeDir = "DORVEK_TEST_ESCAPE_DIR";
} // namespace

class TestDorvekApplication : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void cleanup() { TForm6::clearNextAnswers(); }

    void caughtErrorIsLoggedAndAsked_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<bool>("standard");
        QTest::addColumn<QString>("message");
        // The message carries &, # and %, so it must reach the label and the log without being
        // changed.
        QTest::newRow("tick step") << "tick" << true << "Ошибка & #1 100%";
        QTest::newRow("menu command") << "command" << true << "command failed";
        // A thrown int is not a std::exception, so it has no message of its own and the fixed text
        // is shown instead.
        QTest::newRow("box step, not a std::exception") << "box" << false << "Неизвестная ошибка";
    }
    void caughtErrorIsLoggedAndAsked()
    {
        QFETCH(QString, via);
        QFETCH(bool, standard);
        QFETCH(QString, message);
        QTemporaryDir dir;
        Session s(dir.path());
        auto fail = [&] {
            if (standard)
                throw std::runtime_error(message.toStdString());
            throw 42;
        };

        bool after = false;
        CommandTable commands;
        Registrations regs;
        if (via == "tick") {
            s.tick.start();
            // The steps run in order of their numbers, 30 before 50. The throw at 30 abandons the
            // rest of the tick, so the step at 50 never runs.
            regs << s.tick.add(MainTick::At::EveryTick, 30, fail);
            regs << s.tick.add(MainTick::At::EveryTick, 50, [&] { after = true; });
            s.tick.tick();
        } else if (via == "command") {
            regs << commands.bind("Exit", fail);
            QVERIFY(commands.run("Exit"));
        } else {
            regs << s.confirm->actions().add("delZam", fail);
            s.confirm->askQuestion("Удалить заметку?", "delZam");
            s.confirm->DaClick();
            QVERIFY(!s.confirm->isShowing()); // closed as usual
        }
        QVERIFY(!after); // the rest of that call is abandoned
        // The error question comes up later through the event loop, so the check polls. In the box
        // case the confirmation box is first seen closed.
        QTRY_VERIFY(s.confirm->isShowing());
        QCOMPARE(s.confirm->tag(), QStringLiteral("error"));
        QCOMPARE(s.confirm->windowTitle(), QStringLiteral("Обнаружена ошибка! Сообщить автору?"));
        QCOMPARE(s.confirm->Txt->text(), message);
        QVERIFY(!s.confirm->Err->isHidden() && s.confirm->Qust->isHidden() && s.confirm->War->isHidden());
        QVERIFY(!s.confirm->Da->isHidden() && !s.confirm->No->isHidden() && s.confirm->OK->isHidden());
        // An entry is two lines: the message, then a line with the time of the session's clock.
        QCOMPARE(s.log(), (QStringList { message, "- - -   9:05:07 05.03.2005" }));
        // "Нет" only closes the question, and the box is back to its plain title.
        s.confirm->NoClick();
        QVERIFY(s.desktop.calls.isEmpty()); // "Нет" sends nothing
        QCOMPARE(s.confirm->windowTitle(), QStringLiteral("записная книжка"));
    }

    // An error that unwinds through Qt's frames ends the program: its
    // message reaches stderr and the error log first.
    void escapedErrorEndsTheProgram()
    {
        QTemporaryDir dir;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kEscapeDir), dir.path());
        child.setProcessEnvironment(env);
        // The test binary starts itself again as the child. The environment variable sends that
        // child into the escaping branch of main.
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(20000));
        // The child may either crash or exit with a nonzero code; both count as the program
        // ending.
        QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
        QVERIFY2(child.readAllStandardError().contains("escaped through Qt"), "no message on stderr");
        QStringList log;
        QVERIFY(readTextLines(QDir(dir.path()).filePath("saves/error.sav"), &log));
        QCOMPARE(log.value(0), QStringLiteral("escaped through Qt"));
    }

    void yesMailsTheWholeLogAndTheProgramGoesOn()
    {
        QTemporaryDir dir;
        Session s(dir.path());
        QObject target;
        TForm6::setNextAnswer(TForm6::Answer::No);
        ErrorGuard::run([] { throw std::runtime_error("first"); });
        // The first error, answered No, leaves two lines in the log.
        QTRY_COMPARE(s.log().size(), 2);

        TForm6::setNextAnswer(TForm6::Answer::Yes);
        // Advancing the clock 60 seconds moves the second entry from 9:05:07 to 9:06:07.
        s.clock.advance(60);
        ErrorGuard::run([] { throw std::runtime_error("second"); });
        QTRY_COMPARE(s.desktop.calls.size(), 1);
        const QString call = s.desktop.calls.first();
        QVERIFY2(call.startsWith("opened mailto:"), qPrintable(call));
        // The mail body holds both entries, each line with %0D in front of it; a Yes answer
        // therefore sends the entries kept from earlier No answers as well.
        QVERIFY(call.contains("BODY=%0Dfirst%0D-%20-%20-%20%20%209%3A05%3A07%2005.03.2005"
                              "%0Dsecond%0D-%20-%20-%20%20%209%3A06%3A07%2005.03.2005"));
        // Once the report has been sent, the log file is removed.
        QVERIFY(!QFile::exists(s.paths.file("saves/error.sav")));

        bool ran = false;
        // A queued call still runs after the error, which shows the event loop keeps working.
        QMetaObject::invokeMethod(
            &target, [&] { ran = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(ran);
    }

    // The error question waits behind the question that is up: "Да" there
    // still answers what the user read.
    void errorWhileABoxIsOpenWaitsForIt()
    {
        QTemporaryDir dir;
        Session s(dir.path());
        bool quit = false;
        const Registration quitTag = s.confirm->actions().add("quit", [&] { quit = true; });
        s.confirm->askQuestion("Выйти из программы?", "quit");
        ErrorGuard::run([] { throw std::logic_error("while asking"); });
        // The error question waits behind the "quit" question that is up; it does not replace it.
        QTRY_COMPARE(s.confirm->waiting(), 1);
        QCOMPARE(s.confirm->tag(), QStringLiteral("quit"));
        // No answers the "quit" question, so quit does not run, and the error question comes up
        // next.
        s.confirm->NoClick();
        QVERIFY(!quit);
        QCOMPARE(s.confirm->tag(), QStringLiteral("error"));
        QCOMPARE(s.confirm->Txt->text(), QStringLiteral("while asking"));
        // Da here answers the error question, so it sends the report and leaves quit untouched.
        s.confirm->DaClick();
        QVERIFY(!quit);
        QCOMPARE(s.desktop.calls.size(), 1); // "Да" ran the report
        QVERIFY(s.desktop.calls.first().contains("BODY=%0Dwhile%20asking"));
        QVERIFY(!s.confirm->isShowing());
    }
};

int main(int argc, char** argv)
{
    DorvekApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kEscapeDir)) {
        // The program of escapedErrorEndsTheProgram.
        Session s(qEnvironmentVariable(kEscapeDir));
        QObject target;
        // The exception is thrown from a call queued on the event loop, so it unwinds through Qt's
        // dispatch and not through any guarded call.
        QMetaObject::invokeMethod(
            &target, [] { throw std::runtime_error("escaped through Qt"); }, Qt::QueuedConnection);
        return QCoreApplication::exec();
    }
    TestDorvekApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "testdorvekapplication.moc"
