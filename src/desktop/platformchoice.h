#pragma once
// Which of Qt's platforms the programs start on. In a Wayland session that
// offers XWayland they run on it (Qt's xcb platform): a Wayland window may
// not watch the clipboard of other programs, place itself, switch the
// keyboard's lights or stay above the others, and XWayland gives them all
// of that as on X11. Without XWayland they run as Wayland programs and
// those parts are off (waylandLimitsText). QT_QPA_PLATFORM set by the user
// always wins. Only Core types: called before the application object exists.

#include <QByteArray>
#include <QString>

namespace PlatformChoice {

// The session as the environment describes it.
struct Session
{
    QByteArray qpaPlatform; // QT_QPA_PLATFORM
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray x11Display; // DISPLAY
    QByteArray sessionType; // XDG_SESSION_TYPE
};

Session currentSession();

// The platform to start on: "xcb", "wayland", or empty to leave it to Qt
// (the user chose one, or the session is not a Wayland session).
QByteArray platformFor(const Session& session);

// Call first thing in main(), before the application object: sets
// QT_QPA_PLATFORM for Qt to read. The object takes it out of the
// environment again in release() (or when it goes), so that programs
// started later (a browser, the note program) choose for themselves.
class Start
{
public:
    Start();
    ~Start();
    Start(const Start&) = delete;
    Start& operator=(const Start&) = delete;
    // Once the application object exists.
    void release();
    QByteArray platform() const { return m_platform; }

private:
    QByteArray m_platform;
};

// Whether Qt's platform name (QGuiApplication::platformName()) is Wayland's.
bool isWaylandPlatform(const QString& platformName);

// The one message of a start as a Wayland program: what is off and why.
QString waylandLimitsText();

} // namespace PlatformChoice
