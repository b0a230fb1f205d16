// Writes the template export of a day-text file with the built-in template,
// for the browser test: calendarexporttool <prazdnik.sav> <out.html>
#include "calendar/calendarexport.h"
#include "calendar/daytextstore.h"
#include "core/textfile.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: calendarexporttool <prazdnik.sav> <out.html>\n");
        return 2;
    }
    DayTextStore store;
    if (!store.load(args.at(1)))
        return 1;
    const QStringList lines = calendarByTemplate(store.lines(), defaultCalendarTemplate());
    return !lines.isEmpty() && writeTextLines(args.at(2), lines) ? 0 : 1;
}
