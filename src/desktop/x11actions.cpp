#include "desktop/x11actions.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

namespace X11Actions {

bool toggleScrollLockLight(void* display)
{
    // The light itself is switched: on many desktops the key does not
    // drive it at all, and a synthetic key press would reach the focused
    // program too.
    auto* d = static_cast<Display*>(display);
    if (!d)
        return false;
    const Atom name = XInternAtom(d, "Scroll Lock", False);
    int index = 0;
    Bool on = False;
    if (!XkbGetNamedIndicator(d, name, &index, &on, nullptr, nullptr))
        return false;
    const bool done = XkbSetNamedIndicator(d, name, True, !on, False, nullptr);
    XFlush(d);
    return done;
}

bool monitorStandby(void* display)
{
    auto* d = static_cast<Display*>(display);
    if (!d)
        return false;
    int event = 0, error = 0;
    if (!DPMSQueryExtension(d, &event, &error) || !DPMSCapable(d))
        return false;
    CARD16 level = 0;
    BOOL enabled = False;
    DPMSInfo(d, &level, &enabled);
    if (!enabled)
        DPMSEnable(d);
    DPMSForceLevel(d, DPMSModeStandby);
    XFlush(d);
    return true;
}

} // namespace X11Actions
