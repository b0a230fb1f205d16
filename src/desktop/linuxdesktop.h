#pragma once
// The Desktop of a Linux session: Qt's notification-area icon (the
// freedesktop StatusNotifier/XEmbed tray), xdg-open watched to its end
// (shellopener.h), detached processes, the Qt clipboard, sounds through the
// sound module loaded on first use (soundloader.h), the X server's keyboard
// and DPMS, the kernel's CD eject and logind's power-off.

#include "desktop/desktop.h"
#include "desktop/linuxclipboard.h"
#include "desktop/soundplayer.h"

#include <QHash>
#include <functional>
#include <memory>

class QSystemTrayIcon;
class ShellOpener;

class LinuxDesktop : public Desktop
{
    Q_OBJECT
public:
    explicit LinuxDesktop(QObject* parent = nullptr);

    ~LinuxDesktop() override;

    bool trayAvailable() const override;
    void showTrayIcon(const QString& iconPath, const QString& tip) override;
    void removeTrayIcon() override;
    void showTrayPicture(const QByteArray& picture, const QString& tip) override;
    // An XDG autostart entry (desktop/xdgautostart.h).
    bool autostartEnabled(const QString& program) const override;
    bool setAutostart(const QString& program, bool on, QString* error = nullptr) override;
    bool openWithShell(const QString& target) override;
    bool exeStart(const QString& program, const QStringList& arguments = {}) override;
    QString clipboardText() const override;
    void setClipboardText(const QString& text) override;
    Clipboard& systemClipboard() override { return m_clipboard; }
    bool playSound(const QString& wavPath, bool loop) override;
    void stopSounds() override;
    void toggleScrollLockLight() override;
    bool ejectCdTray() override;
    bool monitorLowPower() override;
    bool powerOff() override;
    bool openDateTimeSettings() override;
    // logind's PrepareForSleep on the system bus.
    void watchSleep() override;
    // org.freedesktop.Notifications on the session bus.
    void notify(const QString& key, const QString& title, const QString& body, const QString& actionText) override;

private slots:
    void prepareForSleep(bool sleeping);
    void notificationActionInvoked(uint id, const QString& action);
    void notificationClosed(uint id, uint reason);

private:
    bool m_watchingSleep = false;
    bool m_watchingNotices = false;
    QHash<QString, uint> m_noticeIds; // key -> id of its notice on the server
    LinuxClipboard m_clipboard;
    QSystemTrayIcon* m_tray = nullptr;
    QString m_iconPath;
    QByteArray m_picture;
    void ensureTray();
    // Runs `update` on the icon, once it exists (see showTrayIcon).
    void whenTrayReady(std::function<void()> update);
    std::function<void()> m_trayUpdate; // the last update asked before the icon existed
    bool m_trayWanted = false; // shown, not removed since
    bool m_trayQueued = false; // the first icon waits for the event loop
    std::unique_ptr<SoundPlayer> m_player;
    bool m_playerTried = false;
    ShellOpener* m_opener = nullptr; // made on the first open
};
