// Errors escaping event handlers: caught by the application, logged and
// offered as a report through the confirmation box.
#include "app/dorvekapplication.h"
#include "common/appsession.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace {
// The error report installed on a program folder.
struct Session : AppSession
{
    explicit Session(const QString& dir)
        : AppSession(dir)
    {
        report = installErrorReport(ctx);
    }
    Registration report;
    QStringList log() const { return fileLines("saves/error.sav"); }
};

// Runs `answer` once the box is up (from inside its modal loop).
void whenBoxShows(TForm6& box, std::function<void()> answer)
{
    auto* poll = new QTimer(&box);
    QObject::connect(poll, &QTimer::timeout, &box, [poll, &box, answer] {
        if (!box.isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        answer();
    });
    poll->start(10);
}
} // namespace

class TestDorvekApplication : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void cleanup() { TForm6::clearNextAnswers(); }

    void escapedErrorIsLoggedAndAsked_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<bool>("standard");
        QTest::addColumn<QString>("message");
        QTest::newRow("queued slot") << "queued" << true << "Ошибка & #1 100%";
        QTest::newRow("button click") << "click" << true << "click failed";
        QTest::newRow("timer, not a std::exception") << "timer" << false << "Неизвестная ошибка";
    }
    void escapedErrorIsLoggedAndAsked()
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

        QString caption, text, tag;
        bool errorPicture = false, yesNo = false;
        whenBoxShows(*s.confirm, [&] {
            caption = s.confirm->windowTitle();
            text = s.confirm->Txt->text();
            tag = s.confirm->tag();
            errorPicture = s.confirm->Err->isVisibleTo(s.confirm) && !s.confirm->Qust->isVisibleTo(s.confirm)
                && !s.confirm->War->isVisibleTo(s.confirm);
            yesNo = s.confirm->Da->isVisible() && s.confirm->No->isVisible() && !s.confirm->OK->isVisible();
            s.confirm->NoClick();
        });

        QPushButton button;
        QTimer timer;
        if (via == "queued") {
            QMetaObject::invokeMethod(&button, fail, Qt::QueuedConnection);
        } else if (via == "click") {
            connect(&button, &QPushButton::clicked, &button, fail);
            button.show();
            QVERIFY(QTest::qWaitForWindowExposed(&button));
            QTest::mouseClick(&button, Qt::LeftButton);
        } else {
            timer.setSingleShot(true);
            connect(&timer, &QTimer::timeout, &button, fail);
            timer.start(0);
        }

        QTRY_COMPARE(tag, QStringLiteral("error"));
        QCOMPARE(caption, QStringLiteral("Обнаружена ошибка! Сообщить автору?"));
        QCOMPARE(text, message);
        QVERIFY(errorPicture);
        QVERIFY(yesNo);
        QCOMPARE(s.log(), (QStringList { message, "- - -   9:05:07 05.03.2005" }));
        QVERIFY(s.desktop.calls.isEmpty()); // "Нет" sends nothing
        QCOMPARE(s.confirm->windowTitle(), QStringLiteral("записная книжка"));
    }

    void yesMailsTheWholeLogAndTheProgramGoesOn()
    {
        QTemporaryDir dir;
        Session s(dir.path());
        QObject target;
        TForm6::setNextAnswer(TForm6::Answer::No);
        QMetaObject::invokeMethod(
            &target, [] { throw std::runtime_error("first"); }, Qt::QueuedConnection);
        QTRY_COMPARE(s.log().size(), 2);

        TForm6::setNextAnswer(TForm6::Answer::Yes);
        s.clock.advance(60);
        QMetaObject::invokeMethod(
            &target, [] { throw std::runtime_error("second"); }, Qt::QueuedConnection);
        QTRY_COMPARE(s.desktop.calls.size(), 1);
        const QString call = s.desktop.calls.first();
        QVERIFY2(call.startsWith("opened mailto:"), qPrintable(call));
        QVERIFY(call.contains("BODY=%0Dfirst%0D-%20-%20-%20%20%209%3A05%3A07%2005.03.2005"
                              "%0Dsecond%0D-%20-%20-%20%20%209%3A06%3A07%2005.03.2005"));
        QVERIFY(!QFile::exists(s.paths.file("saves/error.sav")));

        bool ran = false;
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
        QObject target;
        QMetaObject::invokeMethod(
            &target, [] { throw std::logic_error("while asking"); }, Qt::QueuedConnection);
        QTRY_COMPARE(s.confirm->waiting(), 1);
        QCOMPARE(s.confirm->tag(), QStringLiteral("quit"));
        s.confirm->NoClick();
        QVERIFY(!quit);
        QCOMPARE(s.confirm->tag(), QStringLiteral("error"));
        QCOMPARE(s.confirm->Txt->text(), QStringLiteral("while asking"));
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
    TestDorvekApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "testdorvekapplication.moc"
