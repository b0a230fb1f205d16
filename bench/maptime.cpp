// maptime: milliseconds from launching a command to the moment the X server
// maps its first top-level window.
//
//   maptime [-t SECONDS] [-k] -- COMMAND [ARGS...]
//
// Selects SubstructureNotify on the root window, then forks and execs the
// command in a process group of its own, and waits for the first MapNotify of
// a child of the root that is not override-redirect (menus and tooltips are).
// Prints the time in milliseconds with one decimal on stdout, then ends the
// command's process group (SIGTERM, then SIGKILL) unless -k is given.
// Exit status: 0 measured, 1 no window within the time limit (default 20 s),
// 2 usage or display error, 3 the command ended before it showed a window.

#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

void endGroup(pid_t pid)
{
    kill(-pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

int usage()
{
    std::fprintf(stderr, "usage: maptime [-t SECONDS] [-k] -- COMMAND [ARGS...]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    double limitMs = 20000;
    bool keep = false;
    int i = 1;
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            ++i;
            break;
        }
        if (std::strcmp(argv[i], "-k") == 0)
            keep = true;
        else if (std::strcmp(argv[i], "-t") == 0 && i + 1 < argc)
            limitMs = std::atof(argv[++i]) * 1000;
        else
            return usage();
    }
    if (i >= argc)
        return usage();
    char** command = argv + i;

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "maptime: cannot open the display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True); // nothing from before the launch counts

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("maptime: fork");
        return 2;
    }
    if (pid == 0) {
        setpgid(0, 0);
        close(ConnectionNumber(display));
        execvp(command[0], command);
        std::fprintf(stderr, "maptime: cannot start %s: %s\n", command[0], std::strerror(errno));
        _exit(127);
    }
    setpgid(pid, pid);

    int status = 1;
    double mapped = 0;
    pollfd pfd { ConnectionNumber(display), POLLIN, 0 };
    while (status == 1) {
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect) {
                mapped = nowMs();
                status = 0;
                break;
            }
        }
        if (status != 1)
            break;
        const double left = start + limitMs - nowMs();
        if (left <= 0)
            break;
        int childStatus = 0;
        if (waitpid(pid, &childStatus, WNOHANG) == pid) {
            std::fprintf(stderr, "maptime: %s ended before showing a window\n", command[0]);
            status = 3;
            break;
        }
        poll(&pfd, 1, left < 50 ? int(left) + 1 : 50);
    }

    if (status == 0)
        std::printf("%.1f\n", mapped - start);
    else if (status == 1)
        std::fprintf(stderr, "maptime: no window within %.0f s\n", limitMs / 1000);
    std::fflush(stdout);
    if (status != 3 && !keep)
        endGroup(pid);
    XCloseDisplay(display);
    return status;
}
