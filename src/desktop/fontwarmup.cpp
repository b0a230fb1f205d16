#include "desktop/fontwarmup.h"

#include <fontconfig/fontconfig.h>
#include <thread>

namespace {

// A program that ends before it made a window waits for the reading here.
struct WarmUp
{
    std::thread thread;
    ~WarmUp()
    {
        if (thread.joinable())
            thread.join();
    }
};

std::thread& warmUp()
{
    static WarmUp w;
    return w.thread;
}

} // namespace

void startFontWarmUp()
{
    // fontconfig keeps one configuration per process: once this thread has
    // read it, Qt's font database finds it loaded.
    if (!warmUp().joinable())
        warmUp() = std::thread([] { FcInit(); });
}

void finishFontWarmUp()
{
    if (warmUp().joinable())
        warmUp().join();
}
