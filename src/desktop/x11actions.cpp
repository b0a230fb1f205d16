#include "desktop/x11actions.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/dpms.h>
#include <X11/keysym.h>

namespace X11Actions {

bool pressScrollLock(void* display)
{
    auto* d = static_cast<Display*>(display);
    if (!d)
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor))
        return false;
    const KeyCode code = XKeysymToKeycode(d, XK_Scroll_Lock);
    if (code == 0)
        return false;
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
    return true;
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
