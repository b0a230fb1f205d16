// The calendar's two HTML exports ("Сохранить как HTML документ" and
// "Сохранить по шаблону" with the built-in template) over five years of day
// texts: every day of the year has a record, and each year added a few lines
// to it (366 records, 40 lines each, about 15,000 lines).
//
// Prints, as medians of several runs, the time from the command to the end
// of the export and the longest stall of the window's event loop meanwhile
// (LoopWatch, bench/common/loopwatch.h). Target: no stall of 100 ms or more.
// Run with QT_QPA_PLATFORM=offscreen (set by the program). Exit status 1
// when the target is missed.
#include "../common/loopwatch.h"
#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/maintick.h"
#include "calendar/calendartab.h"
#include "core/clock.h"
#include "core/programpaths.h"
#include "core/settingsstore.h"
#include "core/textfile.h"
#include "support/fakedesktop.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kYears = 5;
constexpr int kLinesPerYear = 8;
constexpr int kRuns = 7;

QStringList fiveYears()
{
    QStringList lines;
    for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1)) { // a leap year: every day
        lines << d.toString(QStringLiteral("dd MM"));
        for (int y = 0; y < kYears; ++y) {
            for (int i = 0; i < kLinesPerYear; ++i)
                lines << QStringLiteral("%1: запись %2 — встреча с \"друзьями\" в 18:00, купить <подарок> & цветы")
                             .arg(2020 + y)
                             .arg(i + 1);
        }
        lines << QStringLiteral("&END&;");
    }
    return lines;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("saves"));
    const QStringList events = fiveYears();
    writeTextLines(dir.filePath(QStringLiteral("saves/prazdnik.sav")), events);

    SettingsStore settings(dir.filePath(QStringLiteral("dorvek.ini")));
    ProgramPaths paths(dir.path());
    FakeDesktop desktop;
    SystemClock clock;
    TForm6 confirm;
    MainTick tick(clock);
    AppContext ctx { settings, paths, desktop, clock, confirm, tick };
    QCalendarWidget mainCalendar;
    CalendarTab tab(ctx, &mainCalendar);
    tab.resize(500, 300);
    tab.show();
    tab.load();
    const QString target = dir.filePath(QStringLiteral("calendar"));
    tab.saveFileDialog = [&](const QString&, const PathChosen& chosen) { chosen(target); };
    tab.templateLines = [] { return QStringList(); }; // the built-in template

    struct Export
    {
        const char* name;
        void (CalendarTab::*run)();
        std::vector<double> total, stall;
    };
    Export exports[] = { { "as HTML", &CalendarTab::exportAsHtml, {}, {} },
        { "by template", &CalendarTab::exportByTemplate, {}, {} } };
    QSignalSpy done(&tab, &CalendarTab::exportDone);
    for (int run = 0; run < kRuns; ++run) {
        for (Export& e : exports) {
            desktop.calls.clear();
            LoopWatch watch;
            watch.start();
            QElapsedTimer t;
            t.start();
            (tab.*e.run)();
            if (!done.wait(120000) || desktop.calls.isEmpty()) {
                std::fprintf(stderr, "export %s did not end with its page\n", e.name);
                return 2;
            }
            e.total.push_back(t.nsecsElapsed() / 1e6);
            e.stall.push_back(watch.stop());
        }
    }

    std::printf("calendar of %lld lines (%d years of day texts), medians of %d runs\n",
        static_cast<long long>(events.size()), kYears, kRuns);
    bool ok = true;
    for (const Export& e : exports) {
        const double worst = *std::max_element(e.stall.begin(), e.stall.end());
        std::printf("%-12s %8.1f ms to its end; longest stall %.1f ms (median %.1f; target < 100)\n", e.name,
            median(e.total), worst, median(e.stall));
        ok = ok && worst < 100;
    }
    std::printf("%s\n", ok ? "targets met" : "TARGET MISSED");
    return ok ? 0 : 1;
}
