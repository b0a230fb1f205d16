// The reminders' once-a-minute due check over 10,000 records (about 40,000
// lines, every mode mixed, a few of them due), as the timer runs it.
//
// Prints the median and the worst of 101 checks, in wall-clock time and in
// the thread's CPU time, and the time of building the list from the file's
// lines. The target, a check under 10 ms, is checked on the worst CPU time:
// on a busy machine the wall clock of a single check also counts the time
// the scheduler gave to other programs.
//
// Then the catch-up after a gap of seven days (a week asleep or stopped):
// the check of the first minute after it over the same records, 21 runs,
// target under 20 ms of CPU time for the worst.
// Exit status 1 when a target is missed.
#include "reminders/remindercatchup.h"
#include "reminders/reminderdue.h"
#include "reminders/reminderstore.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {
double cpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}
} // namespace

int main()
{
    constexpr int kRecords = 10000;
    constexpr int kRuns = 101;
    ReminderStore store;
    QStringList lines;
    for (int i = 0; i < kRecords; ++i) {
        ReminderStore::Fields f;
        f.day = 1 + i % 28;
        f.month = 1 + i % 12;
        f.hour = i % 24;
        f.minute = i % 60;
        f.dayCode = ReminderStore::dayCodes().at(i % 7);
        lines << ReminderStore::headerLines(ReminderStore::Mode(i % ReminderStore::ModeCount), f)
              << QStringLiteral("Напоминание номер %1").arg(i) << QStringLiteral("вторая строка текста")
              << ReminderStore::EndLine;
    }
    QElapsedTimer build;
    build.start();
    store.setLines(lines);
    const double buildMs = build.nsecsElapsed() / 1e6;

    std::vector<double> times;
    std::vector<double> cpu;
    int due = 0;
    QDateTime now(QDate(2024, 6, 5), QTime(9, 10));
    for (int r = 0; r < kRuns; ++r) {
        QElapsedTimer t;
        t.start();
        const double c0 = cpuMs();
        due = int(dueReminders(store.lines(), now, r == 0).size());
        times.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back(cpuMs() - c0);
        if (std::getenv("REMINDERS_BENCH_VERBOSE"))
            std::printf("%s: %.2f ms, %d due\n", qPrintable(now.toString(QStringLiteral("H:mm"))), times.back(), due);
        now = now.addSecs(60);
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    const double median = times[times.size() / 2];
    const double worst = times.back();
    std::printf("records %d, lines %lld\n", kRecords, static_cast<long long>(store.lines().size()));
    std::printf("due check, wall clock: median %.2f ms, worst %.2f ms (last check found %d due)\n", median, worst, due);
    std::printf("due check, CPU time: median %.2f ms, worst %.2f ms\n", cpu[cpu.size() / 2], cpu.back());
    std::printf("list built from the lines: %.2f ms\n", buildMs);
    const bool ok = cpu.back() < 10.0;
    std::printf("target: a check under 10 ms: %s\n", ok ? "met" : "MISSED");

    std::vector<double> catchUpWall;
    std::vector<double> catchUpCpu;
    int missed = 0;
    const QDateTime after(QDate(2024, 6, 12), QTime(9, 10));
    for (int r = 0; r < 21; ++r) {
        QElapsedTimer t;
        t.start();
        const double c0 = cpuMs();
        const Reminders::CheckResult res = Reminders::checkMinute(
            store.lines(), {}, Reminders::wallMinute(after.addDays(-Reminders::CatchUpDays)), after, false, true);
        missed = int(res.missed.size());
        catchUpWall.push_back(t.nsecsElapsed() / 1e6);
        catchUpCpu.push_back(cpuMs() - c0);
    }
    std::sort(catchUpWall.begin(), catchUpWall.end());
    std::sort(catchUpCpu.begin(), catchUpCpu.end());
    std::printf("catch-up of 7 days, wall clock: median %.2f ms, worst %.2f ms (%d missed)\n",
        catchUpWall[catchUpWall.size() / 2], catchUpWall.back(), missed);
    std::printf("catch-up of 7 days, CPU time: median %.2f ms, worst %.2f ms\n", catchUpCpu[catchUpCpu.size() / 2],
        catchUpCpu.back());
    const bool catchUpOk = catchUpCpu.back() < 20.0;
    std::printf("target: a catch-up under 20 ms: %s\n", catchUpOk ? "met" : "MISSED");
    return ok && catchUpOk ? 0 : 1;
}
