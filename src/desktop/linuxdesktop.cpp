/*
 * Implements Desktop for a Linux session using Qt, X11, D-Bus and a few system programs. The tray
 * icon is made lazily from the event loop by whenTrayReady(), which keeps only the newest pending
 * update, while the last icon path or picture is remembered so unchanged calls skip setIcon().
 * Opening goes through a ShellOpener running xdg-open, made on first use, and sounds through a
 * player loaded on first use. Power-off and sleep use logind on the system bus; notices use the
 * notification service on the session bus, with each key's server id kept in m_noticeIds so
 * repeats replace the earlier notice.
 */
#include "desktop/linuxdesktop.h"

#include "desktop/picture.h"
#include "desktop/shellopener.h"
#include "desktop/soundloader.h"
#include "desktop/x11actions.h"
#include "desktop/xdgautostart.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>

#include <utility>

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

void* x11Display()
{
    // Null without an application or off X11; the X11Actions calls receive it untyped.
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        return x11->display();
    return nullptr;
}

} // namespace

LinuxDesktop::LinuxDesktop(QObject* parent)
    : Desktop(parent)
{
}

LinuxDesktop::~LinuxDesktop()
{
    // Hides the icon; the QSystemTrayIcon itself is a child of this object and goes with it.
    removeTrayIcon();
}

bool LinuxDesktop::trayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void LinuxDesktop::ensureTray()
{
    if (!m_tray) {
        m_tray = new QSystemTrayIcon(this);
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            // Both a click and a double click count as the left button; a middle click emits
            // nothing.
            if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick)
                emit trayLeftClicked();
            else if (r == QSystemTrayIcon::Context)
                emit trayRightClicked(QCursor::pos());
        });
    }
}

void LinuxDesktop::whenTrayReady(std::function<void()> update)
{
    // Set before anything is queued, so a removeTrayIcon() before the timer fires cancels the
    // pending show.
    m_trayWanted = true;
    if (m_tray) {
        update();
        return;
    }
    // The first icon is made from the event loop: finding the notification
    // area (a question on the session bus, or the X tray's owner) does not
    // hold up the main window's start.
    m_trayUpdate = std::move(update);
    // One timer at most: two show calls before the loop runs keep only the second update, which
    // the single timer applies.
    if (m_trayQueued)
        return;
    m_trayQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_trayQueued = false;
        if (!m_trayWanted)
            return;
        ensureTray();
        // Taken out before running so each update is applied once.
        const std::function<void()> asked = std::exchange(m_trayUpdate, {});
        if (asked)
            asked();
    });
}

void LinuxDesktop::showTrayIcon(const QString& iconPath, const QString& tip)
{
    whenTrayReady([this, iconPath, tip] {
        // The icon is also reset when a picture was showing, so going back from a picture to the
        // same path still changes it.
        if (iconPath != m_iconPath || !m_picture.isEmpty()) {
            m_tray->setIcon(pictureIcon(iconPath));
            m_iconPath = iconPath;
            m_picture.clear();
        }
        if (m_tray->toolTip() != tip)
            m_tray->setToolTip(tip);
        if (!m_tray->isVisible())
            m_tray->show();
    });
}

void LinuxDesktop::showTrayPicture(const QByteArray& picture, const QString& tip)
{
    whenTrayReady([this, picture, tip] {
        // Compared by bytes: an identical picture keeps the icon and only the tip and visibility
        // are checked.
        if (picture != m_picture) {
            m_tray->setIcon(QIcon(QPixmap::fromImage(pictureFromBytes(picture))));
            m_picture = picture;
            m_iconPath.clear();
        }
        if (m_tray->toolTip() != tip)
            m_tray->setToolTip(tip);
        if (!m_tray->isVisible())
            m_tray->show();
    });
}

bool LinuxDesktop::autostartEnabled(const QString& program) const
{
    return xdgautostart::startsProgram(xdgautostart::autostartDir(), program);
}

bool LinuxDesktop::setAutostart(const QString& program, bool on, QString* error)
{
    return xdgautostart::setEntry(xdgautostart::autostartDir(), program, on, error);
}

void LinuxDesktop::removeTrayIcon()
{
    m_trayWanted = false;
    m_trayUpdate = {};
    // Only hidden: the tray object stays, and a later show reuses it without the queued step.
    if (m_tray)
        m_tray->hide();
}

bool LinuxDesktop::openWithShell(const QString& target)
{
    if (!m_opener) {
        // Made once; its failures reach callers as Desktop::openFailed().
        m_opener = new ShellOpener(QStringLiteral("xdg-open"), this);
        connect(m_opener, &ShellOpener::failed, this, &Desktop::openFailed);
    }
    // An address as it is encoded on the wire; a file by its full path.
    QString argument;
    // "://" or "mailto:" marks an address, sent encoded; anything else is a path made absolute
    // against the working directory, e.g. "docs/a.txt". The original target is handed along too,
    // for the failure message.
    if (target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        argument = QString::fromLatin1(QUrl(target, QUrl::TolerantMode).toEncoded());
    else
        argument = QFileInfo(target).absoluteFilePath();
    return m_opener->open(target, argument);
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

bool LinuxDesktop::playSound(const QString& wavPath, bool loop)
{
    if (!QFileInfo(wavPath).isFile())
        return false;
    // Loaded on the first call only: if loading fails, the warning shows once and every later call
    // returns false without retrying.
    if (!m_playerTried) {
        m_playerTried = true;
        QString error;
        m_player = loadSoundPlayer(this, &error);
        if (!m_player)
            qWarning("dorvek: sounds cannot be played: %s", qPrintable(error));
    }
    return m_player && m_player->play(wavPath, loop);
}

void LinuxDesktop::stopSounds()
{
    if (m_player)
        m_player->stopAll();
}

void LinuxDesktop::toggleScrollLockLight()
{
    X11Actions::toggleScrollLockLight(x11Display());
}

bool LinuxDesktop::ejectCdTray()
{
    // O_NONBLOCK lets the device open with no disc inside; a device that fails to open or refuse
    // the ioctl passes to the next one.
    for (const char* device : { "/dev/cdrom", "/dev/sr0" }) {
        const int fd = ::open(device, O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            continue;
        const bool ok = ::ioctl(fd, CDROMEJECT, 0) == 0;
        ::close(fd);
        if (ok)
            return true;
    }
    return false;
}

bool LinuxDesktop::monitorLowPower()
{
    return X11Actions::monitorStandby(x11Display());
}

bool LinuxDesktop::powerOff()
{
    // logind decides whether this user may power off; "false" keeps it from
    // asking for a password, so a refusal simply leaves the system running.
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
        QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
        QStringLiteral("PowerOff"));
    call << false;
    // true means the message was queued on the bus; logind's answer is not waited for.
    return bus.send(call);
}

void LinuxDesktop::watchSleep()
{
    // The flag is only set by a successful connect, so a call without a system bus can be repeated
    // later.
    if (m_watchingSleep)
        return;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    // Any sender: a forged signal can only make the reminders look at the
    // clock once more.
    m_watchingSleep = bus.connect(QString(), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
        SLOT(prepareForSleep(bool)));
}

void LinuxDesktop::prepareForSleep(bool sleeping)
{
    emit sleepChanged(sleeping);
}

namespace {
const QString kNoticeService = QStringLiteral("org.freedesktop.Notifications");
const QString kNoticePath = QStringLiteral("/org/freedesktop/Notifications");
} // namespace

void LinuxDesktop::notify(const QString& key, const QString& title, const QString& body, const QString& actionText)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Connected once, before the first Notify is sent, so a button pressed on that first notice is
    // already heard.
    if (!m_watchingNotices) {
        bus.connect(kNoticeService, kNoticePath, kNoticeService, QStringLiteral("ActionInvoked"), this,
            SLOT(notificationActionInvoked(uint, QString)));
        bus.connect(kNoticeService, kNoticePath, kNoticeService, QStringLiteral("NotificationClosed"), this,
            SLOT(notificationClosed(uint, uint)));
        m_watchingNotices = true;
    }
    QDBusMessage call
        = QDBusMessage::createMethodCall(kNoticeService, kNoticePath, kNoticeService, QStringLiteral("Notify"));
    QStringList actions;
    // The action's key is always "snooze"; notificationActionInvoked() acts on that key only.
    if (!actionText.isEmpty())
        actions << QStringLiteral("snooze") << actionText;
    // A server may read the body as markup: it is escaped to stay plain text.
    call << QStringLiteral("Dorvek") << m_noticeIds.value(key, 0u) << QStringLiteral("dorvek") << title
         << body.toHtmlEscaped() << actions << QVariantMap() << -1;
    // Not waited for: a missing server answers with an error nobody needs.
    QDBusPendingCallWatcher* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    // The id is stored only once the reply arrives; until then a notice under the same key is sent
    // with id 0.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, key](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<uint> reply = *w;
        if (!reply.isError())
            m_noticeIds.insert(key, reply.value());
        w->deleteLater();
    });
}

void LinuxDesktop::notificationActionInvoked(uint id, const QString& action)
{
    if (action != QLatin1String("snooze"))
        return;
    // The signals come from every notice the server shows; ids of other programs map to no key and
    // are ignored.
    const QString key = m_noticeIds.key(id);
    if (!key.isEmpty())
        emit notificationAction(key);
}

void LinuxDesktop::notificationClosed(uint id, uint reason)
{
    (void)reason;
    const QString key = m_noticeIds.key(id);
    // Forgetting the id makes the next notice under this key a new one instead of a replacement.
    if (!key.isEmpty())
        m_noticeIds.remove(key);
}

bool LinuxDesktop::openDateTimeSettings()
{
    struct Panel
    {
        const char* program;
        const char* argument;
    };
    static const Panel panels[] = {
        { "gnome-control-center", "datetime" },
        { "kcmshell5", "clock" },
        { "systemsettings", "kcm_clock" },
        { "cinnamon-settings", "calendar" },
        { "mate-time-admin", nullptr },
        { "time-admin", nullptr },
    };
    // Tried in order: the first program found on PATH decides the result, and a start that fails
    // there returns false without trying the rest.
    for (const Panel& p : panels) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(p.program));
        if (path.isEmpty())
            continue;
        QStringList args;
        if (p.argument)
            args << QLatin1String(p.argument);
        return QProcess::startDetached(path, args);
    }
    return false;
}
