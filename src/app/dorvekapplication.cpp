#include "app/dorvekapplication.h"

#include <memory>

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/errorreport.h"

#include <QMetaObject>
#include <QtDebug>
#include <exception>

namespace {
DorvekApplication::ErrorHandler& errorHandler()
{
    static DorvekApplication::ErrorHandler handler;
    return handler;
}
} // namespace

DorvekApplication::DorvekApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool DorvekApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportError(QStringLiteral("Неизвестная ошибка"));
    }
    return false;
}

void DorvekApplication::setErrorHandler(ErrorHandler handler)
{
    errorHandler() = std::move(handler);
}

void DorvekApplication::reportError(const QString& message)
{
    // The handler shows a modal box; running it right here, possibly inside
    // a paint or a nested send, would open a loop in the middle of that work.
    // Queued, it runs from the event loop after the failed event is gone.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [message] {
            const ErrorHandler handler = errorHandler();
            if (!handler) {
                qWarning("%s", qPrintable(message));
                return;
            }
            try {
                handler(message);
            } catch (...) {
                // A handler that fails itself is not reported again: that
                // could go round forever.
                qWarning("error while reporting: %s", qPrintable(message));
            }
        },
        Qt::QueuedConnection);
}

void MyExcept(AppContext& ctx, const QString& message)
{
    appendErrorLog(ctx.paths, message, ctx.clock); // a log that cannot be written still asks
    ctx.confirm.askQuestion(message, QStringLiteral("error"), TForm6::Picture::Error,
        QStringLiteral("Обнаружена ошибка! Сообщить автору?"));
}

Registration installErrorReport(AppContext& ctx)
{
    Registration tag
        = ctx.confirm.actions().add(QStringLiteral("error"), [&ctx] { sendErrorReport(ctx.paths, ctx.desktop); });
    DorvekApplication::setErrorHandler([&ctx](const QString& message) { MyExcept(ctx, message); });
    return Registration([tag = std::make_shared<Registration>(std::move(tag))] {
        DorvekApplication::setErrorHandler({});
        tag->reset();
    });
}
