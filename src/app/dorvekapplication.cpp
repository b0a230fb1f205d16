/*
 * Connects the application object to ErrorGuard and wires up the error report. A caught error goes
 * to MyExcept, which logs it and asks in the confirmation box. installErrorReport sets the
 * handler, the last words and the "error" action together, and its handle undoes all three.
 */
#include "app/dorvekapplication.h"

#include <memory>

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/errorguard.h"
#include "app/errorreport.h"

DorvekApplication::DorvekApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Set in the constructor, so an error that escapes at any later point ends through
    // ErrorGuard's terminate handler.
    ErrorGuard::installTerminate();
}

void DorvekApplication::setErrorHandler(ErrorHandler handler)
{
    ErrorGuard::setHandler(std::move(handler));
}

void DorvekApplication::reportError(const QString& message)
{
    ErrorGuard::report(message);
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
    ErrorGuard::setLastWords([&ctx](const QString& message) { appendErrorLog(ctx.paths, message, ctx.clock); });
    // The tag is kept in a shared_ptr that the release lambda owns. On release, the handler and
    // last words are emptied before the tag goes. The captured ctx must outlive the handle.
    return Registration([tag = std::make_shared<Registration>(std::move(tag))] {
        DorvekApplication::setErrorHandler({});
        ErrorGuard::setLastWords({});
        tag->reset();
    });
}
