// Another program on the X clipboard, for the end-to-end tests and the
// benchmark:
//   clipboardowner secret TEXT   offers TEXT marked as a password
//                                (x-kde-passwordManagerHint = "secret"), as
//                                password managers do; ends when another
//                                program takes the clipboard
//   clipboardowner silent        takes the clipboard and never answers a
//                                request for its content (a hung program)
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

int silent()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 1;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False), w, CurrentTime);
    XSync(d, False);
    std::puts("owner");
    std::fflush(stdout);
    for (;;)
        pause(); // requests pile up unanswered
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "silent") == 0)
        return silent();
    if (argc != 3 || std::strcmp(argv[1], "secret") != 0) {
        std::fprintf(stderr, "usage: clipboardowner secret TEXT | clipboardowner silent\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    auto* data = new QMimeData;
    data->setText(QString::fromLocal8Bit(argv[2]));
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data, QClipboard::Clipboard);
    QObject::connect(clipboard, &QClipboard::changed, &app, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
            QCoreApplication::quit();
    });
    std::puts("owner");
    std::fflush(stdout);
    return app.exec();
}
