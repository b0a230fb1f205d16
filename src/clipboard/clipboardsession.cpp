/*
 * Connects the history to the clipboard. A change signal sets m_mayHaveChanged and asks the window
 * for a look. tick reads the clipboard only while that flag is set, and clears it after a read
 * that was not busy.
 */
#include "clipboard/clipboardsession.h"

#include "desktop/clipboard.h"

ClipboardSession::ClipboardSession(Clipboard& clipboard, QObject* parent)
    : QObject(parent)
    , m_clipboard(clipboard)
{
    connect(&m_clipboard, &Clipboard::changed, this, [this] {
        m_mayHaveChanged = true;
        emit lookWanted();
    });
}

ClipboardSession::Tick ClipboardSession::tick(bool monitoring)
{
    if (!monitoring)
        return Tick::Off;
    if (!m_mayHaveChanged)
        return Tick::Unchanged;
    const Clipboard::Reading reading = m_clipboard.read();
    // The flag stays set, so the next tick reads again.
    if (reading.kind == Clipboard::Reading::Busy)
        return Tick::Skipped;
    // Cleared before the kind is checked, so non-text content is not read again until the next
    // change.
    m_mayHaveChanged = false;
    // A picture, a file list or a password leaves the last recorded text as
    // it is: the same text copied again afterwards is not recorded twice.
    if (reading.kind != Clipboard::Reading::Text)
        return Tick::Unchanged;
    QString writeBack;
    if (!m_history.offer(reading.text, &writeBack))
        return Tick::Unchanged;
    if (!writeBack.isEmpty())
        m_clipboard.writeText(writeBack);
    return Tick::Recorded;
}

bool ClipboardSession::putBack(qsizetype index)
{
    if (!m_history.isOlderEntry(index))
        return false;
    m_clipboard.writeText(m_history.clipboardText(index));
    return true;
}

bool ClipboardSession::remove(qsizetype index)
{
    return m_history.remove(index);
}

void ClipboardSession::clearHistory()
{
    m_history.clear();
    // Setting the flag makes the text still on the clipboard be read and recorded again.
    m_mayHaveChanged = true;
    emit lookWanted();
}

void ClipboardSession::emptyClipboard()
{
    m_clipboard.empty();
}
