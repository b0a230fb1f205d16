// The error log and the report address built from it.
#include "app/errorreport.h"

#include "core/buildsettings.h"
#include "core/clock.h"
#include "core/programpaths.h"
#include "core/textfile.h"
#include "support/fakeclock.h"
#include "support/fakedesktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

class TestErrorReport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The paths are rooted at the fixture's temporary folder, which init prepares with a "saves"
    // subfolder.
    ProgramPaths paths() const { return ProgramPaths(m_dir.path()); }
    QString mailto(const QString& body) const
    {
        // The body is placed after BODY= exactly as given, so callers pass text that is already
        // encoded.
        return QStringLiteral("mailto:%1?subject=Re:Dorvek v2.0.1 Error&BODY=%2").arg(DORVEK_SUPPORT_EMAIL, body);
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).mkdir("saves");
        // Removing the log makes each test start with no entries; the "saves" folder must exist,
        // because appending does not create it.
        QFile::remove(m_dir.filePath("saves/error.sav"));
    }

    void entriesAreTwoLinesIn1251()
    {
        FakeClock clock(QDateTime(QDate(2005, 3, 5), QTime(9, 5, 7)));
        // The hour is not zero-padded (9:05:07, 23:59:00), while the minutes and seconds are.
        QVERIFY(appendErrorLog(paths(), "Ошибка чтения", clock));
        clock.set(QDateTime(QDate(2005, 12, 31), QTime(23, 59, 0)));
        QVERIFY(appendErrorLog(paths(), "Access violation", clock));

        QByteArray bytes;
        QVERIFY(readFileBytes(m_dir.filePath("saves/error.sav"), &bytes));
        // The file is compared as raw bytes, so both the encoding of the text and the CR LF line
        // ends are checked.
        QCOMPARE(bytes,
            QByteArray("\xCE\xF8\xE8\xE1\xEA\xE0 \xF7\xF2\xE5\xED\xE8\xFF\r\n"
                       "- - -   9:05:07 05.03.2005\r\n"
                       "Access violation\r\n"
                       "- - -   23:59:00 31.12.2005\r\n"));
    }

    void reportHoldsEveryEntryUntilSent()
    {
        // Three errors answered "Нет", then "Да": one report with all of them.
        FakeClock clock;
        for (const char* msg : { "one", "two", "three" }) {
            QVERIFY(appendErrorLog(paths(), msg, clock));
            clock.advance(1);
        }
        FakeDesktop desktop;
        QVERIFY(sendErrorReport(paths(), desktop));
        QCOMPARE(desktop.calls,
            QStringList { "opened "
                + mailto("%0Done%0D-%20-%20-%20%20%209%3A05%3A07%2005.03.2005"
                         "%0Dtwo%0D-%20-%20-%20%20%209%3A05%3A08%2005.03.2005"
                         "%0Dthree%0D-%20-%20-%20%20%209%3A05%3A09%2005.03.2005") });
        // A report that was opened deletes the log, so later reports start empty.
        QVERIFY(!QFile::exists(m_dir.filePath("saves/error.sav")));

        // The next report starts afresh.
        QVERIFY(appendErrorLog(paths(), "four", clock));
        desktop.calls.clear();
        QVERIFY(sendErrorReport(paths(), desktop));
        QVERIFY(desktop.calls.value(0).contains("BODY=%0Dfour%0D-"));
        QVERIFY(!desktop.calls.value(0).contains("one"));
    }

    void bodyKeepsMessagesWhole_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("encoded");
        // Every character with a meaning in an address (&, =, #, ?, + and %) is percent-encoded,
        // so a message can neither end the body nor start another query item.
        QTest::newRow("ampersand") << "a&BODY=b"
                                   << "%0Da%26BODY%3Db";
        QTest::newRow("hash") << "list #2"
                              << "%0Dlist%20%232";
        QTest::newRow("percent") << "100% or %0d"
                                 << "%0D100%25%20or%20%250d";
        QTest::newRow("question") << "why?x=1"
                                  << "%0Dwhy%3Fx%3D1";
        QTest::newRow("plus") << "a+b"
                              << "%0Da%2Bb";
        QTest::newRow("cyrillic") << "Ошибка"
                                  << "%0D%D0%9E%D1%88%D0%B8%D0%B1%D0%BA%D0%B0";
        // An empty message still contributes its leading %0D.
        QTest::newRow("empty") << ""
                               << "%0D";
    }
    void bodyKeepsMessagesWhole()
    {
        QFETCH(QString, message);
        QFETCH(QString, encoded);
        QCOMPARE(errorReportBody({ message }), encoded);

        // What a mail program reads back from the address.
        const QUrl url(errorReportUrl(errorReportBody({ message, "- - -   9:05:07 05.03.2005" })));
        QVERIFY(url.isValid());
        QVERIFY(!url.hasFragment());
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), QStringLiteral("Re:Dorvek v2.0.1 Error"));
        QCOMPARE(query.queryItemValue("BODY", QUrl::FullyDecoded), "\r" + message + "\r- - -   9:05:07 05.03.2005");
        QCOMPARE(query.queryItems().size(), 2);
    }

    void failures()
    {
        FakeDesktop desktop;
        // Nothing logged: an empty body is still offered.
        QVERIFY(sendErrorReport(paths(), desktop));
        // With no log file, the body is empty and the address is still opened.
        QCOMPARE(desktop.calls, QStringList { "opened " + mailto("") });

        // The shell could not open the address: the entries wait for the next report.
        FakeClock clock;
        QVERIFY(appendErrorLog(paths(), "kept", clock));
        // When the desktop cannot open the address, sending reports failure and the log is kept.
        desktop.openSucceeds = false;
        QVERIFY(!sendErrorReport(paths(), desktop));
        QStringList lines;
        QVERIFY(readTextLines(m_dir.filePath("saves/error.sav"), &lines));
        QCOMPARE(lines.value(0), QStringLiteral("kept"));

        // No "saves" folder: nothing can be logged.
        QTemporaryDir bare;
        // Without a "saves" folder, appending returns false and writes nothing.
        QVERIFY(!appendErrorLog(ProgramPaths(bare.path()), "lost", clock));
    }
};

QTEST_GUILESS_MAIN(TestErrorReport)
#include "testerrorreport.moc"
