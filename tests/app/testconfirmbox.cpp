// The confirmation box: modes, tag dispatch and the reset to its plain state.
#include "app/confirmbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestConfirmBox : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TForm6::clearNextAnswers(); }

    void yesRunsOnlyTheTagsAction()
    {
        TForm6 box;
        QStringList ran;
        box.actions().registerYes("quit", [&] { ran << "quit"; });
        box.actions().registerYes("Quit2", [&] { ran << "Quit2"; });
        TForm6::setNextAnswer(TForm6::Answer::Yes);
        box.askQuestion("Выйти из программы?", "quit");
        QCOMPARE(ran, QStringList { "quit" });
        QCOMPARE(box.tag(), QStringLiteral("quit")); // the tag stays until replaced
    }

    void tagWithoutActionKeepsTheBox()
    {
        TForm6 box;
        bool ran = false;
        box.actions().registerYes("quit", [&] { ran = true; });
        bool stillOpen = false;
        QTimer::singleShot(0, &box, [&] {
            QTest::mouseClick(box.Da, Qt::LeftButton); // "QUIT" is not "quit"
            stillOpen = box.isVisible();
            QTest::mouseClick(box.No, Qt::LeftButton);
        });
        box.askQuestion("Выйти из программы?", "QUIT");
        QVERIFY(stillOpen);
        QVERIFY(!ran);
    }

    void noRunsRefusalStepAndResets()
    {
        TForm6 box;
        bool notModified = false;
        box.actions().registerNo("block", [&] { notModified = true; });
        TForm6::setNextAnswer(TForm6::Answer::No);
        box.askText("Блокнот - Создать страницу", "blockNew", "Создать", "Отмена");
        QVERIFY(!notModified); // only "block" has that step
        QCOMPARE(box.windowTitle(), QStringLiteral("записная книжка"));
        QCOMPARE(box.Da->text(), QStringLiteral("Да"));
        QCOMPARE(box.No->text(), QStringLiteral("Нет"));
        QVERIFY(box.Edit1->isHidden());
        QVERIFY(!box.Txt->isHidden());

        TForm6::setNextAnswer(TForm6::Answer::No);
        box.askQuestion("Текст в блокноте был изменен.\n\rСохранить изменения?", "block");
        QVERIFY(notModified);
    }

    void textEntryAnswerReachesTheAction()
    {
        TForm6 box;
        QString got;
        box.actions().registerYes("blockNew", [&] { got = box.enteredText(); });
        TForm6::setNextAnswer(TForm6::Answer::Yes, "Покупки");
        box.askText("Блокнот - Создать страницу", "blockNew", "Создать", "Отмена");
        QCOMPARE(got, QStringLiteral("Покупки"));
        QVERIFY(box.Edit1->isHidden()); // reset after the action
    }

    void keepOpenActionDoesNotReset()
    {
        TForm6 box;
        int yes = 0;
        bool stopped = false;
        box.actions().registerYes(
            "comp_off", [&] { ++yes; }, ConfirmActions::AfterYes::KeepOpen);
        box.actions().registerNo("comp_off", [&] { stopped = true; });
        box.Da->setText("Да (14)");
        TForm6::setNextAnswer(TForm6::Answer::Yes);
        box.askQuestion("Выключить компьютер?", "comp_off");
        QCOMPARE(yes, 1);
        QCOMPARE(box.Da->text(), QStringLiteral("Да (14)"));
        QVERIFY(!stopped);
    }

    void messageModeNeverRunsAnAction()
    {
        TForm6 box;
        bool ran = false;
        box.actions().registerYes("quit", [&] { ran = true; });
        TForm6::setNextAnswer(TForm6::Answer::No);
        box.askQuestion("?", "quit"); // leaves "quit" in Q
        TForm6::setNextAnswer(TForm6::Answer::Yes);
        box.showMessage("Не найдено устройство для печати!");
        QVERIFY(!ran);
        QVERIFY(box.Da->isHidden());
        QVERIFY(!box.OK->isHidden());
        QVERIFY(!box.Err->isHidden());
        QVERIFY(box.Qust->isHidden());
    }

    void realClicksOnAShownBox()
    {
        TForm6 box;
        bool ran = false;
        box.actions().registerYes("delZam", [&] { ran = true; });
        QTimer::singleShot(0, &box, [&] {
            QVERIFY(box.isShowing());
            QTest::mouseClick(box.Da, Qt::LeftButton);
        });
        box.askQuestion("Удалить заметку?", "delZam");
        QVERIFY(ran);
        QVERIFY(!box.isVisible());
        QVERIFY(!box.isShowing());
    }
};

QTEST_MAIN(TestConfirmBox)
#include "testconfirmbox.moc"
