#pragma once
// The organizer's application object. Errors of the organizer's own code are
// caught where it is called (see ErrorGuard) and reported through MyExcept;
// one that escapes through Qt's frames ends the program after writing its
// message to stderr and the error log.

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

    // The handler of caught errors; an empty one only prints the message.
    static void setErrorHandler(ErrorHandler handler);
    // Queues the message for the handler.
    static void reportError(const QString& message);
};

// The handler of the main window: logs the error to "saves/error.sav" and
// asks, in the confirmation box, whether to mail a report to the author.
void MyExcept(AppContext& ctx, const QString& message);

// Makes MyExcept the handler of caught errors, the error log the last words
// of an error that ends the program, and registers the "error" action of the
// confirmation box ("Да" mails the log), while the handle lives.
Registration installErrorReport(AppContext& ctx);
