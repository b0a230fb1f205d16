// A 5 MB RSS 2.0 feed and a 5 MB Atom feed (UTF-8, items with HTML
// descriptions) read and shown as the RSS window shows them: read into the
// line buffer (the line reader for the RSS feed, the XML reader for the Atom
// one), the header and first item read, the description page rendered, the
// item list filled. Measured side by side with `xmllint --noout` on the same
// file, by the wall clock and in processor time (medians of 7 runs after one
// warm-up round, alternating), with the XML reader alone on each file and the
// part the window's own thread does (the rest runs on a worker).
//   build/bench/rss_bench [-platform offscreen] [-n RUNS] [-only rss|atom]

#include "rss/feedreader.h"
#include "rss/rssreader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

QByteArray makeFeed(qsizetype size)
{
    QByteArray f = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n<channel>\n"
                   "<title>Лента для замера</title>\n<link>http://example.org/</link>\n"
                   "<description>Пять мегабайт новостей</description>\n";
    int n = 0;
    while (f.size() < size) {
        ++n;
        f += "<item>\n<title>Новость номер " + QByteArray::number(n) + " &amp; ещё</title>\n<link>http://example.org/"
            + QByteArray::number(n)
            + "</link>\n<category>Общество</category>\n<pubDate>Mon, 01 Jan 2024 10:00:00 "
              "+0300</pubDate>\n<description><![CDATA[<p>Текст новости "
            + QByteArray::number(n)
            + " с <b>разметкой</b> и ссылкой <a href=\"http://example.org/x\">сюда</a>. Ещё немного слов, чтобы "
              "описание было похоже на настоящее, в две строки.</p>]]></description>\n</item>\n";
    }
    return f + "</channel>\n</rss>\n";
}

QByteArray makeAtom(qsizetype size)
{
    QByteArray f = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\">\n"
                   "<title>Лента для замера</title>\n<link rel=\"alternate\" href=\"http://example.org/\"/>\n"
                   "<subtitle>Пять мегабайт записей</subtitle>\n<updated>2024-01-01T10:00:00Z</updated>\n"
                   "<id>urn:bench</id>\n";
    int n = 0;
    while (f.size() < size) {
        ++n;
        const QByteArray num = QByteArray::number(n);
        f += "<entry>\n<title type=\"html\">Запись номер " + num
            + " &amp;amp; ещё</title>\n<link rel=\"alternate\" href=\"http://example.org/" + num
            + "\"/>\n<id>urn:bench:" + num
            + "</id>\n<category term=\"Общество\"/>\n<published>2024-01-01T10:00:00+03:00</published>\n"
              "<updated>2024-01-01T10:00:00+03:00</updated>\n<content type=\"html\"><![CDATA[<p>Текст записи "
            + num
            + " с <b>разметкой</b> и ссылкой <a href=\"http://example.org/x\">сюда</a>. Ещё немного слов, чтобы "
              "описание было похоже на настоящее, в две строки.</p>]]></content>\n</entry>\n";
    }
    return f + "</feed>\n";
}

// Processor time of this process in milliseconds: the read runs on this
// thread alone, and unlike the wall clock it leaves out the time the
// scheduler gives to other programs on a busy machine.
double cpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Processor time of the finished child processes waited for, in milliseconds.
double childrenCpuMs()
{
    rusage r {};
    getrusage(RUSAGE_CHILDREN, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QTextBrowser browser;
    QListWidget list;
    browser.resize(400, 220);
    list.resize(400, 130);
    list.setUniformItemSizes(true); // as the window has it
    browser.show();
    list.show();
    const DelStr pairs;
    double worst = 0;
    double worstCpu = 0;
    // "-n N": N timed runs of each (after one warm-up round).
    int runs = 7;
    const QStringList args = QCoreApplication::arguments();
    const qsizetype n = args.indexOf(QStringLiteral("-n"));
    if (n > 0 && n + 1 < args.size())
        runs = qMax(1, args.at(n + 1).toInt());

    const struct
    {
        const char* name;
        QByteArray bytes;
    } feeds[] = { { "RSS 2.0", makeFeed(5 * 1024 * 1024) }, { "Atom", makeAtom(5 * 1024 * 1024) } };
    const qsizetype only = args.indexOf(QStringLiteral("-only"));
    const QString onlyFeed = only > 0 && only + 1 < args.size() ? args.at(only + 1) : QString();
    for (const auto& feed : feeds) {
        if (!onlyFeed.isEmpty()
            && QString::fromLatin1(feed.name).remove(' ').compare(onlyFeed, Qt::CaseInsensitive) != 0
            && !QString::fromLatin1(feed.name).startsWith(onlyFeed, Qt::CaseInsensitive))
            continue;
        const QString path = dir.filePath(QString::fromLatin1(feed.name).remove(' ') + QStringLiteral(".xml"));
        {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return 1;
            f.write(feed.bytes);
        }
        // Each figure twice: by the wall clock and in processor time.
        struct Figure
        {
            QList<double> wall;
            QList<double> cpu;
            void add(const QElapsedTimer& t, double cpuStart)
            {
                wall << t.nsecsElapsed() / 1e6;
                cpu << cpuMs() - cpuStart;
            }
        };
        Figure ours;
        Figure xmlOnly;
        Figure lint;
        Figure window;
        qsizetype items = 0;
        // One warm-up round, not counted: the file is in the page cache and
        // both programs' code is loaded before anything is timed.
        for (int run = -1; run < runs; ++run) {
            Figure* const mine = run < 0 ? nullptr : &ours;
            QElapsedTimer t;
            t.start();
            double cpu = cpuMs();
            RssLines lines;
            rssLoadFeedFile(path, lines);
            RssView view;
            Read_Rss_Last(lines, 0, pairs, view);
            const QStringList entries = Read_Rss_LB(lines, pairs);
            // What the window does on its own thread once the worker has read.
            QElapsedTimer shown;
            shown.start();
            const double shownCpu = cpuMs();
            browser.setHtml(QString::fromLatin1(rssDescriptionPage(dir.path() + QLatin1Char('/'), view.description)));
            list.clear();
            list.addItems(entries);
            QCoreApplication::processEvents();
            if (mine) {
                mine->add(t, cpu);
                window.add(shown, shownCpu);
            }
            items = entries.size();

            t.start();
            cpu = cpuMs();
            const ParsedFeed parsed = readFeed(feed.bytes);
            if (mine)
                xmlOnly.add(t, cpu);
            if (parsed.items.size() != items) {
                std::fprintf(stderr, "%s: the XML reader found %lld items, the window lists %lld\n", feed.name,
                    static_cast<long long>(parsed.items.size()), static_cast<long long>(items));
                return 1;
            }

            QProcess xmllint;
            t.start();
            const double childCpu = childrenCpuMs();
            xmllint.start(QStringLiteral("xmllint"), { QStringLiteral("--noout"), path });
            if (!xmllint.waitForFinished(60000) || xmllint.exitCode() != 0) {
                std::fprintf(
                    stderr, "xmllint failed: %s\n", qPrintable(QString::fromLocal8Bit(xmllint.readAllStandardError())));
                return 1;
            }
            if (mine) {
                lint.wall << t.nsecsElapsed() / 1e6;
                lint.cpu << childrenCpuMs() - childCpu;
            }
        }
        const auto line = [runs](const char* what, const Figure& f) {
            std::printf(
                "  %s: %.1f ms, processor time %.1f ms (medians of %d)\n", what, median(f.wall), median(f.cpu), runs);
        };
        std::printf("%s feed: %lld bytes, %lld items\n", feed.name, static_cast<long long>(QFileInfo(path).size()),
            static_cast<long long>(items));
        line("read and shown", ours);
        line("XML reader alone", xmlOnly);
        line("xmllint --noout", lint);
        std::printf("  ratio: %.2f (XML reader alone: %.2f); in processor time %.2f (XML reader alone: %.2f)\n",
            median(ours.wall) / median(lint.wall), median(xmlOnly.wall) / median(lint.wall),
            median(ours.cpu) / median(lint.cpu), median(xmlOnly.cpu) / median(lint.cpu));
        line("of it on the window's thread (page and list)", window);
        worst = std::max(worst, median(ours.wall) / median(lint.wall));
        worstCpu = std::max(worstCpu, median(ours.cpu) / median(lint.cpu));
    }
    std::printf("worst ratio: %.2f, in processor time %.2f\n", worst, worstCpu);
    return 0;
}
