#pragma once
// Requests to the X server that Qt has no call for, kept in a file of their
// own because Xlib's macros clash with Qt's names. `display` is the
// connection Qt uses (an Xlib Display*); null means not on X11.

namespace X11Actions {

// Scroll Lock's keyboard light changes state (as a press and release of
// the key would make it).
bool toggleScrollLockLight(void* display);
// The monitor's DPMS standby (its low-power state); DPMS is enabled first
// when it is off. False when the server has no DPMS.
bool monitorStandby(void* display);

} // namespace X11Actions
