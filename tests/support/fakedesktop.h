#pragma once
// A Desktop for tests: records every call as a line of `calls` ("opened X",
// "started X", ...) and answers from fields the test sets.

#include "desktop/desktop.h"
#include "support/fakeclipboard.h"

class FakeDesktop : public Desktop
{
    Q_OBJECT
public:
    using Desktop::Desktop;

    QStringList calls;
    bool trayPresent = true;
    bool openSucceeds = true;
    bool startSucceeds = true;
    bool playSucceeds = true;
    QStringList playing; // sounds started and not stopped
    QString clipboard;
    QString trayIconPath;
    QString trayTip;
    bool trayShown = false;

    bool trayAvailable() const override { return trayPresent; }
    void showTrayIcon(const QString& iconPath, const QString& tip) override
    {
        trayIconPath = iconPath;
        trayPicture.clear();
        trayTip = tip;
        trayShown = true;
        calls << QStringLiteral("tray %1").arg(iconPath);
    }
    QByteArray trayPicture; // the last picture shown (empty after showTrayIcon)
    void showTrayPicture(const QByteArray& picture, const QString& tip) override
    {
        trayPicture = picture;
        trayIconPath.clear();
        trayTip = tip;
        trayShown = true;
        calls << QStringLiteral("tray picture");
    }
    // The program started at log-in; a refused change keeps it.
    QString autostartProgram;
    bool autostartWritable = true;
    bool autostartEnabled(const QString& program) const override
    {
        return !autostartProgram.isEmpty() && autostartProgram == program;
    }
    bool setAutostart(const QString& program, bool on, QString* error = nullptr) override
    {
        calls << QStringLiteral("autostart %1 %2").arg(on ? QStringLiteral("on") : QStringLiteral("off"), program);
        if (!autostartWritable) {
            if (error)
                *error = QStringLiteral("Отказано в доступе");
            return false;
        }
        autostartProgram = on ? program : QString();
        return true;
    }
    void removeTrayIcon() override
    {
        trayShown = false;
        calls << QStringLiteral("tray removed");
    }
    // Without openSucceeds nothing starts, and openFailure is told at once.
    QString openFailure = QStringLiteral("Не найдена программа xdg-open, которая открывает ссылки и файлы");
    bool openWithShell(const QString& target) override
    {
        calls << QStringLiteral("opened %1").arg(target);
        if (!openSucceeds)
            emit openFailed(target, openFailure);
        return openSucceeds;
    }
    // An opener that started and then ended with a failure.
    void endOpenWithFailure(const QString& target, const QString& reason) { emit openFailed(target, reason); }
    bool exeStart(const QString& program, const QStringList& arguments = {}) override
    {
        calls << (QStringLiteral("started %1").arg(program)
            + (arguments.isEmpty() ? QString() : QLatin1Char(' ') + arguments.join(QLatin1Char(' '))));
        return startSucceeds;
    }
    FakeClipboard systemClipboardFake; // the clipboard history's clipboard
    Clipboard& systemClipboard() override { return systemClipboardFake; }
    QString clipboardText() const override { return clipboard; }
    void setClipboardText(const QString& text) override
    {
        clipboard = text;
        calls << QStringLiteral("clipboard %1").arg(text);
    }

    bool playSound(const QString& wavPath, bool loop) override
    {
        calls << (loop ? QStringLiteral("looped %1") : QStringLiteral("played %1")).arg(wavPath);
        if (playSucceeds)
            playing << wavPath;
        return playSucceeds;
    }
    void stopSounds() override
    {
        playing.clear();
        calls << QStringLiteral("sounds stopped");
    }
    void toggleScrollLockLight() override { calls << QStringLiteral("scroll lock"); }
    bool ejectCdTray() override
    {
        calls << QStringLiteral("tray ejected");
        return true;
    }
    bool monitorLowPower() override
    {
        calls << QStringLiteral("monitor low power");
        return true;
    }
    bool powerOff() override
    {
        calls << QStringLiteral("power off");
        return true;
    }
    // The notices posted: "notice <key> <title>: <body> [<action>]".
    QStringList notices;
    void notify(const QString& key, const QString& title, const QString& body, const QString& actionText) override
    {
        notices << QStringLiteral("notice %1 %2: %3 [%4]").arg(key, title, body, actionText);
    }
    bool openDateTimeSettings() override
    {
        calls << QStringLiteral("date/time settings");
        return true;
    }
    // The calls that start with `prefix`.
    QStringList callsStartingWith(const QString& prefix) const
    {
        QStringList out;
        for (const QString& c : calls) {
            if (c.startsWith(prefix))
                out << c;
        }
        return out;
    }

    // Lets a test play the user's clicks on the icon.
    void clickTrayLeft() { emit trayLeftClicked(); }
    void clickTrayRight(QPoint p) { emit trayRightClicked(p); }
};
