// Qt's own texts come out Russian once Qt's translation is loaded; without
// the translation file the program goes on in English and says so.
#include "desktop/qttranslation.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

QString cancelText()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

// The first item of a text field's right-click menu ("&Undo").
QString undoText()
{
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    return menu->actions().value(0)->text().section(QLatin1Char('\t'), 0, 0); // without its shortcut
}

} // namespace

class TestQtTranslation : public QObject
{
    Q_OBJECT
private slots:
    // Runs first, while no translation is loaded.
    void missingTranslationKeepsEnglish()
    {
        QTemporaryDir empty;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("qtbase_ru.* not found .*English"));
        QVERIFY(!loadQtTranslation(empty.path()));
        QCOMPARE(cancelText(), QStringLiteral("Cancel"));
        QCOMPARE(undoText(), QStringLiteral("&Undo"));
    }

    void qtTextsComeOutRussian()
    {
        QVERIFY(loadQtTranslation());
        QCOMPARE(cancelText(), QStringLiteral("Отмена"));
        QCOMPARE(undoText(), QStringLiteral("&Отменить действие"));
    }
};

QTEST_MAIN(TestQtTranslation)
#include "testqttranslation.moc"
