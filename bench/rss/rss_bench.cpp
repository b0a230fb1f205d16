// A 5 MB RSS 2.0 feed and a 5 MB Atom feed (UTF-8, items with HTML
// descriptions) read and shown as the RSS window shows them: read into the
// line buffer (the line reader for the RSS feed, the XML reader for the Atom
// one), the header and first item read, the description page rendered, the
// item list filled. Measured side by side with `xmllint --noout` on the same
// file (median of 5 runs), with the XML reader alone on each file and the part
// the window's own thread does (the rest runs on a worker).
//   build/bench/rss_bench [-platform offscreen]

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

    const struct
    {
        const char* name;
        QByteArray bytes;
    } feeds[] = { { "RSS 2.0", makeFeed(5 * 1024 * 1024) }, { "Atom", makeAtom(5 * 1024 * 1024) } };
    for (const auto& feed : feeds) {
        const QString path = dir.filePath(QString::fromLatin1(feed.name).remove(' ') + QStringLiteral(".xml"));
        {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return 1;
            f.write(feed.bytes);
        }
        QList<double> ours;
        QList<double> xmlOnly;
        QList<double> lint;
        QList<double> window;
        qsizetype items = 0;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer t;
            t.start();
            RssLines lines;
            rssLoadFeedFile(path, lines);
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

            t.start();
            const ParsedFeed parsed = readFeed(feed.bytes);
            xmlOnly << t.nsecsElapsed() / 1e6;
            if (parsed.items.size() != items) {
                std::fprintf(stderr, "%s: the XML reader found %lld items, the window lists %lld\n", feed.name,
                    static_cast<long long>(parsed.items.size()), static_cast<long long>(items));
                return 1;
            }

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
        std::printf("%s feed: %lld bytes, %lld items\n", feed.name, static_cast<long long>(QFileInfo(path).size()),
            static_cast<long long>(items));
        std::printf("  read and shown: %.1f ms (median of 5)\n", median(ours));
        std::printf("  XML reader alone: %.1f ms (median of 5)\n", median(xmlOnly));
        std::printf("  xmllint --noout: %.1f ms (median of 5)\n", median(lint));
        std::printf(
            "  ratio: %.2f (XML reader alone: %.2f)\n", median(ours) / median(lint), median(xmlOnly) / median(lint));
        std::printf("  of it on the window's thread (page and list): %.1f ms (median of 5)\n", median(window));
        worst = std::max(worst, median(ours) / median(lint));
    }
    std::printf("worst ratio: %.2f\n", worst);
    return 0;
}
