/*
 * Reads the CLIPBOARD selection's text over a private X connection, following the selection
 * protocol. readClipboard opens the display, makes a hidden requestor window, and drives a
 * Connection through up to three conversions in order: TARGETS, then the password-manager hint
 * when it is offered, then UTF8_STRING or STRING. Each conversion in Connection::convert sends the
 * request and waits in waitFor for the owner's SelectionNotify. It then reads and deletes the
 * answer property with takeProperty, looping over pieces for INCR transfers. The Connection owns
 * the display and the window, so every early return releases them.
 */
#include "desktop/x11selection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <climits>
#include <poll.h>

namespace X11Selection {

namespace {

using Clock = std::chrono::steady_clock;

// Owns the display connection and the requestor window. The destructor destroys the window before
// closing the display the window belongs to, and it runs on every return of readClipboard.
// `property` is the property on `w` where owners put their answers, and `timeoutMs` bounds each
// single wait.
struct Connection
{
    Display* d = nullptr;
    Window w = 0;
    Atom clipboard = 0;
    Atom property = 0;
    Atom incr = 0;
    int timeoutMs = 0;

    ~Connection()
    {
        if (!d)
            return;
        if (w)
            XDestroyWindow(d, w);
        XCloseDisplay(d);
    }

    // Waits for the next event that `match` accepts; false after timeoutMs
    // without one.
    template <typename Match> bool waitFor(XEvent* ev, Match match)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // Events already queued are examined first, and unmatched ones are dropped; poll runs
            // only once the queue is empty.
            while (XPending(d) > 0) {
                XNextEvent(d, ev);
                if (match(*ev))
                    return true;
            }
            // The deadline is set per call, so every conversion and every INCR piece gets the full
            // timeout. A poll woken by unrelated traffic loops back and then polls only for the
            // time still left.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd p { ConnectionNumber(d), POLLIN, 0 };
            poll(&p, 1, int(left));
        }
    }

    // The whole property (and deletes it): its type and bytes; items of
    // format 32 come as longs, as Xlib gives them.
    bool takeProperty(Atom* type, int* format, QByteArray* out)
    {
        out->clear();
        long offset = 0;
        for (;;) {
            unsigned char* data = nullptr;
            unsigned long items = 0;
            unsigned long after = 0;
            // A length of LONG_MAX / 4, counted in 32-bit units, asks for everything left; `after`
            // reports the bytes still unread when the server caps the reply.
            if (XGetWindowProperty(
                    d, w, property, offset, LONG_MAX / 4, False, AnyPropertyType, type, format, &items, &after, &data)
                != Success)
                return false;
            // Xlib returns format-32 items as longs in memory, so each item takes sizeof(long)
            // bytes (eight on a 64-bit build) rather than four.
            const int unit = *format == 32 ? int(sizeof(long)) : *format / 8;
            if (data) {
                out->append(reinterpret_cast<const char*>(data), qsizetype(items) * unit);
                XFree(data);
            }
            if (after == 0)
                break;
            // The offset counts 32-bit units of the property's own data: 6000 items of format 8
            // move it by 1500, and 100 items of format 32 move it by 100.
            offset += long(items) * (*format / 8) / 4;
        }
        // Deleting the property is what tells an INCR sender to put the next piece.
        XDeleteProperty(d, w, property);
        XFlush(d);
        return true;
    }

    enum class Got { Data, Nothing, Silent };
    // Converts the selection to `target` and collects the answer.
    Got convert(Atom target, Atom* type, int* format, QByteArray* out)
    {
        // The answer arrives as a SelectionNotify naming `w` as requestor; a property of None
        // there means the owner refused this target.
        XConvertSelection(d, clipboard, target, property, w, CurrentTime);
        XFlush(d);
        XEvent ev;
        if (!waitFor(&ev, [this](const XEvent& e) { return e.type == SelectionNotify && e.xselection.requestor == w; }))
            return Got::Silent;
        if (ev.xselection.property == None)
            return Got::Nothing;
        if (!takeProperty(type, format, out))
            return Got::Nothing;
        // An INCR answer's first property holds only a size hint; its deletion in takeProperty has
        // already asked for the first piece.
        if (*type != incr)
            return Got::Data;
        // Incremental: each deleted property brings the next piece; an empty
        // piece ends it.
        QByteArray all;
        for (;;) {
            // Only PropertyNewValue counts, because the PropertyDelete events from takeProperty's
            // own deletions arrive too. Both kinds come only because readClipboard selected
            // PropertyChangeMask on `w` before any conversion.
            if (!waitFor(&ev, [this](const XEvent& e) {
                    return e.type == PropertyNotify && e.xproperty.window == w && e.xproperty.atom == property
                        && e.xproperty.state == PropertyNewValue;
                }))
                return Got::Silent;
            QByteArray piece;
            if (!takeProperty(type, format, &piece))
                return Got::Nothing;
            if (piece.isEmpty())
                break;
            all += piece;
        }
        *out = all;
        return Got::Data;
    }
};

} // namespace

Content readClipboard(const QByteArray& displayName, int timeoutMs)
{
    Connection c;
    c.timeoutMs = timeoutMs;
    c.d = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!c.d)
        return { Content::Failed, QString() };
    c.clipboard = XInternAtom(c.d, "CLIPBOARD", False);
    // With no owner the answer is known without a window or any waiting.
    if (XGetSelectionOwner(c.d, c.clipboard) == None)
        return { Content::NoText, QString() };
    // An unmapped 1x1 window serves only as the requestor and as the holder of the answer
    // property.
    c.w = XCreateSimpleWindow(c.d, DefaultRootWindow(c.d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(c.d, c.w, PropertyChangeMask);
    c.property = XInternAtom(c.d, "DORVEK_CLIPBOARD", False);
    c.incr = XInternAtom(c.d, "INCR", False);
    const Atom targetsAtom = XInternAtom(c.d, "TARGETS", False);
    const Atom utf8 = XInternAtom(c.d, "UTF8_STRING", False);
    const Atom hint = XInternAtom(c.d, "x-kde-passwordManagerHint", False);

    Atom type = None;
    int format = 0;
    QByteArray bytes;
    switch (c.convert(targetsAtom, &type, &format, &bytes)) {
    case Connection::Got::Silent:
        return { Content::NoAnswer, QString() };
    case Connection::Got::Nothing:
        return { Content::NoText, QString() };
    case Connection::Got::Data:
        break;
    }
    bool hasUtf8 = false;
    bool hasString = false;
    bool hasHint = false;
    // TARGETS is a list of atoms in format 32, read as unsigned longs by takeProperty's rule. Any
    // other format leaves all three flags false, and the result is then NoText.
    if (format == 32) {
        const auto* atoms = reinterpret_cast<const unsigned long*>(bytes.constData());
        for (qsizetype i = 0; i < bytes.size() / qsizetype(sizeof(unsigned long)); ++i) {
            hasUtf8 = hasUtf8 || atoms[i] == utf8;
            hasString = hasString || atoms[i] == XA_STRING;
            hasHint = hasHint || atoms[i] == hint;
        }
    }
    // The hint is asked for before the text, so a secret text is never fetched. A value of
    // "secret" ends the read; surrounding whitespace is trimmed, so "secret\n" matches too. A
    // refusal or any other value falls through to the text.
    if (hasHint) {
        const Connection::Got got = c.convert(hint, &type, &format, &bytes);
        if (got == Connection::Got::Silent)
            return { Content::NoAnswer, QString() };
        if (got == Connection::Got::Data && bytes.trimmed() == "secret")
            return { Content::Secret, QString() };
    }
    if (!hasUtf8 && !hasString)
        return { Content::NoText, QString() };
    // UTF8_STRING is preferred when it is listed, but the owner may answer with another type. The
    // decoding follows the type actually returned: STRING as Latin-1, anything else as UTF-8.
    switch (c.convert(hasUtf8 ? utf8 : XA_STRING, &type, &format, &bytes)) {
    case Connection::Got::Silent:
        return { Content::NoAnswer, QString() };
    case Connection::Got::Nothing:
        return { Content::NoText, QString() };
    case Connection::Got::Data:
        break;
    }
    return { Content::Text, type == XA_STRING ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes) };
}

} // namespace X11Selection
