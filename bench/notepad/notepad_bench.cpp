// Open and save of a 1,000,000-line notepad (about 60 MB, 500 lines a page)
// with the progress window on, under the offscreen platform.
//
// Prints, as medians of several runs:
//   open      reading the file into the store and opening the last page
//   page      a click on a page in the page list "Открыть страницу" (the
//             page's text shown, the open page remembered in the settings)
//   save      the Save of "Сохранить" after one typed character, to its
//             end (the file is written on a worker thread)
//   plain     writing the same bytes with one QFile write and an fsync (the
//             yardstick: the save goes through a temporary file that is
//             synced to disk before the rename, so the plain write is synced
//             too; the same write without fsync is printed for reference)
//   blocked   the longest stretch during a save in which the event loop
//             could not run (LoopWatch, bench/common/loopwatch.h)
//   export    "Сохранить всё как..." HTML of a 100,000-line notepad: the time
//             to its end and the longest block of the event loop meanwhile
//             (the export runs on a worker thread)
// and checks the targets: a page from the list within 20 ms, save within 3x
// plain, blocked under 100 ms.
// NOTEPAD_BENCH_BIG=1 adds opens and saves of a single page of about
// 50 MB (900,000 lines), for information: each save after one typed
// character, to its end, with the longest block of the event loop during
// it; and, for comparison, the page's text taken out of the text area in
// one go. NOTEPAD_BENCH_BIG=2 runs only that.
// Exit status 1 when a target is missed.
#include "../common/loopwatch.h"
#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/maintick.h"
#include "core/clock.h"
#include "core/programpaths.h"
#include "core/settingsstore.h"
#include "core/textfile.h"
#include "notepad/notepadtab.h"
#include "notepad/pagelistwindow.h"
#include "support/fakedesktop.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLines = 1000000;
constexpr int kLinesPerPage = 500;
constexpr int kRuns = 7;

QByteArray makeNotepad(int count = kLines)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (i % kLinesPerPage == 0 && i > 0)
            lines << QStringLiteral("$title=Страница %1").arg(i / kLinesPerPage);
        else
            lines << QStringLiteral("Строка %1 заметок: купить хлеб, позвонить Ивану, план").arg(i, 6);
    }
    return text1251::joinLines(lines);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

// Saves the open page and waits for the save's end; false when it failed.
bool saveAndWait(NotepadTab& tab)
{
    QSignalSpy done(&tab, &NotepadTab::saveDone);
    tab.save();
    return done.wait(120000) && done.first().at(0).toBool();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("saves"));
    const QString storePath = dir.filePath(QStringLiteral("saves/blocknot.sav"));
    const QByteArray bytes = makeNotepad();
    saveTextFile(storePath, bytes);

    SettingsStore settings(dir.filePath(QStringLiteral("dorvek.ini")));
    ProgramPaths paths(dir.path());
    FakeDesktop desktop;
    SystemClock clock;
    TForm6 confirm;
    MainTick tick(clock);
    AppContext ctx { settings, paths, desktop, clock, confirm, tick };
    NotepadTab tab(ctx);
    tab.resize(600, 400);
    tab.show();
    TForm7& pageList = *tab.pageList(); // the tab opens the page it announces
    const QString lastPage = QStringLiteral("Страница %1").arg((kLines - 1) / kLinesPerPage);

    const int bigMode = qEnvironmentVariableIntValue("NOTEPAD_BENCH_BIG");
    std::vector<double> open, page, pageShown, save, plain, plainNoSync, blocked;
    for (int run = 0; run < (bigMode == 2 ? 0 : kRuns); ++run) {
        QElapsedTimer t;
        t.start();
        tab.loadStore();
        tab.OpenBookStr(lastPage);
        open.push_back(ms(t));

        pageList.ListNameTitle();
        QListWidgetItem* item = pageList.LB_Title->item(pageList.LB_Title->count() / 2 + run);
        t.restart();
        emit pageList.LB_Title->itemClicked(item);
        QCoreApplication::processEvents();
        page.push_back(ms(t));
        // The store's share of it: the page decoded and shown, without the
        // settings file that remembers the open page (written and synced).
        t.restart();
        tab.Memo1->setPlainText(tab.store().pageText(item->text()).join(QLatin1Char('\n')));
        QCoreApplication::processEvents();
        pageShown.push_back(ms(t));
        if (tab.Memo1->document()->blockCount() != kLinesPerPage - 1) {
            std::fprintf(stderr, "page %s not shown\n", qPrintable(item->text()));
            return 2;
        }

        QTest::keyClicks(tab.Memo1, QStringLiteral("x"));
        LoopWatch watch;
        watch.start();
        t.restart();
        const bool saved = saveAndWait(tab);
        save.push_back(ms(t));
        blocked.push_back(watch.stop());
        if (!saved || tab.saveEnabled()) {
            std::fprintf(stderr, "save failed\n");
            return 2;
        }

        QByteArray written;
        readFileBytes(storePath, &written);
        for (bool sync : { false, true }) {
            QFile::remove(dir.filePath(QStringLiteral("plain.sav")));
            t.restart();
            QFile f(dir.filePath(QStringLiteral("plain.sav")));
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(written);
            f.flush();
            if (sync)
                ::fsync(f.handle());
            (sync ? plain : plainNoSync).push_back(ms(t));
            // Synced in any case, so its data is not still being written
            // while the next run is timed.
            ::fsync(f.handle());
            f.close();
        }
    }

    // A single page of about 50 MB: opened, edited and saved three times.
    // Reported for information (no target): the page's text is taken out of
    // the text area a slice at a time (PageTextTake), then encoded and
    // written on a worker.
    constexpr int kBigRuns = 3;
    std::vector<double> bigSave, bigBlocked;
    double bigOpen = 0, bigMb = 0, bigTake = 0;
    if (bigMode > 0) {
        QStringList bigPage;
        for (int i = 0; i < 900000; ++i)
            bigPage << QStringLiteral("Большая страница, строка %1: текст текст текст").arg(i, 7);
        bigPage.prepend(QStringLiteral("$title=Big"));
        const QByteArray big = text1251::joinLines(bigPage);
        bigMb = big.size() / 1e6;
        saveTextFile(storePath, big);
        QElapsedTimer t;
        t.start();
        tab.loadStore();
        tab.OpenBookStr(QStringLiteral("Big"));
        bigOpen = ms(t);
        for (int run = 0; run < kBigRuns; ++run) {
            tab.Memo1->moveCursor(QTextCursor::Start);
            QTest::keyClicks(tab.Memo1, QStringLiteral("x"));
            LoopWatch watch;
            watch.start();
            t.restart();
            if (!saveAndWait(tab)) {
                std::fprintf(stderr, "big save failed\n");
                return 2;
            }
            bigSave.push_back(ms(t));
            bigBlocked.push_back(watch.stop());
        }
        // For comparison: the text taken out of the text area in one go.
        t.restart();
        const QString taken = tab.Memo1->document()->toRawText();
        bigTake = ms(t);
    }

    // "Сохранить всё как..." (HTML) of a 100,000-line notepad, in the
    // background: the event loop keeps going.
    if (bigMode == 2) {
        std::printf("big page %.0f MB: open %.0f ms; %d saves: to the end %.0f-%.0f ms, longest block %.0f-%.0f ms"
                    " (the text out of the text area in one go: %.0f ms)\n",
            bigMb, bigOpen, kBigRuns, *std::min_element(bigSave.begin(), bigSave.end()),
            *std::max_element(bigSave.begin(), bigSave.end()), *std::min_element(bigBlocked.begin(), bigBlocked.end()),
            *std::max_element(bigBlocked.begin(), bigBlocked.end()), bigTake);
        return 0;
    }
    constexpr int kExportLines = 100000;
    saveTextFile(storePath, makeNotepad(kExportLines));
    tab.loadStore();
    const QString exportTarget = dir.filePath(QStringLiteral("all"));
    QFile::remove(exportTarget + QStringLiteral(".html"));
    tab.saveFileDialog = [&](const QString&, const QString&, const PathChosen& chosen) { chosen(exportTarget); };
    QSignalSpy exported(&tab, &NotepadTab::exportDone);
    double exportMs = 0, exportBlocked = 0;
    {
        LoopWatch watch;
        watch.start();
        QElapsedTimer t;
        t.start();
        tab.exportAllAsHtml();
        if (!exported.wait(120000)) {
            std::fprintf(stderr, "export did not end\n");
            return 2;
        }
        exportMs = ms(t);
        exportBlocked = watch.stop();
    }

    const double o = median(open), pg = median(page), s = median(save), p = median(plain),
                 b = *std::max_element(blocked.begin(), blocked.end());
    std::printf("notepad of %d lines, %.1f MB, medians of %d runs\n", kLines, bytes.size() / 1e6, kRuns);
    std::printf("open     %8.1f ms (the store read, the last page shown)\n", o);
    std::printf("page     %8.1f ms (a page of %d lines from the page list; target <= 20)\n", pg, kLinesPerPage - 1);
    std::printf(
        "  shown  %8.1f ms (of which the page decoded and shown; the rest is the settings save)\n", median(pageShown));
    std::printf("save     %8.1f ms (progress window on)\n", s);
    std::printf("plain    %8.1f ms (one QFile write of the same bytes, synced)\n", p);
    std::printf("unsynced %8.1f ms (the same write without fsync, for reference)\n", median(plainNoSync));
    std::printf("ratio    %8.2f x  (target <= 3)\n", s / p);
    std::printf("blocked  %8.1f ms longest, over all runs (target < 100)\n", b);
    std::printf("export   %8.1f ms all pages as HTML, %d lines; longest block %.1f ms (target < 100)\n", exportMs,
        kExportLines, exportBlocked);
    if (bigMb > 0)
        std::printf("big page %.0f MB: open %.0f ms; %d saves: to the end %.0f-%.0f ms, longest block %.0f-%.0f ms"
                    " (the text out of the text area in one go: %.0f ms)\n",
            bigMb, bigOpen, kBigRuns, *std::min_element(bigSave.begin(), bigSave.end()),
            *std::max_element(bigSave.begin(), bigSave.end()), *std::min_element(bigBlocked.begin(), bigBlocked.end()),
            *std::max_element(bigBlocked.begin(), bigBlocked.end()), bigTake);
    const bool ok = pg <= 20 && s <= 3 * p && b < 100 && exportBlocked < 100;
    std::printf("%s\n", ok ? "targets met" : "TARGET MISSED");
    return ok ? 0 : 1;
}
