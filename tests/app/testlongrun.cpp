// A long run of the main tick of a real main window on a fake clock: every
// step the features registered runs at its moments, second by second, over
// days of simulated time (one week by default; DORVEK_LONGRUN_HOURS sets
// another length, bench/longrun.sh runs longer ones). The ten-minute save of
// the notepad is on and the open page is edited every hour. At the end the
// heap has grown by at most 1 MB past the first simulated hour, nothing was
// reported (no Qt warning, no question or message box), and the file holds
// the last edit.
#include "app/featurelist.h"
#include "app/mainwindow.h"
#include "common/appsession.h"
#include "notepad/notepadtab.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#if defined(__SANITIZE_ADDRESS__)
#define DORVEK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DORVEK_ASAN 1
#endif
#endif
#if DORVEK_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

#include <cstdio>
#include <ctime>

namespace {

QStringList g_messages;

void recordMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // The offscreen platform's own notes on what it cannot do are no fault.
    if (type != QtDebugMsg && type != QtInfoMsg && !text.startsWith(QLatin1String("This plugin does not support")))
        g_messages << text;
}

// Bytes of heap in use: the allocations from the arena and mapped blocks,
// or under AddressSanitizer, whose allocator replaces malloc's and leaves
// its figures at nothing, the bytes its allocator counts as allocated.
qint64 heapInUse()
{
#if DORVEK_ASAN
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks) + qint64(m.hblkhd);
#endif
}

qint64 residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.value(1).toLongLong() * 4096;
}

} // namespace

class TestLongRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A zone with a change of summer time inside the run.
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }

    void weekOfTicksKeepsMemoryAndSaves()
    {
        const int hours = qEnvironmentVariableIsSet("DORVEK_LONGRUN_HOURS")
            ? qEnvironmentVariableIntValue("DORVEK_LONGRUN_HOURS")
            : 7 * 24;
        QVERIFY(hours >= 2);

        AppSession s;
        // A notepad of a few thousand lines on several pages.
        QStringList book;
        for (int p = 0; p < 20; ++p) {
            if (p > 0)
                book << QStringLiteral("$title=Страница %1").arg(p);
            for (int i = 0; i < 200; ++i)
                book << QStringLiteral("строка %1 страницы %2: купить хлеб, позвонить, записать").arg(i).arg(p);
        }
        QVERIFY(writeTextLines(s.file(QStringLiteral("saves/blocknot.sav")), book));
        writeTextLines(s.paths.settingsFile(), { QStringLiteral("B.Save10=1") });
        s.settings.load();
        // Two days before summer time ends at the end of October.
        s.clock.set(QDateTime(QDate(2027, 10, 29), QTime(11, 58, 30)));

        TForm1 form(s.ctx, makeFeatures());
        s.confirm->setParent(&form, s.confirm->windowFlags());
        form.load();
        form.setFormsReady();
        form.started(); // as the program does once its event loop runs
        form.Timer1->stop(); // the test ticks by hand
        auto* notepad = form.findChild<NotepadTab*>();
        QPlainTextEdit* memo = notepad->memo();

        qInstallMessageHandler(recordMessage);
        g_messages.clear();
        int edits = 0;
        QString lastEdit;
        qint64 heapAfterWarmUp = 0;
        qint64 rssAfterWarmUp = 0;
        QStringList daily; // heap growth at the end of each simulated day, KiB
        const std::clock_t cpuStart = std::clock();
        const qint64 seconds = qint64(hours) * 3600;
        for (qint64 t = 1; t <= seconds; ++t) {
            s.clock.advance(1);
            s.ctx.tick.tick();
            if (t % 60 != 0)
                continue;
            // Once a simulated minute: events are handed out, and the fake
            // desktop's record of calls (not part of the program) is dropped.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            s.desktop.calls.clear();
            if (s.clock.now().time().minute() == 5) {
                // The user changes the last line of the open page.
                QTextCursor c(memo->document());
                c.movePosition(QTextCursor::End);
                c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
                lastEdit = QStringLiteral("правка %1 в %2").arg(++edits).arg(s.clock.now().toString(Qt::ISODate));
                c.insertText(lastEdit);
                QVERIFY(notepad->isModified());
            }
            if (t % 86400 == 0)
                daily << QString::number((heapInUse() - heapAfterWarmUp) / 1024);
            if (t == 3600) {
                heapAfterWarmUp = heapInUse();
                rssAfterWarmUp = residentBytes();
            }
            QVERIFY2(g_messages.isEmpty(), qPrintable(g_messages.join('\n')));
            QVERIFY2(!s.confirm->isVisible(), "a message box came up during the run");
        }
        const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        qInstallMessageHandler(nullptr);
        const qint64 heapGrowth = heapInUse() - heapAfterWarmUp;
        const qint64 rssGrowth = residentBytes() - rssAfterWarmUp;

        // Every edit but the last was saved within ten minutes; the last one
        // too, as the run ends at a full hour (its file written in the
        // background).
        if (notepad->isSaving()) {
            QSignalSpy written(&notepad->session(), &NotepadSession::writesDone);
            QVERIFY(written.wait(30000));
        }
        QVERIFY(!notepad->isModified());
        const QStringList onDisk = s.fileLines(QStringLiteral("saves/blocknot.sav"));
        QCOMPARE(onDisk.size(), book.size());
        QCOMPARE(onDisk.value(199), lastEdit);
        QCOMPARE(edits, hours);
        QCOMPARE(s.ctx.tick.lastDate(), shortDateText(s.clock.now().date()));

        std::printf("long run: %d simulated hours, %lld ticks, %d saves, %.1f s CPU; after the first hour heap %+lld "
                    "bytes, resident %+lld bytes\n",
            hours, static_cast<long long>(seconds), edits, cpu, static_cast<long long>(heapGrowth),
            static_cast<long long>(rssGrowth));
        if (!daily.isEmpty())
            std::printf("long run: heap growth at the end of each day (KiB): %s\n", qPrintable(daily.join(' ')));
        QVERIFY2(heapGrowth <= 1024 * 1024, qPrintable(QStringLiteral("heap grew by %1 bytes").arg(heapGrowth)));
    }
};

QTEST_MAIN(TestLongRun)
#include "testlongrun.moc"
