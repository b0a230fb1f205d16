// The page-name ticker and the link popup's choice.
#include "notepad/notepadrules.h"

#include <QTest>

class TestNotepadRules : public QObject
{
    Q_OBJECT
private slots:
    void ticker_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("next");
        QTest::newRow("16 characters lose one") << "Блокнот - Дела12" << true << "локнот - Дела12";
        QTest::newRow("15 characters, named page") << "Блокнот - Дела1" << true << "локнот - Дела1      *      CAP";
        QTest::newRow("15 characters, first page")
            << "Блокнот - Главн" << false << "локнот - Главн        Блокнот - Главная ";
        QTest::newRow("empty label") << "" << true << "     *      CAP";
    }
    void ticker()
    {
        QFETCH(QString, label);
        QFETCH(bool, named);
        QFETCH(QString, next);
        QCOMPARE(tickerStep(label, named, "CAP"), next);
    }

    void linkCaption_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("caption");
        QTest::newRow("mailto") << "mailto:someone"
                                << "Написать письмо";
        QTest::newRow("http") << "http://dorvek.example.org"
                              << "Открыть ссылку";
        QTest::newRow("www") << "www.a.ru"
                             << "Открыть ссылку";
        QTest::newRow("ftp opens nothing") << "ftp://x"
                                           << "";
        QTest::newRow("7 characters") << "http://"
                                      << "Открыть ссылку";
        QTest::newRow("6 characters") << "www.ab"
                                      << "";
        QTest::newRow("not at the start") << "see http://x"
                                          << "";
    }
    void linkCaption()
    {
        QFETCH(QString, selection);
        QFETCH(QString, caption);
        QCOMPARE(linkMenuCaption(selection), caption);
    }
};

QTEST_GUILESS_MAIN(TestNotepadRules)
#include "testnotepadrules.moc"
