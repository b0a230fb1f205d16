#pragma once
// The organizer's layer over the platform: everything that talks to the
// desktop session goes through one Desktop object handed to the features.
// Only Core types here, so window-free units can take a Desktop& too.
// LinuxDesktop (linuxdesktop.h) is the real one; FakeDesktop
// (tests/support/fakedesktop.h) records calls for tests.

#include "desktop/clipboard.h"

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

class Desktop : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~Desktop() override = default;

    // Notification-area icon. iconPath names an image (a resource path is
    // fine); tip is the hover text.
    virtual bool trayAvailable() const = 0;
    virtual void showTrayIcon(const QString& iconPath, const QString& tip) = 0;
    virtual void removeTrayIcon() = 0;
    // The icon from a picture drawn by the program (pictureBytes() of
    // desktop/picture.h, or PNG bytes).
    virtual void showTrayPicture(const QByteArray& picture, const QString& tip) = 0;

    // The program's start when the user logs in: whether the desktop starts
    // `program` (a full path) then, and writing or removing that. False from
    // setAutostart, with the reason, when it could not be changed.
    virtual bool autostartEnabled(const QString& program) const = 0;
    virtual bool setAutostart(const QString& program, bool on, QString* error = nullptr) = 0;

    // Hands a file, web address or mail address to the program registered
    // for it; does not wait. False when nothing could be started; that, and
    // an opener that ends with a failure later, is told by openFailed().
    virtual bool openWithShell(const QString& target) = 0;

    // Starts a program file as a program, detached, with no shell in between:
    // the path is never split into words or read for shell syntax.
    virtual bool exeStart(const QString& program, const QStringList& arguments = {}) = 0;

    virtual QString clipboardText() const = 0;
    virtual void setClipboardText(const QString& text) = 0;
    // The clipboard as the clipboard history watches it.
    virtual Clipboard& systemClipboard() = 0;

    // Plays a WAV file without waiting: once, or again and again until
    // stopSounds(). False when the file cannot be played.
    virtual bool playSound(const QString& wavPath, bool loop) = 0;
    // Stops every sound the program plays.
    virtual void stopSounds() = 0;

    // Scroll Lock's keyboard light changes state, as a press of the key would
    // make it (the light is switched, no key event reaches any program).
    virtual void toggleScrollLockLight() = 0;
    // Opens the CD drive's tray. False when there is no drive or it refused.
    virtual bool ejectCdTray() = 0;
    // Puts the monitor into its low-power state.
    virtual bool monitorLowPower() = 0;
    // Asks the system to power the computer off (a plain shut-down, as the
    // user could request it; nothing is forced). False when the request
    // could not be sent.
    virtual bool powerOff() = 0;
    // Opens the desktop's date and time settings; false where none is known.
    virtual bool openDateTimeSettings() = 0;

    // Follows the system's sleep from now on: sleepChanged() just before the
    // computer sleeps and when it has woken. Without a system bus (or with
    // no logind on it) nothing is ever signalled.
    virtual void watchSleep() { }

    // Posts a notice through the desktop's notification server, so it is
    // seen while the organizer's windows are hidden or another program is
    // full screen: a title, a body shown as plain text and, when actionText
    // is not empty, one button; pressing it emits notificationAction(key).
    // A notice with the same key replaces the earlier one. Returns at once;
    // with no session bus or no server running nothing happens.
    virtual void notify(const QString& key, const QString& title, const QString& body, const QString& actionText)
    {
        (void)key;
        (void)title;
        (void)body;
        (void)actionText;
    }

signals:
    // Left button released on the notification-area icon.
    void trayLeftClicked();
    // Right button pressed on the icon, at the pointer's screen position.
    void trayRightClicked(QPoint globalPos);
    // openWithShell() could not open `target`: the reason for the user.
    void openFailed(const QString& target, const QString& reason);
    // The computer is about to sleep (true) or has woken (false).
    void sleepChanged(bool sleeping);
    // The button of the notice posted under `key` was pressed.
    void notificationAction(const QString& key);
};
