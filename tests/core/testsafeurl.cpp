// Which addresses from the user's data are handed to the desktop to open.
#include "core/safeurl.h"

#include <QTest>

// Each row pairs a text with the address handed on to open; an empty address means the text is
// refused.
class TestSafeUrl : public QObject
{
    Q_OBJECT
private slots:
    void rule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened");
        QTest::newRow("http") << "http://x.ru/a?b=1"
                              << "http://x.ru/a?b=1";
        QTest::newRow("https") << "https://x.ru"
                               << "https://x.ru";
        QTest::newRow("capital prefix") << "HTTP://x.ru"
                                        << "HTTP://x.ru";
        QTest::newRow("mailto") << "mailto:a@b.ru"
                                << "mailto:a@b.ru";
        QTest::newRow("www") << "www.x.ru"
                             << "http://www.x.ru";
        QTest::newRow("bare prefix") << "http://"
                                     << "";
        QTest::newRow("bare www") << "www."
                                  << "";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("program path") << "/usr/bin/xterm"
                                      << "";
        QTest::newRow("leading blank") << " http://x.ru"
                                       << "";
        QTest::newRow("option-like") << "--help"
                                     << "";
        QTest::newRow("control character") << "http://x.ru/\nrm"
                                           << "";
        QTest::newRow("ftp") << "ftp://x.ru"
                             << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void rule()
    {
        QFETCH(QString, text);
        QFETCH(QString, opened);
        QCOMPARE(safeOpenAddress(text), opened);
    }
};

QTEST_GUILESS_MAIN(TestSafeUrl)
#include "testsafeurl.moc"
