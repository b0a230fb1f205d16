#pragma once
// Errors (exceptions) of the organizer's own code never unwind through Qt's
// frames, which Qt does not support. The places that call into a feature
// (the main tick's steps, the menu commands, the confirmation box's steps)
// run it through ErrorGuard::run(): an error is caught there, the rest of
// that call is abandoned, and its message goes to the error handler
// (MyExcept) from the event loop; the program goes on.
//
// An error that escapes anywhere else ends the program (std::terminate):
// its message goes to stderr and to the last-words writer (the error log)
// first.

#include <QString>
#include <functional>

namespace ErrorGuard {

using Handler = std::function<void(const QString& message)>;

// The handler of caught errors; an empty one only prints the message.
void setHandler(Handler handler);
// Queues the message for the handler.
void report(const QString& message);
// Runs `fn`; false when it threw (the error is reported).
bool run(const std::function<void()>& fn);

// What the end of the program writes before it aborts (the error log).
void setLastWords(Handler lastWords);
// Makes an escaped error end the program as described above.
void installTerminate();

} // namespace ErrorGuard
