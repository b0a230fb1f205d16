/*
 * Picks Qt's platform from the environment before the application object exists and holds it in
 * QT_QPA_PLATFORM while a Start object lives. platformFor leaves the choice to Qt unless the
 * session is Wayland and the user set none.
 */
#include "desktop/platformchoice.h"

#include <QtGlobal>

namespace PlatformChoice {

Session currentSession()
{
    return { qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"), qgetenv("XDG_SESSION_TYPE") };
}

QByteArray platformFor(const Session& session)
{
    if (!session.qpaPlatform.isEmpty())
        return {};
    const bool wayland = !session.waylandDisplay.isEmpty() || session.sessionType == "wayland";
    if (!wayland)
        return {};
    // With DISPLAY set too, XWayland is there: WAYLAND_DISPLAY=wayland-0 and DISPLAY=:0 give
    // "xcb"; no DISPLAY gives "wayland".
    return session.x11Display.isEmpty() ? QByteArrayLiteral("wayland") : QByteArrayLiteral("xcb");
}

Start::Start()
    : m_platform(platformFor(currentSession()))
{
    if (!m_platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", m_platform);
}

Start::~Start()
{
    release();
}

void Start::release()
{
    // Removes only the value this object wrote, so release() followed by the destructor is
    // harmless: the second call no longer matches.
    if (!m_platform.isEmpty() && qgetenv("QT_QPA_PLATFORM") == m_platform)
        qunsetenv("QT_QPA_PLATFORM");
}

bool isWaylandPlatform(const QString& platformName)
{
    return platformName.startsWith(QLatin1String("wayland"));
}

QString waylandLimitsText()
{
    return QStringLiteral("Программа работает в сеансе Wayland без XWayland. Wayland не позволяет обычному окну "
                          "следить за буфером обмена других программ, ставить свои окна на место, переключать "
                          "индикатор Scroll Lock, переводить монитор в режим ожидания и держать окно поверх всех "
                          "остальных, поэтому здесь это выключено: история буфера обмена запоминает только то, что "
                          "скопировано в самой программе, а окна размещает рабочий стол.\n\n"
                          "Чтобы всё работало, установите XWayland (пакет xwayland) и войдите в сеанс заново.");
}

} // namespace PlatformChoice
