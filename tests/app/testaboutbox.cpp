// The about box and the commands of the help menu.
#include "app/aboutbox.h"
#include "app/helpmenu.h"
#include "common/appsession.h"
#include "core/buildsettings.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Session = AppSession;

// Every expected web address in this file is built by appending a path to kSite, so a change to
// the site setting moves all of them together.
const QString kSite = QStringLiteral(DORVEK_SITE_URL);
// The subject carries the program's name and version as literal text, so the mail command and the
// e-mail link must build exactly this string.
const QString kMailAuthor = QStringLiteral("mailto:" DORVEK_SUPPORT_EMAIL "?subject=Re:Dorvek v2.0.1");
} // namespace

// No test writes a help file into m_dir, and the "help without help.html" row relies on that to
// reach the online help address.
class TestAboutBox : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void menuCommandsOpenTheirAddress_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("target");
        // The integer column is an index into the command array of the test below, so rows 0 to 4
        // must follow that array's order.
        QTest::newRow("help without help.html") << 0 << kSite + "/help/help.php";
        QTest::newRow("update") << 1 << kSite + "/dorvek/update.php?program=dorvek_v2_0_1";
        QTest::newRow("news") << 2 << kSite + "/dorvek/news.php";
        QTest::newRow("mail") << 3 << kMailAuthor;
        QTest::newRow("webmoney") << 4 << QStringLiteral(DORVEK_PAYMENT_URL);
    }
    void menuCommandsOpenTheirAddress()
    {
        QFETCH(int, command);
        QFETCH(QString, target);
        Session s(m_dir.path());
        // Each command takes only the context, so its one effect can be seen in the fake desktop's
        // recorded calls.
        const std::function<void(AppContext&)> commands[]
            = { helpOnline, checkUpdate, programNews, mailAuthor, openPaymentPage };
        commands[command](s.ctx);
        // Comparing the whole call list also shows that the command opened nothing besides its
        // target.
        QCOMPARE(s.desktop.calls, QStringList { "opened " + target });
    }

    void helpOpensTheLocalFileWhenPresent()
    {
        QTemporaryDir dir;
        QFile help(dir.filePath("Help.HTML")); // names on disk match without regard to case
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        Session s(dir.path());
        helpOnline(s.ctx);
        // The expected path keeps the case written on disk, so the lookup must return the real
        // file name rather than a fixed spelling.
        QCOMPARE(s.desktop.calls, QStringList { "opened " + dir.filePath("Help.HTML") });
    }

    void accountItemsReplaceTheClipboard()
    {
        Session s(m_dir.path());
        const QStringList accounts = paymentAccounts();
        QCOMPARE(accounts.size(), 4);
        s.desktop.clipboard = "old text";
        // Each index must replace the clipboard text outright; starting from "old text" shows that
        // nothing is appended to what was there.
        for (int i = 0; i < 4; ++i) {
            copyAccount(s.ctx, i);
            QCOMPARE(s.desktop.clipboard, accounts.at(i));
        }
        // Indices 4 and -1 fall outside the four accounts; clearing the recorded calls first lets
        // the check show they leave the desktop untouched.
        s.desktop.calls.clear();
        copyAccount(s.ctx, 4);
        copyAccount(s.ctx, -1);
        QVERIFY(s.desktop.calls.isEmpty());
    }

    void linksOpenAndLightUp_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("target");
        QTest::newRow("e-mail") << "Label4" << kMailAuthor;
        QTest::newRow("update") << "Label5" << kSite + "/dorvek/update.php?program=dorvek_v2_0_1";
        QTest::newRow("site") << "Label6" << kSite;
    }
    void linksOpenAndLightUp()
    {
        QFETCH(QString, link);
        QFETCH(QString, target);
        Session s(m_dir.path());
        TForm3 box(s.ctx);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* label = box.findChild<QLabel*>(link);
        QVERIFY(label);
        // The lambda pairs boldness with text colour so that one comparison checks both parts of
        // the hover look.
        auto looks
            = [label] { return std::make_pair(label->font().bold(), label->palette().color(QPalette::WindowText)); };
        QCOMPARE(looks(), std::make_pair(false, QColor(Qt::blue)));

        // Enter and Leave are sent straight to the label, so the hover look is tested without
        // depending on where the real pointer is.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(label, &enter);
        QCOMPARE(looks(), std::make_pair(true, QColor(Qt::red)));
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(s.desktop.calls, QStringList { "opened " + target });
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(label, &leave);
        QCOMPARE(looks(), std::make_pair(false, QColor(Qt::blue)));
    }

    void logoClosesTheModalBoxWhichOpensOnce()
    {
        Session s(m_dir.path());
        TForm3 box(s.ctx);
        QCOMPARE(box.windowTitle(), QStringLiteral("Записная книжка \"Dorvek v2.0.1\""));
        QSignalSpy finished(&box, &QDialog::finished);
        // showAbout must not block; otherwise the test could not go on to inspect the box while it
        // is up.
        box.showAbout(); // returns at once, the box up
        QVERIFY(box.isModal() && box.isVisible() && box.isShowing());
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The empty finished spy shows the second call neither closed nor reopened the box.
        box.showAbout(); // a second call while it shows does nothing
        QVERIFY(box.isVisible() && finished.isEmpty());
        // A click on the logo must finish the dialog exactly once and, as the empty call list
        // shows, open no address.
        QTest::mouseClick(box.Image1, Qt::LeftButton);
        QCOMPARE(finished.size(), 1);
        QVERIFY(!box.isVisible());
        QVERIFY(!box.isShowing());
        QVERIFY(s.desktop.calls.isEmpty());
    }
};

QTEST_MAIN(TestAboutBox)
#include "testaboutbox.moc"
