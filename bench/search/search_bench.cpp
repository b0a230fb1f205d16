// The window "Найти везде" over years of data: a 100,000-line notepad (the
// open page of 20,000 lines in its editor, the rest on 99 stored pages),
// 10,000 contacts, 10,000 notes, 1,000 reminders, five years of day texts,
// 1,000 clipboard entries and 50 cached feeds of 40 items (cache files read
// by the RSS reader's own source: decoded on the worker, kept until a file
// changes).
//
// The query is typed a letter at a time, 80 ms apart, as a quick typist
// does; for each text it prints the time from the keystroke to its results
// on screen and the number found, then the longest stall of the window's
// event loop over the whole typing (a 2 ms timer, bench/common/loopwatch.h).
// Targets: results within 50 ms of every keystroke whose results are not
// overtaken, no stall over 100 ms. Exit status 1 when missed.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "../common/loopwatch.h"

#include "app/capabilities.h"
#include "core/textfile.h"
#include "notepad/notepadstore.h"
#include "rss/rssdownload.h"
#include "rss/rsssearch.h"
#include "search/searchwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

const QStringList kWords { "дом", "кот", "встреча", "позвонить", "купить", "хлеб", "отчёт", "проект", "Москва",
    "письмо", "договор", "счёт", "завтра", "понедельник", "ёлка", "server", "update", "привет", "работа", "сделать" };

QString sentence(QRandomGenerator& rng, int words)
{
    QString s;
    for (int i = 0; i < words; ++i) {
        if (i)
            s += QLatin1Char(' ');
        s += kWords.at(rng.bounded(kWords.size()));
        if (rng.bounded(7) == 0)
            s += QString::number(rng.bounded(1000));
    }
    return s;
}

QStringList sentences(QRandomGenerator& rng, int n, int words)
{
    QStringList out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out << sentence(rng, words);
    return out;
}

SearchChunk chunkOf(const QString& group, const QStringList& lines)
{
    SearchChunk c;
    c.group = group;
    c.lines = lines;
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QRandomGenerator rng(30);

    // The notepad: the stored pages in a store, the open page in an editor.
    NotepadStore store;
    {
        QStringList lines;
        for (int p = 1; p < 100; ++p) {
            lines << NotepadStore::TitlePrefix + QStringLiteral("Страница %1").arg(p);
            lines << sentences(rng, 808, 8);
        }
        store.setLines(lines);
    }
    QPlainTextEdit editor;
    editor.setPlainText(sentences(rng, 20000, 8).join(QLatin1Char('\n')));
    const QStringList contacts = [&] {
        QStringList out;
        for (int i = 0; i < 10000; ++i)
            out << sentence(rng, 2) + QStringLiteral("   +7 ") + QString::number(rng.bounded(1000000000));
        return out;
    }();
    const QStringList notes = sentences(rng, 10000, 6);
    const QStringList reminders = sentences(rng, 1000, 5);
    const QStringList days = sentences(rng, 5 * 365, 10);
    const QStringList clips = sentences(rng, 1000, 20);
    // 50 cache files of 40 items, each item a title and a description of
    // two paragraphs (about 25 KB a file), as a feed server sends them.
    QTemporaryDir feedDir;
    QStringList channels;
    qint64 feedBytes = 0;
    for (int f = 0; f < 50; ++f) {
        const QString url = QStringLiteral("http://feeds.example/%1/rss.xml").arg(f);
        channels << url;
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<rss version=\"2.0\">\r\n<channel>\r\n<title>"
            + sentence(rng, 3).toUtf8() + "</title>\r\n<link>http://feeds.example/</link>\r\n";
        for (int i = 0; i < 40; ++i) {
            xml += "<item>\r\n<title>" + sentence(rng, 8).toUtf8() + "</title>\r\n<link>http://feeds.example/"
                + QByteArray::number(f) + "/" + QByteArray::number(i) + "</link>\r\n<description><![CDATA[<p>"
                + sentence(rng, 30).toUtf8() + "</p>\r\n<p><b>" + sentence(rng, 4).toUtf8() + "</b> &laquo;"
                + sentence(rng, 26).toUtf8() + "&raquo;</p>]]></description>\r\n</item>\r\n";
        }
        xml += "</channel>\r\n</rss>\r\n";
        const QString path = rssCachePath(feedDir.path(), url);
        QDir().mkpath(QFileInfo(path).path());
        if (!saveTextFile(path, xml)) {
            std::printf("cannot write %s\n", qPrintable(path));
            return 2;
        }
        feedBytes += xml.size();
    }
    auto feedCache = std::make_shared<RssSearchCache>();

    SearchSources sources;
    Registrations regs;
    // As the notepad offers them: the open page's text stamped anew after
    // each edit, the stored pages by the store's page stamps.
    auto openText = std::make_shared<std::optional<std::pair<QString, quint64>>>();
    QObject::connect(editor.document(), &QTextDocument::contentsChanged, [openText] { openText->reset(); });
    regs << sources.offer({ QStringLiteral("Блокнот"),
        [&] {
            QList<SearchChunk> chunks;
            if (!openText->has_value())
                *openText = std::pair { editor.toPlainText(), newContentStamp() };
            SearchChunk open;
            open.group = QStringLiteral("Блокнот: Главная");
            open.load = [text = (*openText)->first] { return text.split(QLatin1Char('\n')); };
            open.stamp = (*openText)->second;
            chunks << open;
            const auto copy = std::make_shared<const NotepadStore>(store);
            for (qsizetype p = 1; p < copy->pageCount(); ++p) {
                SearchChunk c;
                c.group = QStringLiteral("Блокнот: ") + copy->pageName(p);
                c.load = [copy, p] { return copy->pageLines(p); };
                c.stamp = copy->pageStamp(p);
                chunks << c;
            }
            return chunks;
        },
        {} });
    // The other lists unchanged while typing: stamped as their sources do.
    const std::pair<const char*, const QStringList*> lists[] = { { "Телефонная книга", &contacts },
        { "Заметки", &notes }, { "Напоминания", &reminders }, { "Календарь", &days }, { "Буфер обмена", &clips } };
    for (const auto& [name, lines] : lists) {
        const QString n = QString::fromUtf8(name);
        regs << sources.offer({ n,
            [n, lines, stamper = std::make_shared<ContentStamper<QStringList>>()] {
                SearchChunk c = chunkOf(n, *lines);
                c.stamp = stamper->stamp(c.lines);
                return QList<SearchChunk> { c };
            },
            {} });
    }
    const auto feedChunks = [&] { return rssSearchChunks(channels, feedDir.path(), DelStr(), feedCache); };
    regs << sources.offer({ QStringLiteral("RSS"), feedChunks, {} });
    {
        // The feeds' share: their snapshot on the window's thread, the first
        // pass that reads and decodes the files, and a later one.
        const SearchQuery nowhere(QStringLiteral("zzq"));
        QElapsedTimer t;
        t.start();
        const SearchSnapshots feedsOnly { { QStringLiteral("RSS"), feedChunks() } };
        const double snapshotMs = t.nsecsElapsed() / 1e6;
        t.start();
        (void)searchSnapshots(feedsOnly, nowhere, SearchWindow::kMaxHits);
        const double coldMs = t.nsecsElapsed() / 1e6;
        t.start();
        (void)searchSnapshots(feedsOnly, nowhere, SearchWindow::kMaxHits);
        std::printf("50 feeds (%lld KB): snapshot %.2f ms, first pass (files read) %.1f ms, later pass %.1f ms\n",
            static_cast<long long>(feedBytes / 1024), snapshotMs, coldMs, t.nsecsElapsed() / 1e6);
        // The full pass below reads them again.
        feedCache = std::make_shared<RssSearchCache>();
    }

    SearchWindow window(sources);

    // What is typed: a common word a letter at a time, a rare one, a
    // wrong-layout one and two words.
    const QStringList texts { "п", "пр", "при", "прив", "приве", "привет", "привет р", "привет ра", "привет раб",
        "привет рабо", "", "z", "zz", "zzq", "", "ghbdtn", "", "отчет 5", "" };
    QElapsedTimer sinceKey;
    qsizetype next = 0;
    double worstLatency = 0;
    int shownCount = 0;
    QString typed;
    LoopWatch watch;
    QObject::connect(&window, &SearchWindow::resultsShown, [&] {
        if (window.SearchText->text() != typed)
            return;
        const double ms = sinceKey.nsecsElapsed() / 1e6;
        worstLatency = std::max(worstLatency, ms);
        ++shownCount;
        std::printf("  %-14s %7.1f ms  %s\n", qPrintable(QLatin1Char('"') + typed + QLatin1Char('"')), ms,
            qPrintable(window.SearchState->text()));
    });
    QTimer keys;
    keys.setInterval(80);
    QObject::connect(&keys, &QTimer::timeout, [&] {
        if (next == texts.size()) {
            keys.stop();
            const double stall = watch.stop();
            std::printf("longest stall while typing: %.1f ms\n", stall);
            std::printf("slowest results after a keystroke: %.1f ms (%d texts shown of %lld typed)\n", worstLatency,
                shownCount, static_cast<long long>(texts.size()));
            const bool ok = worstLatency <= 50 && stall <= 100;
            std::printf("%s\n", ok ? "targets met" : "TARGET MISSED");
            app.exit(ok ? 0 : 1);
            return;
        }
        typed = texts.at(next++);
        sinceKey.start();
        window.SearchText->setText(typed);
    });
    // The first snapshot copies the open page out of the editor; the user
    // only pays it once after each edit.
    QElapsedTimer first;
    first.start();
    (void)sources.snapshot();
    std::printf("first snapshot (editor text taken): %.1f ms\n", first.nsecsElapsed() / 1e6);
    first.start();
    (void)sources.snapshot();
    std::printf("later snapshot: %.2f ms\n", first.nsecsElapsed() / 1e6);
    // The worker's share: one pass over everything for a text found nowhere,
    // without kept texts (every page decoded and every line folded), then
    // twice with them (the first of the two keeps them).
    first.start();
    (void)searchSnapshots(sources.snapshot(), SearchQuery(QStringLiteral("zzq")), SearchWindow::kMaxHits);
    std::printf("full pass on the worker, nothing found, nothing kept: %.1f ms\n", first.nsecsElapsed() / 1e6);
    {
        SearchCache cache;
        first.start();
        (void)searchSnapshots(
            sources.snapshot(), SearchQuery(QStringLiteral("zzq")), SearchWindow::kMaxHits, nullptr, 0, &cache);
        std::printf("  the same, keeping the folded texts: %.1f ms\n", first.nsecsElapsed() / 1e6);
        first.start();
        (void)searchSnapshots(
            sources.snapshot(), SearchQuery(QStringLiteral("zzq")), SearchWindow::kMaxHits, nullptr, 0, &cache);
        std::printf("  the same over the kept texts: %.1f ms (%.1f M characters kept, %.1f MB)\n",
            first.nsecsElapsed() / 1e6, cache.chars() / 1e6, cache.chars() * 2 / 1048576.0);
    }
    // The window opens (and starts folding the texts); typing starts 80 ms
    // later.
    window.showReady();
    watch.start();
    keys.start();
    return app.exec();
}
