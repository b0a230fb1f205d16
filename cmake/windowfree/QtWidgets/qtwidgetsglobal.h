// Found first on the include path of the window-free library organizer_core
// (see cmake/WindowFree.cmake): every Qt Widgets header includes this one.
#error "organizer_core is window-free: it may not include a Qt Widgets header (move the window to organizer_gui)"
