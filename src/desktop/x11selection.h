#pragma once
// Reads the X clipboard (the CLIPBOARD selection) on an X connection of its
// own, so that it can run on a thread of its own: a large text or an owner
// that never answers then holds no window. Kept apart from Qt's GUI headers
// because Xlib's macros clash with Qt's names.

#include <QByteArray>
#include <QString>

namespace X11Selection {

struct Content
{
    enum Result {
        Text, // `text` is the clipboard's text
        NoText, // no owner, or no text among its targets
        Secret, // a text marked x-kde-passwordManagerHint = "secret"
        NoAnswer, // the owner did not answer within the time limit
        Failed, // no connection to the display
    };
    Result result = NoText;
    QString text;
};

// Asks the clipboard's owner on `displayName` for its targets, then for
// its text (UTF8_STRING, else STRING), following incremental (INCR)
// transfers. Gives up when the owner stays silent for `timeoutMs` at any
// step. Blocks: call it off the main thread.
Content readClipboard(const QByteArray& displayName, int timeoutMs);

} // namespace X11Selection
