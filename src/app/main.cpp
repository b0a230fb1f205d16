// dorvek: the organizer. Creates its windows in their fixed order, reads the
// settings and data files, and lives in the notification area.

#include "app/aboutbox.h"
#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/dorvekapplication.h"
#include "app/helpmenu.h"
#include "app/maintick.h"
#include "app/mainwindow.h"
#include "core/buildsettings.h"
#include "core/clock.h"
#include "core/programpaths.h"
#include "core/settingsstore.h"
#include "core/textfile.h"
#include "desktop/codeccheck.h"
#include "desktop/fontwarmup.h"
#include "desktop/linuxdesktop.h"
#include "notepad/notepadtab.h"

#include <QAction>
#include <QLocale>
#include <QTimer>

#include <memory>

namespace {

// The help menu's items and the about box. The about box is made when it
// is first asked for: nothing of it is needed to show the main window.
void wireHelpMenu(TForm1& form1, std::unique_ptr<TForm3>& about, AppContext& ctx)
{
    auto wire = [&](const char* name, auto fn) {
        QAction* a = form1.command(QLatin1String(name));
        a->setEnabled(true);
        QObject::connect(a, &QAction::triggered, &form1, fn);
    };
    wire("HelpOnline", [&ctx] { helpOnline(ctx); });
    wire("About", [&about, &form1, &ctx] {
        if (!about)
            about = std::make_unique<TForm3>(ctx, &form1);
        about->showAbout();
    });
    wire("PaymentPage", [&ctx] { openPaymentPage(ctx); });
    wire("CheckUpdate", [&ctx] { checkUpdate(ctx); });
    wire("ProgramNews", [&ctx] { programNews(ctx); });
    wire("MailAuthor", [&ctx] { mailAuthor(ctx); });
    const QStringList accounts = paymentAccounts();
    for (int i = 0; i < 4; ++i) {
        QAction* a = form1.command(QStringLiteral("Account%1").arg(i + 1));
        a->setText(accounts.value(i));
        a->setToolTip(accountItemHint());
        a->setStatusTip(accountItemHint());
        wire(qPrintable(a->objectName()), [&ctx, i] { copyAccount(ctx, i); });
    }
}

} // namespace

int main(int argc, char** argv)
{
    startFontWarmUp();
    DorvekApplication app(argc, argv);
    if (!checkCodecAtStart())
        return 1;
    QApplication::setApplicationName(QStringLiteral("\"" DORVEK_VERSION_TEXT "\""));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); // calendar names, dialogs

    const ProgramPaths paths(QCoreApplication::applicationDirPath());
    SettingsStore settings(paths.settingsFile());
    SystemClock clock;
    MainTick tick(clock);
    LinuxDesktop desktop;
    auto* confirm = new TForm6; // the main window owns it once it exists
    AppContext ctx { settings, paths, desktop, clock, *confirm, tick };

    installErrorReport(ctx);
    paths.ensureSavesDir();
    // Temporary files of saves cut off by a crash or a kill.
    removeStaleSaveTemps(paths.programDir());
    removeStaleSaveTemps(paths.savesDir());
    settings.load();

    TForm1 form1(ctx);
    confirm->setParent(&form1, confirm->windowFlags());
    std::unique_ptr<TForm3> about;
    wireHelpMenu(form1, about, ctx);
    form1.load();

    form1.setFormsReady();
    form1.showAtStart();
    // The settings window applies the options and opens the notepad's start
    // page once it has been created; until it exists, the page opens here,
    // as the first thing the event loop does (before the window's first
    // paint), so that the window is mapped without waiting for it.
    QTimer::singleShot(0, form1.notepad(), &NotepadTab::openStartPage);
    const int rc = QApplication::exec();
    form1.saveOnExit();
    return rc;
}
