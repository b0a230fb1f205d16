#pragma once
// The Desktop of a Linux session: Qt's notification-area icon (the
// freedesktop StatusNotifier/XEmbed tray), xdg-open through QDesktopServices,
// detached processes, and the Qt clipboard.

#include "desktop/desktop.h"

class QSystemTrayIcon;

class LinuxDesktop : public Desktop
{
    Q_OBJECT
public:
    explicit LinuxDesktop(QObject* parent = nullptr);

    ~LinuxDesktop() override;

    bool trayAvailable() const override;
    void showTrayIcon(const QString& iconPath, const QString& tip) override;
    void removeTrayIcon() override;
    bool openWithShell(const QString& target) override;
    bool exeStart(const QString& program, const QStringList& arguments = {}) override;
    QString clipboardText() const override;
    void setClipboardText(const QString& text) override;

private:
    QSystemTrayIcon* m_tray = nullptr;
    QString m_iconPath;
};
