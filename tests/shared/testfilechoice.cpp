// The file and colour choices without an event loop of their own: the call
// returns with the dialog up, set up as the blocking calls set theirs, in
// Qt's Russian texts; the answer reaches the continuation once, and never
// after the context is gone.
#include "desktop/qttranslation.h"
#include "shared/filechoice.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class TestFileChoice : public QObject
{
    Q_OBJECT
private slots:
    // The captions and button texts checked below are Qt's Russian translations, so loading them
    // has to succeed before any test runs.
    void initTestCase() { QVERIFY(loadQtTranslation()); }

    // The rows cover open and save, each accepted and cancelled. caption and button are the
    // expected window title and the text of the first button.
    void fileChoice_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("button");
        QTest::newRow("open") << false << true << "Открыть"
                              << "&Открыть";
        QTest::newRow("open cancelled") << false << false << "Открыть"
                                        << "&Открыть";
        QTest::newRow("save") << true << true << "Сохранить как"
                              << "&Сохранить";
        QTest::newRow("save cancelled") << true << false << "Сохранить как"
                                        << "&Сохранить";
    }
    void fileChoice()
    {
        QFETCH(bool, save);
        QFETCH(bool, accept);
        QFETCH(QString, caption);
        QFETCH(QString, button);
        // The file is created beforehand because the open dialog runs in ExistingFile mode and
        // would not accept a missing file.
        QTemporaryDir dir;
        const QString file = dir.filePath("звонок.wav");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QWidget window;
        // For save, DontConfirmOverwrite lets accepting over the existing file ask nothing.
        // Wrapping the single flag in Options gives both branches of the conditional the same
        // type.
        const QFileDialog::Options options = save ? QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite
                                                  : QFileDialog::Options(QFileDialog::DontUseNativeDialog);
        std::optional<QString> answer;
        // The continuation fails the test if it runs a second time, which enforces the
        // at-most-once answer.
        QPointer<QFileDialog> dialog = askForFile(&window, &window,
            save ? FileChoice::save("Wav-файлы (*.wav)", file, options)
                 : FileChoice::open("Wav-файлы (*.wav)", file, options),
            [&](const QString& path) {
                QVERIFY(!answer);
                answer = path;
            });

        // Up, and the call has returned.
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(!answer);
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QCOMPARE(dialog->parentWidget(), &window);
        QCOMPARE(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        QCOMPARE(dialog->fileMode(), save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        QCOMPARE(dialog->options(), options);
        QCOMPARE(dialog->nameFilters(), QStringList { "Wav-файлы (*.wav)" });
        // Comparing canonical paths keeps the check independent of symbolic links in the temporary
        // folder's path.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        // fileNameEdit is the name field of Qt's non-native dialog. The preselected file appears
        // there without its folder.
        QCOMPARE(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), QStringLiteral("звонок.wav"));
        QCOMPARE(dialog->windowTitle(), caption);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        // The first button in the box is the accept button. Its text carries the mnemonic
        // ampersand.
        QCOMPARE(buttons->buttons().constFirst()->text(), button);

        QDialog* asked = dialog; // accept() is public there
        // Accepting or rejecting delivers the answer before this line returns, as the next check
        // shows.
        accept ? asked->accept() : asked->reject();
        QVERIFY(answer);
        // A cancel delivers an empty path, and the canonical form of an empty path is empty too.
        QCOMPARE(QFileInfo(*answer).canonicalFilePath(), accept ? QFileInfo(file).canonicalFilePath() : QString());
        // The dialog is deleted later than the answer, so the check keeps processing events until
        // the guarded pointer goes null.
        QTRY_VERIFY(!dialog); // deleted once closed
    }

    // A window that goes while its choice is up gets no late answer; the
    // dialog goes with it, also when it is a window of its own.
    void goneContextGetsNoAnswer()
    {
        // Both dialogs get no parent, so they are top-level windows. Only this context object ties
        // their lifetime and their answers to anything.
        auto* context = new QObject;
        bool answered = false;
        QPointer<QFileDialog> dialog
            = askForFile(context, nullptr, FileChoice::open("*"), [&](const QString&) { answered = true; });
        QPointer<QColorDialog> colors
            = askForColor(context, nullptr, Qt::red, QString(), [&](const QColor&) { answered = true; });
        QVERIFY(dialog && colors);
        // Deleting the context has to close and delete both dialogs and drop their continuations.
        delete context;
        QTRY_VERIFY(!dialog && !colors);
        QVERIFY(!answered);
    }

    void colorChoice()
    {
        QWidget window;
        QList<QColor> answers;
        QPointer<QColorDialog> dialog = askForColor(
            &window, &window, QColor(0x12, 0x34, 0x56), "Цвет текста", [&](const QColor& c) { answers << c; });
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(answers.isEmpty());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Цвет текста"));
        QCOMPARE(dialog->currentColor(), QColor(0x12, 0x34, 0x56));
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        // The color is changed before accepting, so the answer must be the dialog's current color,
        // not the initial one.
        dialog->setCurrentColor(Qt::green);
        dialog->accept();

        // A rejected color dialog answers an invalid QColor.
        dialog = askForColor(&window, &window, Qt::red, QString(), [&](const QColor& c) { answers << c; });
        dialog->reject();
        // Each dialog answers exactly once, in order: green from the accept, then the invalid
        // color from the reject.
        QCOMPARE(answers, (QList<QColor> { QColor(Qt::green), QColor() }));
    }
};

// The full application macro is used because these tests create widgets.
QTEST_MAIN(TestFileChoice)
#include "testfilechoice.moc"
