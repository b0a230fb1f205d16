#pragma once
// The organizer's application object. An error (exception) that escapes an
// event handler does not end the program: the event is abandoned and the
// error's message goes to the error handler (MyExcept), which runs once the
// failed event has unwound, from the event loop.

#include "core/registration.h"

#include <QApplication>
#include <functional>

struct AppContext;

class DorvekApplication : public QApplication
{
    Q_OBJECT
public:
    using ErrorHandler = std::function<void(const QString& message)>;

    DorvekApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The handler of escaped errors; an empty one only prints the message.
    static void setErrorHandler(ErrorHandler handler);
    // Queues the message for the handler (what notify() does with an error).
    static void reportError(const QString& message);
};

// The handler of the main window: logs the error to "saves/error.sav" and
// asks, in the confirmation box, whether to mail a report to the author.
void MyExcept(AppContext& ctx, const QString& message);

// Makes MyExcept the handler of escaped errors and registers the "error"
// action of the confirmation box ("Да" mails the log), while the handle
// lives.
Registration installErrorReport(AppContext& ctx);
