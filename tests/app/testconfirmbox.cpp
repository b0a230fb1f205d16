// The confirmation box: modes, tag dispatch and the reset to its plain state.
#include "app/confirmbox.h"

#include <QApplication>
#include <QFrame>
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
        const Registration quit = box.actions().add("quit", [&] { ran << "quit"; });
        const Registration quit2 = box.actions().add("Quit2", [&] { ran << "Quit2"; });
        TForm6::setNextAnswer(TForm6::Answer::Yes);
        box.askQuestion("Выйти из программы?", "quit");
        QCOMPARE(ran, QStringList { "quit" });
        QCOMPARE(box.tag(), QStringLiteral("quit")); // the tag stays until replaced
    }

    void tagWithoutActionKeepsTheBox()
    {
        TForm6 box;
        bool ran = false;
        const Registration quit = box.actions().add("quit", [&] { ran = true; });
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
        const Registration block = box.actions().add("block", {}, [&] { notModified = true; });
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
        const Registration blockNew = box.actions().add("blockNew", [&] { got = box.enteredText(); });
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
        const Registration compOff = box.actions().add(
            "comp_off", [&] { ++yes; }, [&] { stopped = true; }, ConfirmActions::AfterYes::KeepOpen);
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
        const Registration quit = box.actions().add("quit", [&] { ran = true; });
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
        const Registration delZam = box.actions().add("delZam", [&] { ran = true; });
        QTimer::singleShot(0, &box, [&] {
            QVERIFY(box.isShowing());
            QTest::mouseClick(box.Da, Qt::LeftButton);
        });
        box.askQuestion("Удалить заметку?", "delZam");
        QVERIFY(ran);
        QVERIFY(!box.isVisible());
        QVERIFY(!box.isShowing());
    }

    void aTagBelongsToOneOwnerWhileItsHandleLives()
    {
        TForm6 box;
        QStringList ran;
        {
            const Registration first = box.actions().add("delT", [&] { ran << "first"; });
            const Registration second = box.actions().add("delT", [&] { ran << "second"; });
            QVERIFY(first);
            QVERIFY(!second);
            QCOMPARE(box.actions().errors(), QStringList { "question tag \"delT\" registered twice" });
            TForm6::setNextAnswer(TForm6::Answer::Yes);
            box.askQuestion("?", "delT");
        }
        QCOMPARE(ran, QStringList { "first" });
        QVERIFY(!box.actions().hasYes("delT")); // gone with its handle
        const Registration again = box.actions().add("delT", [&] { ran << "again"; });
        QVERIFY(again);
    }

    void aMessageFromAnActionComesAfterTheBoxCloses()
    {
        TForm6 box;
        const Registration save = box.actions().add("block", [&] { box.showMessage("Не удалось сохранить файл"); });
        TForm6::setNextAnswer(TForm6::Answer::Yes);
        box.askQuestion("Сохранить изменения?", "block");
        QVERIFY(box.OK->isHidden()); // not yet: the box was closing
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        QTRY_VERIFY(!box.OK->isHidden());
        QCOMPARE(box.Txt->text(), QStringLiteral("Не удалось сохранить файл"));
    }

    void namesAreShownAsTheyAre_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("bold tags") << QStringLiteral("Удалить страницу \"<b>Plan</b>\" ?");
        QTest::newRow("a lone tag") << QStringLiteral("Вы хотите удалить <p> ?");
    }
    void namesAreShownAsTheyAre()
    {
        QFETCH(QString, text);
        TForm6 box;
        TForm6::setNextAnswer(TForm6::Answer::No);
        box.askQuestion(text, "delbStr");
        QCOMPARE(box.Txt->text(), text);
        const bool rich = box.Txt->textFormat() == Qt::RichText
            || (box.Txt->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        QVERIFY(!rich);
    }

    // After a message answered with "OK" (the focus was on "OK", which the
    // next question hides), Enter must answer the question with its first
    // button, not with "Нет".
    void enterAnswersWithTheFirstButton()
    {
        TForm6 box;
        QString created;
        bool saved = false;
        const Registration block = box.actions().add("block", [&] { saved = true; });
        const Registration blockNew = box.actions().add("blockNew", [&] { created = box.enteredText(); });
        QTimer::singleShot(0, &box, [&] { QTest::mouseClick(box.OK, Qt::LeftButton); });
        box.showMessage("Не найдено устройство для печати!");
        QTimer::singleShot(0, &box, [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
        box.askQuestion("Сохранить изменения?", "block");
        QVERIFY(saved);
        QTimer::singleShot(0, &box, [&] {
            QTest::keyClicks(QApplication::focusWidget(), "Plan");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        box.askText("Блокнот - Создать страницу", "blockNew", "Создать", "Отмена");
        QCOMPARE(created, QStringLiteral("Plan"));
    }

    void takesTheThemeWhenShown()
    {
        TForm6 box;
        const auto shownColors = [&] {
            QPair<QColor, QColor> seen;
            QTimer::singleShot(0, &box, [&] {
                seen = { box.palette().color(QPalette::Window), box.Panel1->palette().color(QPalette::Window) };
                box.OKClick();
            });
            box.showMessage("?");
            return seen;
        };
        QCOMPARE(shownColors().first, QColor("#808080")); // the standard theme's grey
        ThemeColors theme { QColor("#D8B6B6"), QColor("#CF7A7A") };
        box.setThemeSource([&] { return theme; });
        QCOMPARE(shownColors(), qMakePair(QColor("#CF7A7A"), QColor("#D8B6B6")));
        theme = { QColor("#D9EDE0"), QColor("#44BF70") }; // another theme applied meanwhile
        QCOMPARE(shownColors().first, QColor("#44BF70"));
    }
};

QTEST_MAIN(TestConfirmBox)
#include "testconfirmbox.moc"
