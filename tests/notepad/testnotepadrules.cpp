// The page-name ticker, the link popup's choice and the file an export
// goes to.
#include "notepad/notepadrules.h"
#include "shared/textlinks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestNotepadRules : public QObject
{
    Q_OBJECT
private slots:
    // The rows fix the cut-off at 16 characters. A label that long only loses its first character.
    // One of 15 also gets a tail appended: the cap string for a named page, or the first page's
    // caption otherwise. An empty label gets the cap tail too.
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
        // "CAP" is passed as the caption and comes back at the end of the appended tail.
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

    // The folder holds "a", "b.txt", "c.txt.txt", "d.html" and "e.txt", a
    // link to nothing. Paths are relative to it; an empty choice is a
    // cancelled dialog.
    void exportTarget_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("exists");
        // The exists column is about the file that would be written, with the extension appended,
        // not about the name chosen.
        QTest::newRow("new name") << "new"
                                  << ".txt"
                                  << "new.txt" << false;
        QTest::newRow("the name chosen exists, not the file written") << "a"
                                                                      << ".txt"
                                                                      << "a.txt" << false;
        // The extension is appended even when the name already ends with it, so "b.txt" gives
        // "b.txt.txt".
        QTest::newRow("a name ending in .txt gets another") << "b.txt"
                                                            << ".txt"
                                                            << "b.txt.txt" << false;
        QTest::newRow("the file written exists") << "c.txt"
                                                 << ".txt"
                                                 << "c.txt.txt" << true;
        QTest::newRow("html") << "d"
                              << ".html"
                              << "d.html" << true;
        QTest::newRow("broken link") << "e"
                                     << ".txt"
                                     << "e.txt" << true;
        QTest::newRow("cancelled") << ""
                                   << ".txt"
                                   << "" << false;
    }
    void exportTarget()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, extension);
        QFETCH(QString, path);
        QFETCH(bool, exists);
        // Each row gets its own fresh folder, so nothing one row creates is seen by the next.
        QTemporaryDir dir;
        // Opening for writing creates each file empty; it is closed when f goes out of scope.
        for (const char* name : { "a", "b.txt", "c.txt.txt", "d.html" }) {
            QFile f(dir.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // e.txt is made a link to "gone", which does not exist; the broken-link row expects exists
        // to be true, so the link itself counts, not its target.
        QVERIFY(QFile::link(dir.filePath("gone"), dir.filePath("e.txt")));
        // An empty choice stays an empty string instead of becoming the folder's path, as a
        // cancelled dialog gives.
        const QString in = chosen.isEmpty() ? QString() : dir.filePath(chosen);
        const ExportTarget target = ::exportTarget(in, extension);
        // Expected paths are resolved in the same folder; a cancelled choice must give an empty
        // path.
        QCOMPARE(target.path, path.isEmpty() ? QString() : dir.filePath(path));
        QCOMPARE(target.exists, exists);
    }
};

QTEST_GUILESS_MAIN(TestNotepadRules)
#include "testnotepadrules.moc"
