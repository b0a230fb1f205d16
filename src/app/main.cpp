// dorvek: the organizer. Creates its windows in their fixed order, reads the
// settings and data files, and lives in the notification area.

#include "app/appcontext.h"
#include "app/appstyle.h"
#include "app/confirmbox.h"
#include "app/dorvekapplication.h"
#include "app/endsignals.h"
#include "app/errorreport.h"
#include "app/featurelist.h"
#include "app/maintick.h"
#include "app/mainwindow.h"
#include "app/singleinstance.h"
#include "core/buildsettings.h"
#include "core/clock.h"
#include "core/dailybackup.h"
#include "core/option.h"
#include "core/programpaths.h"
#include "core/settingsstore.h"
#include "core/textfile.h"
#include "desktop/codeccheck.h"
#include "desktop/fontwarmup.h"
#include "desktop/linuxdesktop.h"
#include "desktop/platformchoice.h"
#include "desktop/qttranslation.h"

#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

// "1": the limits of a Wayland session were told once.
constexpr TextOption kWaylandTold { "Wayland.Told" };

// Said once, at the first start as a Wayland program (no XWayland): what is
// off there and why. Remembered in the settings.
void tellWaylandLimits(SettingsStore& settings, QWidget* window)
{
    if (!PlatformChoice::isWaylandPlatform(QGuiApplication::platformName()) || kWaylandTold.stored(settings) == u"1")
        return;
    qWarning("dorvek: %s", qPrintable(PlatformChoice::waylandLimitsText()));
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral(DORVEK_VERSION_TEXT),
        PlatformChoice::waylandLimitsText(), QMessageBox::Ok, window);
    box->setObjectName(QStringLiteral("WaylandLimits"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    kWaylandTold.write(settings, QStringLiteral("1"));
}

} // namespace

int main(int argc, char** argv)
{
    // Before any thread starts (the font warm-up is the first).
    SystemClock::fixTimeZone();
    // XWayland in a Wayland session that has it (desktop/platformchoice.h).
    PlatformChoice::Start platform;
    startFontWarmUp();
    DorvekApplication app(argc, argv);
    platform.release();
    const ProgramPaths paths = ProgramPaths::forProgramDir(QCoreApplication::applicationDirPath());
    paths.ensureSavesDir(); // also the data folder, so that its name is final
    // Before anything reads or writes the data: a second organizer on it
    // would overwrite the first one's saves (and clear its temporary files).
    SingleInstance single(paths.dataDir());
    switch (single.claim()) {
    case SingleInstance::Claim::AlreadyRunning:
        return 0; // the running one brings its window forward
    case SingleInstance::Claim::HeldElsewhere: {
        // Said on the screen as well: a start from the menu has no terminal.
        qWarning("dorvek: %s", qPrintable(single.errorString()));
        loadQtTranslation();
        QMessageBox box(
            QMessageBox::Warning, QStringLiteral(DORVEK_VERSION_TEXT), single.errorString(), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        QObject::connect(&box, &QMessageBox::finished, &app, &QCoreApplication::quit);
        box.open();
        app.exec();
        return 1;
    }
    case SingleInstance::Claim::Failed:
        qWarning("dorvek: cannot make sure no other organizer uses this folder: %s", qPrintable(single.errorString()));
        break;
    case SingleInstance::Claim::Claimed:
        break;
    }
    // The session's logout and the terminal's signals end the program as
    // the end of the session does, from the event loop.
    EndSignals endSignals;
    loadQtTranslation(); // Qt's own texts: dialogs, context menus, buttons
    if (!checkCodecAtStart()) {
        app.exec(); // until the reason is read
        return 1;
    }
    QApplication::setStyle(new AppStyle);
    // The menu stays in the window, where the window's layout counts it, also
    // on desktops that offer a global menu bar.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication::setApplicationName(QStringLiteral("\"" DORVEK_VERSION_TEXT "\""));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); // calendar names, dialogs

    SettingsStore settings(paths.settingsFile());
    SystemClock clock;
    MainTick tick(clock);
    LinuxDesktop desktop;
    finishFontWarmUp();
    auto* confirm = new TForm6; // the main window owns it once it exists
    AppContext ctx { settings, paths, desktop, clock, *confirm, tick };

    // The day's first save of each data file keeps the version before it
    // (saves/backup); a copy that fails is told once, from the event loop.
    DailyBackup backup(paths.dataDir(), clock);
    backup.setFailureHandler([confirm = QPointer<TForm6>(confirm)](const QString& message) {
        QMetaObject::invokeMethod(
            qApp,
            [confirm, message] {
                if (confirm)
                    confirm->showMessage(message, TForm6::Picture::Warning);
            },
            Qt::QueuedConnection);
    });
    backup.install();

    // Temporary files of saves cut off by a crash or a kill.
    removeStaleSaveTemps(paths.dataDir());
    removeStaleSaveTemps(paths.savesDir());
    settings.load();

    TForm1 form1(ctx, makeFeatures(), nullptr, TForm1::PageBuilding::WhenNeeded);
    confirm->setParent(&form1, confirm->windowFlags());
    form1.load();

    QObject::connect(&single, &SingleInstance::activationRequested, &form1, &TForm1::bringForward);
    QObject::connect(&endSignals, &EndSignals::received, &form1, &TForm1::endSession);
    form1.setFormsReady();
    // The data files are watched from here on: what another program
    // changes reaches the features.
    form1.capabilities().files.startWatching();
    form1.showAtStart();
    tellWaylandLimits(settings, &form1);
    // Work that can wait (the notepad's start page) runs as the first thing
    // the event loop does, before the window's first paint, so that the
    // window is mapped without waiting for it.
    QTimer::singleShot(0, &form1, &TForm1::started);
    const int rc = QApplication::exec();
    // Nobody can answer a question now: what would have been asked goes to
    // stderr and the error log, and the program ends.
    confirm->endQuestions([&paths, &clock](const QString& text) {
        qWarning("dorvek: %s", qPrintable(text));
        appendErrorLog(paths, text, clock);
    });
    form1.saveOnExit();
    return rc;
}
