#include "app/errorguard.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QtDebug>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {
ErrorGuard::Handler& handler()
{
    static ErrorGuard::Handler h;
    return h;
}

ErrorGuard::Handler& lastWords()
{
    static ErrorGuard::Handler h;
    return h;
}

QString messageOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Неизвестная ошибка");
    }
}

[[noreturn]] void endAfterEscape()
{
    const std::exception_ptr error = std::current_exception();
    const QString message = error ? messageOf(error) : QStringLiteral("Неизвестная ошибка");
    std::fprintf(stderr, "dorvek: an error ended the program: %s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
    if (const ErrorGuard::Handler write = lastWords()) {
        try {
            write(message);
        } catch (...) {
            // Nothing more can be done on the way out.
        }
    }
    std::abort();
}
} // namespace

namespace ErrorGuard {

void setHandler(Handler h)
{
    handler() = std::move(h);
}

void report(const QString& message)
{
    // The handler shows a question; it comes from the event loop, after the
    // failed work has unwound.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        qWarning("%s", qPrintable(message));
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [message] {
            const Handler h = handler();
            if (!h) {
                qWarning("%s", qPrintable(message));
                return;
            }
            try {
                h(message);
            } catch (...) {
                // A handler that fails itself is not reported again: that
                // could go round forever.
                qWarning("error while reporting: %s", qPrintable(message));
            }
        },
        Qt::QueuedConnection);
}

bool run(const std::function<void()>& fn)
{
    try {
        fn();
        return true;
    } catch (...) {
        report(messageOf(std::current_exception()));
        return false;
    }
}

void setLastWords(Handler h)
{
    lastWords() = std::move(h);
}

void installTerminate()
{
    std::set_terminate(endAfterEscape);
}

} // namespace ErrorGuard
