#include "desktop/fontwarmup.h"

#include <fontconfig/fontconfig.h>
#include <thread>

void startFontWarmUp()
{
    // fontconfig keeps one configuration per process, created once under its
    // own lock: Qt's font database later finds it loaded.
    std::thread([] { FcInit(); }).detach();
}
