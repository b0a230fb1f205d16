// A 5 MB feed (UTF-8, 5,000 items with CDATA descriptions) read and shown as
// the RSS window shows it: cut into the line buffer, the header and first
// item read, the description page rendered, the item list filled. Measured
// side by side with `xmllint --noout` on the same file (median of 5 runs),
// and the part the window's own thread does (the rest runs on a worker).
//   build/bench/rss_bench [-platform offscreen]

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
    const QString path = dir.filePath(QStringLiteral("feed.xml"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(makeFeed(5 * 1024 * 1024));
    }
    QTextBrowser browser;
    QListWidget list;
    browser.resize(400, 220);
    list.resize(400, 130);
    list.setUniformItemSizes(true); // as the window has it
    browser.show();
    list.show();
    const DelStr pairs;

    QList<double> ours;
    QList<double> lint;
    QList<double> window;
    qsizetype items = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        RssLines lines;
        Rss_LoadLines(path, lines);
        RssView view;
        Read_Rss_Last(lines, 0, pairs, view);
        const QStringList entries = Read_Rss_LB(lines, pairs);
        // What the window does on its own thread once the worker has read.
        QElapsedTimer shown;
        shown.start();
        browser.setHtml(QString::fromLatin1(rssDescriptionPage(dir.path() + QLatin1Char('/'), view.description)));
        list.clear();
        list.addItems(entries);
        QCoreApplication::processEvents();
        ours << t.nsecsElapsed() / 1e6;
        window << shown.nsecsElapsed() / 1e6;
        items = entries.size();

        QProcess xmllint;
        t.start();
        xmllint.start(QStringLiteral("xmllint"), { QStringLiteral("--noout"), path });
        if (!xmllint.waitForFinished(60000) || xmllint.exitCode() != 0) {
            std::fprintf(
                stderr, "xmllint failed: %s\n", qPrintable(QString::fromLocal8Bit(xmllint.readAllStandardError())));
            return 1;
        }
        lint << t.nsecsElapsed() / 1e6;
    }
    std::printf("feed: %lld bytes, %lld items\n", static_cast<long long>(QFileInfo(path).size()),
        static_cast<long long>(items));
    std::printf("read and shown: %.1f ms (median of 5)\n", median(ours));
    std::printf("xmllint --noout: %.1f ms (median of 5)\n", median(lint));
    std::printf("ratio: %.2f\n", median(ours) / median(lint));
    std::printf("of it on the window's thread (page and list): %.1f ms (median of 5)\n", median(window));
    return 0;
}
