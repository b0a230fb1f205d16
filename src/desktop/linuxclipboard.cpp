#include "desktop/linuxclipboard.h"

#include "desktop/platformchoice.h"
#include "desktop/x11selection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <X11/Xlib.h>

namespace {

// Password managers (KeePassXC, KDE's) offer this target with the text of a
// password so that clipboard histories leave it out.
const QString kPasswordHint = QStringLiteral("x-kde-passwordManagerHint");

} // namespace

// Shared by read() and the thread that fetches; the thread keeps it alive
// when read() has dropped it (a change made the fetch stale).
struct LinuxClipboard::Fetch
{
    quint64 generation = 0;
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    X11Selection::Content content;
};

LinuxClipboard::LinuxClipboard(QObject* parent)
    : Clipboard(parent)
{
    // Not on X11 (Wayland, offscreen): Qt reads the clipboard itself.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (Display* display = x11 ? x11->display() : nullptr)
        m_display = QByteArray(XDisplayString(display));
    // A Wayland program hears of other programs' copies only when it gets
    // the keyboard: the watch keeps to this program's own copies there
    // (desktop/platformchoice.h).
    const bool wayland = PlatformChoice::isWaylandPlatform(QGuiApplication::platformName());
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this, wayland](QClipboard::Mode mode) {
        if (mode != QClipboard::Clipboard)
            return;
        if (wayland && !QGuiApplication::clipboard()->ownsClipboard())
            return;
        ++m_generation;
        emit changed();
    });
}

LinuxClipboard::~LinuxClipboard() = default;

Clipboard::Reading LinuxClipboard::readThroughQt() const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data)
        return { Reading::Busy, QString() };
    if (data->formats().contains(kPasswordHint) && data->data(kPasswordHint).trimmed() == "secret")
        return { Reading::Secret, QString() };
    if (!data->hasText())
        return { Reading::NoText, QString() };
    const QString text = data->text();
    return { text.isEmpty() ? Reading::NoText : Reading::Text, text };
}

Clipboard::Reading LinuxClipboard::read()
{
    if (m_display.isEmpty() || QGuiApplication::clipboard()->ownsClipboard()) {
        m_fetch.reset();
        return readThroughQt(); // nothing to wait for
    }
    if (m_fetch && m_fetch->generation != m_generation)
        m_fetch.reset(); // the clipboard changed since it started
    if (!m_fetch) {
        auto fetch = std::make_shared<Fetch>();
        fetch->generation = m_generation;
        std::thread([fetch, display = m_display] {
            X11Selection::Content content = X11Selection::readClipboard(display, kOwnerTimeoutMs);
            const std::lock_guard<std::mutex> hold(fetch->lock);
            fetch->content = std::move(content);
            fetch->done = true;
            fetch->finished.notify_all();
        }).detach();
        m_fetch = fetch;
    }
    X11Selection::Content content;
    {
        std::unique_lock<std::mutex> hold(m_fetch->lock);
        if (!m_fetch->finished.wait_for(
                hold, std::chrono::milliseconds(kQuickWaitMs), [this] { return m_fetch->done; }))
            return { Reading::Busy, QString() };
        content = std::move(m_fetch->content);
    }
    m_fetch.reset();
    switch (content.result) {
    case X11Selection::Content::Text:
        return { content.text.isEmpty() ? Reading::NoText : Reading::Text, content.text };
    case X11Selection::Content::NoText:
        return { Reading::NoText, QString() };
    case X11Selection::Content::Secret:
        return { Reading::Secret, QString() };
    case X11Selection::Content::NoAnswer:
        return { Reading::Busy, QString() }; // the next look asks again
    case X11Selection::Content::Failed:
        break;
    }
    return readThroughQt();
}

void LinuxClipboard::writeText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void LinuxClipboard::empty()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}
