// The confirmation box: modes, tag dispatch and the reset to its plain state.
#include "app/confirmbox.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWindow>

class TestConfirmBox : public QObject
{
    Q_OBJECT
private slots:
    // Answers set with setNextAnswer are static and wait for the next question, so one left unused
    // here would answer a question in the following test.
    void cleanup() { TForm6::clearNextAnswers(); }

    void yesRunsOnlyTheTagsAction()
    {
        TForm6 box;
        QStringList ran;
        // Each Registration is kept alive for the whole test because, as a later test shows, a tag
        // loses its actions once its handle is gone.
        const Registration quit = box.actions().add("quit", [&] { ran << "quit"; });
        const Registration quit2 = box.actions().add("Quit2", [&] { ran << "Quit2"; });
        // With an answer set in advance, askQuestion answers itself at once, so the action has
        // already run when the next line checks.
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
        // Tags are matched with case: "QUIT" finds no action, so a click on Da has nothing to run
        // and the box stays up until No closes it.
        box.askQuestion("Выйти из программы?", "QUIT");
        QTest::mouseClick(box.Da, Qt::LeftButton); // "QUIT" is not "quit"
        QVERIFY(box.isVisible());
        QVERIFY(!ran);
        QTest::mouseClick(box.No, Qt::LeftButton);
        QVERIFY(!box.isVisible());
    }

    void noRunsRefusalStepAndResets()
    {
        TForm6 box;
        bool notModified = false;
        // add takes the yes action first and the refusal step second; an empty yes action leaves
        // only the refusal step registered.
        const Registration block = box.actions().add("block", {}, [&] { notModified = true; });
        TForm6::setNextAnswer(TForm6::Answer::No);
        // askText changes the title and the two button labels and shows Edit1; after the No
        // answer, every one of those is checked to be back in its plain state.
        box.askText("Блокнот - Создать страницу", "blockNew", "Создать", "Отмена");
        QVERIFY(!notModified); // only "block" has that step
        QCOMPARE(box.windowTitle(), QStringLiteral("записная книжка"));
        QCOMPARE(box.Da->text(), QStringLiteral("Да"));
        QCOMPARE(box.No->text(), QStringLiteral("Нет"));
        QVERIFY(box.Edit1->isHidden());
        QVERIFY(!box.Txt->isHidden());

        TForm6::setNextAnswer(TForm6::Answer::No);
        // Asked with the tag "block" itself, a No answer now runs the refusal step.
        box.askQuestion("Текст в блокноте был изменен.\n\rСохранить изменения?", "block");
        QVERIFY(notModified);
    }

    void textEntryAnswerReachesTheAction()
    {
        TForm6 box;
        QString got;
        const Registration blockNew = box.actions().add("blockNew", [&] { got = box.enteredText(); });
        // The second argument of setNextAnswer acts as the text typed into the entry. The action
        // reads it through enteredText before the box resets, and the box hides the entry only
        // after the action has run.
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
        box.askQuestion("Выключить компьютер?", "comp_off");
        box.Da->setText("Да (14)"); // the countdown's first second
        QTest::mouseClick(box.Da, Qt::LeftButton);
        QCOMPARE(yes, 1);
        QVERIFY(box.isVisible());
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
        // A message has only OK, so the Yes answer set here cannot run the "quit" action left over
        // from the question before.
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
        bool closed = false;
        // The last argument runs when the box closes; the empty string keeps whatever default the
        // fourth parameter has.
        box.askQuestion("Удалить заметку?", "delZam", TForm6::Picture::Question, QString(), [&] { closed = true; });
        // Asking returned at once; the box is up, modal, with no loop of its own.
        QVERIFY(box.isShowing());
        QVERIFY(box.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), &box);
        QVERIFY(!closed);
        // One click runs the tag's action, then the close callback, and leaves the box hidden and
        // no longer showing.
        QTest::mouseClick(box.Da, Qt::LeftButton);
        QVERIFY(ran);
        QVERIFY(closed);
        QVERIFY(!box.isVisible());
        QVERIFY(!box.isShowing());
    }

    // One question at a time: a question raised while another is up waits
    // for it, so "Да" runs the action of the question the user read.
    void questionsWaitInOrder()
    {
        TForm6 box;
        QStringList ran;
        const Registration delZam = box.actions().add("delZam", [&] { ran << "delZam"; });
        const Registration delT = box.actions().add("delT", [&] { ran << "delT"; });
        // Only the first question is shown; the next question and the message queue behind it, so
        // waiting() counts 2 and does not count the one that is up.
        box.askQuestion("Удалить заметку?", "delZam");
        box.askQuestion("Удалить \"Иван\" из списка?", "delT");
        box.showMessage("Не найдено устройство для печати!");
        QCOMPARE(box.Txt->text(), QStringLiteral("Удалить заметку?"));
        QCOMPARE(box.tag(), QStringLiteral("delZam"));
        QCOMPARE(box.waiting(), 2);

        QTest::mouseClick(box.Da, Qt::LeftButton);
        QCOMPARE(ran, QStringList { "delZam" });
        QVERIFY(box.isVisible()); // straight on to the next one
        QCOMPARE(box.Txt->text(), QStringLiteral("Удалить \"Иван\" из списка?"));
        QCOMPARE(box.tag(), QStringLiteral("delT"));
        // No on "delT" runs nothing, and the queued message comes up next in message mode, with OK
        // shown and Da hidden.
        QTest::mouseClick(box.No, Qt::LeftButton);
        QCOMPARE(ran, QStringList { "delZam" });
        QVERIFY(!box.OK->isHidden());
        QVERIFY(box.Da->isHidden());
        // OK on the last item closes the box, because nothing is left waiting.
        QTest::mouseClick(box.OK, Qt::LeftButton);
        QVERIFY(!box.isVisible());
        QCOMPARE(box.waiting(), 0);
    }

    // A question that cannot wait comes in front of the one that is up,
    // which is shown again after it; asked again, it takes its own place.
    void anUrgentQuestionGoesFirst()
    {
        TForm6 box;
        QStringList ran;
        const Registration buffer = box.actions().add("buffer", [&] { ran << "buffer"; });
        const Registration compOff = box.actions().add(
            "comp_off", [] {}, [&] { ran << "cancel"; }, ConfirmActions::AfterYes::KeepOpen);
        box.askQuestion("Включить слежение?", "buffer");
        ConfirmQuestion off;
        off.text = "Выключить компьютер?";
        off.tag = "comp_off";
        off.urgent = true;
        // The urgent question takes the place of the "buffer" question, which goes back into the
        // queue to be shown again later.
        box.ask(off);
        QCOMPARE(box.tag(), QStringLiteral("comp_off"));
        // Asking the same urgent question again while it is up adds nothing, so only the "buffer"
        // question waits.
        box.ask(off);
        QCOMPARE(box.waiting(), 1);
        // No runs the refusal step of "comp_off", and the box moves straight back to the "buffer"
        // question.
        QTest::mouseClick(box.No, Qt::LeftButton);
        QCOMPARE(ran, QStringList { "cancel" });
        QCOMPARE(box.tag(), QStringLiteral("buffer"));
        QCOMPARE(box.Txt->text(), QStringLiteral("Включить слежение?"));
        // Da runs the "buffer" action, and with the queue empty the box stops showing.
        QTest::mouseClick(box.Da, Qt::LeftButton);
        QCOMPARE(ran, (QStringList { "cancel", "buffer" }));
        QVERIFY(!box.isShowing());
    }

    // The box belongs to the window the user is in, also one that stays on
    // top of the others, and is centred on it.
    void inFrontOfTheWindowThatAsked()
    {
        QWidget owner;
        TForm6 box(&owner);
        const QRect screen = owner.screen()->availableGeometry();
        // The owner fills the top-left third of the screen and the on-top window starts at the
        // centre. A box centred on its own parent would therefore land outside the on-top window.
        owner.setGeometry(screen.left(), screen.top(), screen.width() / 3, screen.height() / 3);
        owner.show();
        QWidget onTop(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
        onTop.setGeometry(screen.center().x(), screen.center().y(), screen.width() / 3, screen.height() / 3);
        onTop.show();
        onTop.activateWindow();
        // The box must find the window that is active when it shows, so the test waits until the
        // on-top window really is active.
        QVERIFY(QTest::qWaitForWindowActive(&onTop));
        box.showMessage("Не удалось сохранить файл");
        QVERIFY(box.windowHandle());
        // The transient parent is the on-top window, not the owner passed to the constructor.
        QCOMPARE(box.windowHandle()->transientParent(), onTop.windowHandle());
        QVERIFY(onTop.frameGeometry().contains(box.frameGeometry().center()));
        // Closing the box here keeps a modal box from staying up after the test ends.
        box.OKClick();
    }

    // A long reason (a path is one word) is shown whole, within the screen.
    void growsToShowTheWholeMessage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << QStringLiteral("Удалить заметку?");
        QTest::newRow("long path") << QStringLiteral("Не удалось сохранить файл "
                                                     "/home/someone/.local/share/dorvek/saves/blocknot.sav:\r\n"
                                                     "Отказано в доступе: /home/someone/.local/share/dorvek/saves");
        // Three hundred repetitions make the text taller than any screen can hold, which tests the
        // limit placed on the box's growth.
        QTest::newRow("many lines") << QStringLiteral("строка текста ").repeated(300);
    }
    void growsToShowTheWholeMessage()
    {
        QFETCH(QString, text);
        TForm6 box;
        box.showMessage(text);
        const QRect screen = box.screen()->availableGeometry();
        QVERIFY(screen.contains(box.frameGeometry()));
        // The box never shrinks below 368 by 130, the same size the plain question must return to
        // below.
        QVERIFY(box.width() >= 368 && box.height() >= 130);
        const QFontMetrics fm(box.Txt->font());
        // Every run of text without spaces, such as the long path, must fit in the label's width;
        // otherwise the word would be clipped.
        for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
            QVERIFY2(fm.horizontalAdvance(word) <= box.Txt->width(), qPrintable(word));
        // The very long row cannot fit its full height within the screen, so only texts under 2000
        // characters must fit whole.
        if (text.size() < 2000)
            QVERIFY(box.Txt->heightForWidth(box.Txt->width()) <= box.Txt->height());
        // The buttons stay below the text, inside the box.
        QVERIFY(box.OK->geometry().top() >= box.Panel1->geometry().bottom());
        QVERIFY(box.rect().contains(box.OK->geometry()));
        box.OKClick();
        box.askQuestion("Удалить заметку?", "delZam"); // the next one is plain again
        // The size grown for a long message does not carry over; the next question is back to 368
        // by 130.
        QCOMPARE(box.size(), QSize(368, 130));
        box.NoClick();
    }

    // Once the event loop has ended nobody could answer: nothing is shown,
    // the texts (the waiting ones too) go to the report.
    void noQuestionAfterTheEnd()
    {
        TForm6 box;
        QStringList reported;
        bool ran = false;
        const Registration delZam = box.actions().add("delZam", [&] { ran = true; });
        box.askQuestion("Удалить заметку?", "delZam");
        box.showMessage("Не удалось сохранить файл a");
        // The question already up is not reported and its action never runs. Only the waiting
        // message goes to the reporter, and the queue is emptied.
        box.endQuestions([&](const QString& text) { reported << text; });
        QCOMPARE(reported, QStringList { "Не удалось сохранить файл a" });
        // After the end, a new message goes to the reporter at once instead of being queued or
        // shown.
        box.showMessage("Не удалось сохранить файл b");
        QCOMPARE(reported, (QStringList { "Не удалось сохранить файл a", "Не удалось сохранить файл b" }));
        QCOMPARE(box.waiting(), 0);
        QVERIFY(!ran);
    }

    void aTagBelongsToOneOwnerWhileItsHandleLives()
    {
        TForm6 box;
        QStringList ran;
        {
            // The first registration of a tag wins. The second returns a handle that tests false
            // and leaves an error text behind.
            const Registration first = box.actions().add("delT", [&] { ran << "first"; });
            const Registration second = box.actions().add("delT", [&] { ran << "second"; });
            QVERIFY(first);
            QVERIFY(!second);
            QCOMPARE(box.actions().errors(), QStringList { "question tag \"delT\" registered twice" });
            TForm6::setNextAnswer(TForm6::Answer::Yes);
            // The preset Yes runs the action of the first registration only.
            box.askQuestion("?", "delT");
        }
        QCOMPARE(ran, QStringList { "first" });
        // Once both handles have left their scope the tag is free, and it can be registered again.
        QVERIFY(!box.actions().hasYes("delT")); // gone with its handle
        const Registration again = box.actions().add("delT", [&] { ran << "again"; });
        QVERIFY(again);
    }

    // Each LF CR join is one line break on screen; other breaks stay.
    void joinsShowOneLineBreak_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Each LF CR pair becomes one LF, while the "CR LF" row must come out unchanged.
        QTest::newRow("LF CR") << "Невозможно добавить!\n\rРазмер заметки больше 1000 символов!"
                               << "Невозможно добавить!\nРазмер заметки больше 1000 символов!";
        QTest::newRow("several") << "Файлы из папки :\n\r/opt/x\n\rне удалены!"
                                 << "Файлы из папки :\n/opt/x\nне удалены!";
        QTest::newRow("CR LF") << "Слежение отключено.\r\nВключить?"
                               << "Слежение отключено.\r\nВключить?";
    }
    void joinsShowOneLineBreak()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        TForm6 box;
        box.showMessage(text);
        QCOMPARE(box.Txt->text(), shown);
        QVERIFY(!box.Txt->text().contains("\n\r"));
        box.OKClick();
    }

    void aMessageFromAnActionComesAfterTheBoxCloses()
    {
        TForm6 box;
        // A message raised inside an action does not interrupt the question. It waits until that
        // question closes and is then shown in the same box.
        const Registration save = box.actions().add("block", [&] { box.showMessage("Не удалось сохранить файл"); });
        box.askQuestion("Сохранить изменения?", "block");
        // The box is still visible after the click only because it now shows the message from the
        // action.
        QTest::mouseClick(box.Da, Qt::LeftButton);
        QVERIFY(box.isVisible());
        QVERIFY(!box.OK->isHidden());
        QVERIFY(box.Da->isHidden());
        QCOMPARE(box.Txt->text(), QStringLiteral("Не удалось сохранить файл"));
        QTest::mouseClick(box.OK, Qt::LeftButton);
        QVERIFY(!box.isVisible());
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
        // No action is registered for "delbStr", and the No answer closes the box without one.
        box.askQuestion(text, "delbStr");
        QCOMPARE(box.Txt->text(), text);
        // This is the test a label uses to decide on rich text: an explicit rich-text format, or
        // auto format with text that looks like markup. It must come out false, so the tags are
        // shown as written.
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
        box.showMessage("Не найдено устройство для печати!");
        QVERIFY(QTest::qWaitForWindowActive(&box));
        // Answering with OK leaves the focus on OK, which the next question hides.
        QTest::mouseClick(box.OK, Qt::LeftButton);
        box.askQuestion("Сохранить изменения?", "block");
        QVERIFY(QTest::qWaitForWindowActive(&box));
        // Return goes to whatever widget holds the focus, and it must choose the question's first
        // button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(saved);
        box.askText("Блокнот - Создать страницу", "blockNew", "Создать", "Отмена");
        QVERIFY(QTest::qWaitForWindowActive(&box));
        // The typed text goes to the widget that has the focus, which must be the text entry, and
        // Return then accepts with the first button.
        QTest::keyClicks(QApplication::focusWidget(), "Plan");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(created, QStringLiteral("Plan"));
    }

    void takesTheThemeWhenShown()
    {
        TForm6 box;
        // Each call shows a message, reads the colours of the box and of Panel1 while it is up,
        // and closes it again.
        const auto shownColors = [&] {
            box.showMessage("?");
            const QPair<QColor, QColor> seen
                = { box.palette().color(QPalette::Window), box.Panel1->palette().color(QPalette::Window) };
            box.OKClick();
            return seen;
        };
        QCOMPARE(shownColors().first, QColor("#808080")); // the standard theme's grey
        ThemeColors theme { QColor("#D8B6B6"), QColor("#CF7A7A") };
        // From the pair below, the first colour is used for Panel1 and the second for the box's
        // window.
        box.setThemeSource([&] { return theme; });
        QCOMPARE(shownColors(), qMakePair(QColor("#CF7A7A"), QColor("#D8B6B6")));
        // Changing the captured theme changes the next showing, so the source is read each time
        // the box shows, not once when it is set.
        theme = { QColor("#D9EDE0"), QColor("#44BF70") }; // another theme applied meanwhile
        QCOMPARE(shownColors().first, QColor("#44BF70"));
    }
};

QTEST_MAIN(TestConfirmBox)
#include "testconfirmbox.moc"
