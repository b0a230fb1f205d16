// The longest time a window's event loop went without turning while it
// reads or shows large data, measured with LoopWatch (bench/common/loopwatch.h)
// from the moment the operation is asked for until its result is on screen.
// Each case prints its total time and its longest stall (target: under
// 100 ms).
//
//   QT_QPA_PLATFORM=offscreen build/bench/window_stall [CASE ...]
//
// Without arguments every case runs; a case's name picks it alone.

#include "../common/loopwatch.h"
#include "common/appsession.h"
#include "core/storewriter.h"
#include "core/textfile.h"
#include "notes/notestab.h"
#include "phonebook/contactsearchwindow.h"
#include "phonebook/phonebooktab.h"
#include "quicklaunch/quicklaunchpage.h"
#include "reminders/reminderstab.h"
#include "rss/rsssession.h"
#include "rss/rsswindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(2);
    }
}

// Runs `start` inside the event loop and waits until `done` is called (at
// most `limitMs`), then lets the loop run `settleMs` more (painting, lazy
// layout): the longest stall over all of it and the time to `done`.
struct Figures
{
    double totalMs = 0;
    double stallMs = 0;
    bool finished = false;
};

Figures measure(const std::function<void(std::function<void()> done)>& start, int settleMs = 1000, int limitMs = 120000)
{
    LoopWatch watch;
    QEventLoop loop;
    Figures f;
    QElapsedTimer t;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    watch.start();
    t.start();
    limit.start(limitMs);
    QTimer::singleShot(0, &loop, [&] {
        start([&] {
            f.finished = true;
            f.totalMs = double(t.nsecsElapsed()) / 1e6;
            QTimer::singleShot(settleMs, &loop, &QEventLoop::quit);
        });
    });
    loop.exec();
    f.stallMs = watch.stop();
    if (!f.finished)
        f.totalMs = double(t.nsecsElapsed()) / 1e6;
    return f;
}

void report(const char* name, const QString& size, const Figures& f)
{
    std::printf("%-22s %-46s total %9.1f ms  longest stall %8.1f ms%s\n", name, qPrintable(size), f.totalMs, f.stallMs,
        f.finished ? "" : "  (did not finish)");
    std::fflush(stdout);
}

// An 18 MB feed whose one item has a description of 200,000 paragraphs.
QByteArray hugeItemFeed(int paragraphs)
{
    QByteArray f = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n<channel>\n"
                   "<title>Лента</title>\n<link>http://example.org/</link>\n<description>Одна новость</description>\n"
                   "<item>\n<title>Очень длинная новость</title>\n<link>http://example.org/1</link>\n"
                   "<description><![CDATA[";
    f.reserve(paragraphs * 96);
    for (int i = 0; i < paragraphs; ++i)
        f += "<p>Абзац " + QByteArray::number(i) + " длинного описания, в нём слова и ещё слова.</p>\n";
    return f + "]]></description>\n</item>\n</channel>\n</rss>\n";
}

void rssFeed()
{
    AppSession s;
    const QString path = s.file(QStringLiteral("saves/huge.xml"));
    const QByteArray bytes = hugeItemFeed(200000);
    writeFile(path, bytes);
    RssSession session(s.ctx.paths.dataDir());
    TFRSS w(s.ctx, session);
    w.show();
    const Figures open = measure([&](std::function<void()> done) {
        QObject::connect(&w, &TFRSS::pageShown, &w, done, Qt::SingleShotConnection);
        w.showFeed(path);
    });
    report(
        "rss-feed", QStringLiteral("%1 MB, one item of 200,000 paragraphs").arg(bytes.size() / 1e6, 0, 'f', 1), open);
    const Figures chosen = measure([&](std::function<void()> done) {
        QObject::connect(&w, &TFRSS::pageShown, &w, done, Qt::SingleShotConnection);
        w.LB_Items->setCurrentRow(0);
        w.showChosenItem();
    });
    report("rss-item", QStringLiteral("the same item chosen in the list"), chosen);
    const Figures whole = measure([&](std::function<void()> done) {
        QObject::connect(&w, &TFRSS::wholeDescriptionShown, &w, done, Qt::SingleShotConnection);
        emit w.RSSBrowser->anchorClicked(QUrl(TFRSS::wholeDescriptionLink));
    });
    report("rss-whole", QStringLiteral("its whole text asked for (\"Показать целиком\")"), whole);
    const Figures back = measure([&](std::function<void()> done) {
        QObject::connect(&w, &TFRSS::pageShown, &w, done, Qt::SingleShotConnection);
        w.showChosenItem();
    });
    report("rss-back", QStringLiteral("the item chosen again (back to its page)"), back);
}

// How long the browser holds the window while it lays out a description
// page of a given size, shown whole: where the cut must be.
void rssPageSizes()
{
    AppSession s;
    RssSession session(s.ctx.paths.dataDir());
    TFRSS w(s.ctx, session);
    w.hugeDescription = std::numeric_limits<qsizetype>::max();
    w.show();
    for (const int paragraphs : { 65, 130, 260, 500, 1000, 2000, 4000, 8000 }) {
        const QString path = s.file(QStringLiteral("saves/page%1.xml").arg(paragraphs));
        const QByteArray bytes = hugeItemFeed(paragraphs);
        writeFile(path, bytes);
        const Figures f = measure([&](std::function<void()> done) {
            QObject::connect(&w, &TFRSS::pageShown, &w, done, Qt::SingleShotConnection);
            w.showFeed(path);
        });
        const qsizetype chars = QString::fromUtf8(bytes).size() - QString::fromUtf8(hugeItemFeed(0)).size();
        report(
            "rss-page-size", QStringLiteral("%1 paragraphs, %2 characters, shown whole").arg(paragraphs).arg(chars), f);
    }
}

// "rss_list.ini" of `folders` folders of `channels` channels each.
QByteArray rssTree(int folders, int channels)
{
    QByteArray b;
    b.reserve(qsizetype(folders) * channels * 36);
    for (int f = 0; f < folders; ++f) {
        b += text1251::encode(QStringLiteral("Папка ")) + QByteArray::number(f) + "\r\n";
        for (int c = 0; c < channels; ++c)
            b += "\thttp://news.example.org/" + QByteArray::number(f) + "/" + QByteArray::number(c) + "/rss\r\n";
    }
    return b;
}

void rssTreeOpen(const char* name, const QByteArray& bytes, const QString& what)
{
    AppSession s;
    writeFile(s.file(QStringLiteral("saves/rss_list.ini")), bytes);
    RssSession session(s.ctx.paths.dataDir());
    std::unique_ptr<TFRSS> w;
    const Figures f = measure([&](std::function<void()> done) {
        w = std::make_unique<TFRSS>(s.ctx, session);
        w->show();
        if (w->isTreeLoaded()) {
            w->loadTree();
            if (w->isTreeLoaded()) {
                QTimer::singleShot(0, w.get(), done);
                return;
            }
        }
        QObject::connect(w.get(), &TFRSS::treeLoaded, w.get(), done, Qt::SingleShotConnection);
    });
    report(name, what.arg(bytes.size() / 1e6, 0, 'f', 1), f);
}

void rssTreeLarge()
{
    rssTreeOpen("rss-tree", rssTree(3000, 800), QStringLiteral("rss_list.ini %1 MB, 3,000 folders of 800 channels"));
}

void rssNodeLarge()
{
    QByteArray b = "News\r\n\thttp://a.example.org/rss\r\n" + QByteArray(1024 * 1024, 'x') + "\r\n";
    rssTreeOpen("rss-node", b, QStringLiteral("rss_list.ini %1 MB, one node of 1 MB"));
}

// A phone book of `count` contacts, unsorted, Cyrillic and Latin names.
QByteArray contacts(int count)
{
    QByteArray b;
    b.reserve(qsizetype(count) * 52);
    const QByteArray first[] = { text1251::encode(QStringLiteral("Иванов")), "Smith",
        text1251::encode(QStringLiteral("Петрова")), "Brown", text1251::encode(QStringLiteral("Ёлкин")) };
    for (int i = 0; i < count; ++i) {
        const int n = (i * 7919) % count;
        b += first[n % 5] + ' ' + QByteArray::number(n) + "%&+7 912 " + QByteArray::number(1000000 + n) + "&%mail"
            + QByteArray::number(n) + "@example.ru%&" + QByteArray::number(n % 16) + "\r\n";
    }
    return b;
}

void phoneBookOpen()
{
    AppSession s;
    const QByteArray bytes = contacts(1560000);
    writeFile(s.file(QStringLiteral("saves/telefon.sav")), bytes);
    PhoneBookTab tab(s.ctx);
    tab.resize(600, 400);
    tab.show();
    const Figures f = measure([&](std::function<void()> done) {
        QObject::connect(&tab, &PhoneBookTab::loaded, &tab, done, Qt::SingleShotConnection);
        tab.loadStore();
    });
    report("phonebook-open",
        QStringLiteral("telefon.sav %1 MB, %2 contacts").arg(bytes.size() / 1e6, 0, 'f', 1).arg(tab.store().size()), f);
}

// One contact deleted from the 91 MB book: the list's file written again.
// "inline" is the same write on the window's thread, as the page once did it.
void phoneBookSave()
{
    AppSession s;
    const QByteArray bytes = contacts(1560000);
    writeFile(s.file(QStringLiteral("saves/telefon.sav")), bytes);
    PhoneBookTab tab(s.ctx);
    tab.resize(600, 400);
    tab.show();
    QEventLoop wait;
    QObject::connect(&tab, &PhoneBookTab::loaded, &wait, &QEventLoop::quit);
    tab.loadStore();
    wait.exec();
    const QString size = QStringLiteral("telefon.sav %1 MB").arg(bytes.size() / 1e6, 0, 'f', 1);
    const Figures inlineWrite = measure([&](std::function<void()> done) {
        tab.store().save(tab.storePath());
        done();
    });
    report("phonebook-save-inline", size + QStringLiteral(", written on the window's thread"), inlineWrite);
    // The second contact: every line after it moves up in the lists.
    const Figures f = measure([&](std::function<void()> done) {
        QObject::connect(&tab.writer(), &StoreWriter::writesDone, &tab, done, Qt::SingleShotConnection);
        tab.selectContact(1);
        tab.DelT();
    });
    report("phonebook-save", size + QStringLiteral(", one contact deleted"), f);
    // A second delete while the first one's write still runs: the book is no
    // longer shared with that write's copy.
    const Figures twice = measure([&](std::function<void()> done) {
        QObject::connect(&tab.writer(), &StoreWriter::writesDone, &tab, done, Qt::SingleShotConnection);
        tab.selectContact(1);
        tab.DelT();
        QTimer::singleShot(0, &tab, [&] {
            tab.selectContact(1);
            tab.DelT();
        });
    });
    report("phonebook-save-twice", size + QStringLiteral(", two deleted one after the other"), twice);
    const Figures added = measure([&](std::function<void()> done) {
        QObject::connect(&tab.writer(), &StoreWriter::writesDone, &tab, done, Qt::SingleShotConnection);
        tab.addPress();
        tab.Edit4->setText(QStringLiteral("Андреев 1"));
        tab.addPress();
    });
    report("phonebook-add", size + QStringLiteral(", one contact added"), added);
    // A name near the top edited so that it goes to the end of the list.
    const Figures edited = measure([&](std::function<void()> done) {
        QObject::connect(&tab.writer(), &StoreWriter::writesDone, &tab, done, Qt::SingleShotConnection);
        tab.selectContact(1);
        tab.showContact();
        tab.editPress();
        tab.Edit4->setText(QStringLiteral("Яковлев 1"));
        tab.editPress();
    });
    report("phonebook-edit", size + QStringLiteral(", one contact renamed"), edited);
}

void phoneBookSearch()
{
    AppSession s;
    writeFile(s.file(QStringLiteral("saves/telefon.sav")), contacts(10000));
    PhoneBookTab tab(s.ctx);
    tab.resize(600, 400);
    tab.show();
    QEventLoop wait;
    QObject::connect(&tab, &PhoneBookTab::loaded, &wait, &QEventLoop::quit);
    tab.loadStore();
    wait.exec();
    TForm5 search(tab);
    search.find();
    // Typed a character at a time, the main tick's search after each.
    for (const bool byPhone : { false, true }) {
        (byPhone ? search.Radio1Phone : search.Radio1Name)->setChecked(true);
        search.Edit1->clear();
        const QString query = byPhone ? QStringLiteral("+7 912 1009999x") : QStringLiteral("Петрова 9999x");
        const Figures f = measure(
            [&](std::function<void()> done) {
                auto typed = std::make_shared<int>(0);
                auto* step = new QTimer(&search);
                step->setInterval(20);
                QObject::connect(step, &QTimer::timeout, &search, [&, typed, step, done] {
                    search.Edit1->insert(query.at((*typed)++));
                    search.tick();
                    if (*typed == query.size()) {
                        step->deleteLater();
                        done();
                    }
                });
                step->start();
            },
            0);
        report(byPhone ? "phonebook-search-phone" : "phonebook-search-name",
            QStringLiteral("10,000 contacts, %1 characters typed").arg(query.size()), f);
    }
}

void remindersOpen()
{
    AppSession s;
    QByteArray bytes;
    const QByteArray text = text1251::encode(QStringLiteral("позвонить по делу номер "));
    bytes.reserve(90 * 1000 * 1000);
    for (int i = 0; bytes.size() < 88 * 1000 * 1000; ++i)
        bytes += "$\r\nday 3:00\r\n" + text + QByteArray::number(i) + "\r\n&END&;\r\n";
    writeFile(s.file(QStringLiteral("saves/Napomnit.sav")), bytes);
    RemindersTab tab(s.ctx);
    tab.resize(600, 400);
    tab.show();
    const Figures f = measure([&](std::function<void()> done) {
        QObject::connect(&tab, &RemindersTab::loaded, &tab, done, Qt::SingleShotConnection);
        tab.load();
    });
    report("reminders-open",
        QStringLiteral("Napomnit.sav %1 MB, %2 reminders")
            .arg(bytes.size() / 1e6, 0, 'f', 1)
            .arg(tab.store().recordCount()),
        f);
}

// The 88 MB reminders: one deleted, the file written again. "inline" is the
// same write on the window's thread, as the page once did it.
void remindersSave()
{
    AppSession s;
    QByteArray bytes;
    const QByteArray text = text1251::encode(QStringLiteral("позвонить по делу номер "));
    bytes.reserve(90 * 1000 * 1000);
    for (int i = 0; bytes.size() < 88 * 1000 * 1000; ++i)
        bytes += "$\r\nday 3:00\r\n" + text + QByteArray::number(i) + "\r\n&END&;\r\n";
    writeFile(s.file(QStringLiteral("saves/Napomnit.sav")), bytes);
    RemindersTab tab(s.ctx);
    tab.resize(600, 400);
    tab.show();
    QEventLoop wait;
    QObject::connect(&tab, &RemindersTab::loaded, &wait, &QEventLoop::quit);
    tab.load();
    wait.exec();
    const QString size = QStringLiteral("Napomnit.sav %1 MB").arg(bytes.size() / 1e6, 0, 'f', 1);
    const Figures inlineWrite = measure([&](std::function<void()> done) {
        tab.store().write(tab.writer().path());
        done();
    });
    report("reminders-save-inline", size + QStringLiteral(", written on the window's thread"), inlineWrite);
    // The second reminder: every line after it moves up in the lists.
    const Figures saved = measure([&](std::function<void()> done) {
        QObject::connect(&tab.writer(), &StoreWriter::writesDone, &tab, done, Qt::SingleShotConnection);
        tab.ListBox7->setCurrentRow(1);
        tab.deleteSelected();
    });
    report("reminders-save", size + QStringLiteral(", one reminder deleted"), saved);
    // A second delete while the first one's write still runs: the list is no
    // longer shared with that write's copy.
    const Figures twice = measure([&](std::function<void()> done) {
        QObject::connect(&tab.writer(), &StoreWriter::writesDone, &tab, done, Qt::SingleShotConnection);
        tab.ListBox7->setCurrentRow(1);
        tab.deleteSelected();
        QTimer::singleShot(0, &tab, [&] {
            tab.ListBox7->setCurrentRow(1);
            tab.deleteSelected();
        });
    });
    report("reminders-save-twice", size + QStringLiteral(", two deleted one after the other"), twice);
    const Figures added = measure([&](std::function<void()> done) {
        QObject::connect(&tab.writer(), &StoreWriter::writesDone, &tab, done, Qt::SingleShotConnection);
        tab.startAdding();
        tab.Memo3->setPlainText(QStringLiteral("новое напоминание"));
        tab.BitBtn16Click();
    });
    report("reminders-add", size + QStringLiteral(", one reminder added"), added);
    // The check of a new minute; "inline" on the window's thread, as before.
    for (const bool inlineCheck : { true, false }) {
        const qsizetype large = tab.largeCheck;
        if (inlineCheck)
            tab.largeCheck = std::numeric_limits<qsizetype>::max();
        s.clock.advance(60);
        const Figures f = measure([&](std::function<void()> done) {
            QObject::connect(&tab, &RemindersTab::minuteChecked, &tab, done, Qt::SingleShotConnection);
            tab.ZvonNap();
        });
        tab.largeCheck = large;
        report(inlineCheck ? "reminders-check-inline" : "reminders-check",
            size
                + (inlineCheck ? QStringLiteral(", checked on the window's thread") : QStringLiteral(", a new minute")),
            f);
    }
}

void noteLine()
{
    AppSession s;
    const QByteArray line(1024 * 1024, 'n');
    writeFile(s.file(QStringLiteral("saves/zametki.sav")), "first note\r\n" + line + "\r\nlast note\r\n");
    NotesTab tab(s.ctx);
    tab.resize(600, 400);
    const Figures f = measure([&](std::function<void()> done) {
        tab.loadStore();
        tab.show();
        QTimer::singleShot(0, &tab, done);
    });
    report("note-line", QStringLiteral("zametki.sav, a note of 1 MB among two"), f);
}

void quickLaunchEntry()
{
    QWidget sheet;
    sheet.resize(450, 400);
    QuickLaunchPage page(&sheet);
    const QStringList entries { QStringLiteral("Редактор=/usr/bin/editor"),
        QStringLiteral("Длинный=") + QString(1024 * 1024, QLatin1Char('p')),
        QStringLiteral("Калькулятор=/usr/bin/calc") };
    const Figures f = measure([&](std::function<void()> done) {
        page.showEntries(entries, -1);
        sheet.show();
        QTimer::singleShot(0, &sheet, done);
    });
    report("quicklaunch-entry", QStringLiteral("the settings page, an entry of 1 MB among three"), f);
}

struct Case
{
    const char* name;
    void (*run)();
};

const Case kCases[] = {
    { "rss-feed", rssFeed },
    { "rss-page-sizes", rssPageSizes },
    { "rss-tree", rssTreeLarge },
    { "rss-node", rssNodeLarge },
    { "phonebook-open", phoneBookOpen },
    { "phonebook-search", phoneBookSearch },
    { "phonebook-save", phoneBookSave },
    { "reminders-open", remindersOpen },
    { "reminders-save", remindersSave },
    { "note-line", noteLine },
    { "quicklaunch-entry", quickLaunchEntry },
};

// The organizer shows its main window before any of these windows: the
// style's and the fonts' first use is paid there, not by the window under
// measure. A throwaway window of the same kinds of widgets is painted first.
void warmUp()
{
    QWidget w;
    auto* tree = new QTreeWidget(&w);
    new QTreeWidgetItem(tree, { QStringLiteral("Папка") });
    auto* list = new QListWidget(&w);
    list->addItem(QStringLiteral("1 - Новость"));
    list->move(0, 120);
    auto* page = new QTextBrowser(&w);
    page->setHtml(QStringLiteral("<p>Абзац <b>текста</b></p>"));
    page->move(200, 0);
    w.resize(500, 300);
    w.show();
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    warmUp();
    QStringList wanted;
    for (int i = 1; i < argc; ++i)
        wanted << QString::fromLocal8Bit(argv[i]);
    for (const Case& c : kCases)
        if (wanted.isEmpty() || wanted.contains(QLatin1String(c.name)))
            c.run();
    return 0;
}
