#pragma once
// What the main window hands its windows (AppContext), on a program folder
// with "saves" below it: a temporary one of its own, or the one given, or
// program and data folders given apart. The
// desktop and the clock are fakes. The confirmation box may be handed to a
// window as its owner; otherwise the session deletes it.

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/maintick.h"
#include "core/clock.h"
#include "core/programpaths.h"
#include "core/settingsstore.h"
#include "core/textfile.h"
#include "support/fakeclock.h"
#include "support/fakedesktop.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>

struct AppSession
{
    explicit AppSession(const QString& programDir = QString())
        : paths(programDir.isEmpty() ? ownDir.path() : programDir)
    {
        paths.ensureSavesDir();
    }
    explicit AppSession(const ProgramPaths& given)
        : paths(given)
    {
        paths.ensureSavesDir();
    }
    ~AppSession()
    {
        if (confirmGuard && !confirmGuard->parent())
            delete confirmGuard.data();
    }
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    QString file(const QString& relativeName) const { return paths.file(relativeName); }
    // A file's lines once the settings' background saves are written.
    QStringList fileLines(const QString& relativeName) const
    {
        settings.waitForSaves();
        QStringList lines;
        readTextLines(file(relativeName), &lines);
        return lines;
    }

    QTemporaryDir ownDir;
    ProgramPaths paths;
    SettingsStore settings { paths.settingsFile() };
    FakeDesktop desktop;
    FakeClock clock;
    MainTick tick { clock };
    TForm6* confirm = new TForm6;
    QPointer<TForm6> confirmGuard { confirm };
    AppContext ctx { settings, paths, desktop, clock, *confirm, tick };
};
