#pragma once
// The clipboard of an X11 session. Qt's QClipboard follows the selection's
// owner (XFixes) and says when it changes, writes, empties, and reads what
// this program owns. A text another program owns is fetched on a thread of
// its own with its own X connection (x11selection.h): Qt would wait for it
// on the main thread, which holds the windows for as long as a large text
// takes to come, and up to Qt's time limit when the owner never answers.
// While the fetch runs, read() says the clipboard is busy.

#include "desktop/clipboard.h"

#include <memory>

class LinuxClipboard : public Clipboard
{
    Q_OBJECT
public:
    explicit LinuxClipboard(QObject* parent = nullptr);
    ~LinuxClipboard() override;

    Reading read() override;
    void writeText(const QString& text) override;
    void empty() override;

    // How long a fetch waits for a silent owner at each step.
    static constexpr int kOwnerTimeoutMs = 5000;
    // How long read() waits for a fetch it started before calling the
    // clipboard busy for this look (a small text comes in that time).
    static constexpr int kQuickWaitMs = 20;

private:
    struct Fetch;
    Reading readThroughQt() const;

    QByteArray m_display; // the X display's name; empty when not on X11
    std::shared_ptr<Fetch> m_fetch; // the running or finished fetch
    quint64 m_generation = 0; // counts the clipboard's changes
};
