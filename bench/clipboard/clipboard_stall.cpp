// How long the clipboard history's window stops answering while the monitor
// records a large text that another program holds on the X clipboard.
//
// Runs the real pieces (LinuxClipboard, ClipboardSession, TForm9 shown, its
// Timer_Buf at 1 s with monitoring on) for SECONDS seconds and, beside them,
// a 5 ms probe timer: the longest gap between two probe shots is the longest
// time the event loop, and so the window, was held. Prints every tick that
// recorded a text (its length and how long the tick took) and the longest
// gap. bench/dorvek_clipboard.sh copies the text with xclip meanwhile.
//
//   clipboard_stall [SECONDS]   (default 8)
#include "clipboard/clipboardsession.h"
#include "clipboard/clipboardwindow.h"
#include "desktop/linuxclipboard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTimer>

#include <cstdio>
#include <ctime>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 8;
    LinuxClipboard clipboard;
    ClipboardSession session(clipboard);
    TForm9 window(session);
    window.monitoringOn = [] { return true; };
    window.show();

    QElapsedTimer sinceStart;
    sinceStart.start();
    QObject::disconnect(window.Timer_Buf, &QTimer::timeout, &window, &TForm9::monitorStep);
    QObject::connect(window.Timer_Buf, &QTimer::timeout, &window, [&] {
        QElapsedTimer t;
        t.start();
        const int before = window.ListBox_Buf->count();
        window.monitorStep();
        if (window.ListBox_Buf->count() != before)
            std::printf("recorded %lld characters in a tick of %.1f ms at %lld ms\n",
                static_cast<long long>(session.history().record(0).size()), double(t.nsecsElapsed()) / 1e6,
                static_cast<long long>(sinceStart.elapsed()));
    });
    window.Timer_Buf->start();

    QElapsedTimer sinceLast;
    qint64 longest = 0;
    qint64 longestAt = 0;
    qint64 longestCpu = 0;
    qint64 lastCpu = 0;
    QTimer probe;
    probe.setInterval(5);
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        timespec ts {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        const qint64 cpu = qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
        if (sinceLast.isValid() && sinceLast.nsecsElapsed() > longest) {
            longest = sinceLast.nsecsElapsed();
            longestAt = sinceStart.elapsed();
            longestCpu = cpu - lastCpu;
        }
        lastCpu = cpu;
        sinceLast.start();
    });
    probe.start();
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    app.exec();
    std::printf("longest stall of the event loop: %.1f ms (probe every 5 ms), ending at %lld ms, %.1f ms of it "
                "the main thread's CPU time\n",
        double(longest) / 1e6, static_cast<long long>(longestAt), double(longestCpu) / 1e6);
    return 0;
}
