#include "desktop/linuxdesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QIcon>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QUrl>

LinuxDesktop::LinuxDesktop(QObject* parent)
    : Desktop(parent)
{
}

LinuxDesktop::~LinuxDesktop()
{
    removeTrayIcon();
}

bool LinuxDesktop::trayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void LinuxDesktop::showTrayIcon(const QString& iconPath, const QString& tip)
{
    if (!m_tray) {
        m_tray = new QSystemTrayIcon(this);
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick)
                emit trayLeftClicked();
            else if (r == QSystemTrayIcon::Context)
                emit trayRightClicked(QCursor::pos());
        });
    }
    if (iconPath != m_iconPath) {
        m_tray->setIcon(QIcon(iconPath));
        m_iconPath = iconPath;
    }
    if (m_tray->toolTip() != tip)
        m_tray->setToolTip(tip);
    if (!m_tray->isVisible())
        m_tray->show();
}

void LinuxDesktop::removeTrayIcon()
{
    if (m_tray)
        m_tray->hide();
}

bool LinuxDesktop::openWithShell(const QString& target)
{
    QUrl url;
    if (target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        url = QUrl(target, QUrl::TolerantMode);
    else
        url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

bool LinuxDesktop::exeStart(const QString& program, const QStringList& arguments)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

QString LinuxDesktop::clipboardText() const
{
    return QGuiApplication::clipboard()->text();
}

void LinuxDesktop::setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}
