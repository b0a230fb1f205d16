// The RSS window inside the real main window: Ctrl+F12's command, the tree
// and its file (the built-in tree, create, delete with the cache file,
// drag-move, a damaged or empty file), opening a channel from its cache
// and by a download from a server on 127.0.0.1, the item list, the link,
// copying to the notes, the automatic update with its notice, an item asked
// for while a download runs, and the tree in and out as OPML.
#include "app/featurelist.h"
#include "app/mainwindow.h"
#include "common/appsession.h"
#include "core/textfile.h"
#include "localhttp.h"
#include "notes/notestab.h"
#include "rss/opmlactions.h"
#include "rss/rssdownload.h"
#include "rss/rssfeature.h"
#include "rss/rssnotice.h"
#include "rss/rssupdate.h"
#include "rss/rsswindow.h"
#include "settings/settingswindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace {

QByteArray fileBytes(const QString& path)
{
    QByteArray b;
    readFileBytes(path, &b);
    return b;
}

template <typename W> W* topLevel(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return qobject_cast<W*>(w);
    return nullptr;
}

// A Windows-1251 feed of `items` items, links below `base`.
QByteArray feed(int items, const QString& base = QStringLiteral("http://x.ru"))
{
    QString t = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<rss version=\"2.0\">\r\n"
                               "<channel>\r\n<title>Лента</title>\r\n<link>%1/</link>\r\n"
                               "<description>Описание</description>\r\n")
                    .arg(base);
    for (int i = 1; i <= items; ++i)
        t += QStringLiteral("<item>\r\n<title>Новость %1</title>\r\n<link>%2/%1</link>\r\n"
                            "<description>&lt;b&gt;Текст %1&lt;/b&gt;</description>\r\n</item>\r\n")
                 .arg(i)
                 .arg(base);
    t += QStringLiteral("</channel>\r\n</rss>\r\n");
    return text1251::encode(t);
}

struct Rig
{
    // treeFile: the text of "saves/rss_list.ini"; a null text: no file. The
    // same for updateList and "saves/List_Update.ini".
    explicit Rig(const QString& treeFile = QString(), const QByteArray& updateList = QByteArray())
    {
        qputenv("no_proxy", "127.0.0.1");
        qunsetenv("http_proxy");
        QDir().mkpath(s.file(QStringLiteral("saves/rss")));
        if (!treeFile.isNull())
            saveTextFile(s.file(QStringLiteral("saves/rss_list.ini")), text1251::encode(treeFile));
        if (!updateList.isNull())
            saveTextFile(s.file(QStringLiteral("saves/List_Update.ini")), updateList);
        form = std::make_unique<TForm1>(s.ctx, makeFeatures());
        s.confirm->setParent(form.get(), s.confirm->windowFlags());
        form->load();
        form->setFormsReady();
        form->started();
    }
    ~Rig()
    {
        TForm6::clearNextAnswers();
        form.reset();
    }

    RssFeature* feature() const
    {
        for (const auto& f : form->features())
            if (auto* rss = dynamic_cast<RssFeature*>(f.get()))
                return rss;
        return nullptr;
    }
    TFRSS* window()
    {
        if (!topLevel<TFRSS>("TFRSS"))
            form->command(QStringLiteral("RssShow"))->trigger();
        return topLevel<TFRSS>("TFRSS");
    }
    QStringList treeLines() const
    {
        return text1251::splitLines(fileBytes(s.file(QStringLiteral("saves/rss_list.ini"))));
    }
    QTreeWidgetItem* node(const QString& text)
    {
        const auto found = window()->Tree_Channel->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }
    void select(const QString& text) { window()->Tree_Channel->setCurrentItem(node(text)); }
    QStringList items()
    {
        QStringList out;
        for (int i = 0; i < window()->LB_Items->count(); ++i)
            out << window()->LB_Items->item(i)->text();
        return out;
    }

    AppSession s;
    std::unique_ptr<TForm1> form;
};

} // namespace

class TestRssWindow : public QObject
{
    Q_OBJECT

private slots:
    void commandBuildsAndTogglesTheWindow()
    {
        Rig r;
        QVERIFY(!topLevel<TFRSS>("TFRSS")); // not built at the start
        QAction* show = r.form->command(QStringLiteral("RssShow"));
        QVERIFY(show && show->isEnabled());
        QCOMPARE(show->shortcut(), QKeySequence(QStringLiteral("Ctrl+F12")));
        show->trigger();
        TFRSS* w = topLevel<TFRSS>("TFRSS");
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("RSS"));
        QVERIFY(!w->parentWidget()); // its own top-level window
        show->trigger();
        QVERIFY(!w->isVisible());
    }

    void builtInTreeHasTheNineteenFolders()
    {
        Rig r;
        QTreeWidget* t = r.window()->Tree_Channel;
        QStringList top;
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            top << t->topLevelItem(i)->text(0);
        QCOMPARE(top,
            QStringList({ "Программа", "Погода", "Новости", "СМИ", "Политика", "Общество", "Экономика", "Спорт",
                "Проишествия", "Культура", "Наука", "Здоровье", "Hi-Tech", "Интернет", "Авто", "Анекдоты", "Регионы",
                "Туризм", "ТВ программы" }));
        QVERIFY(isRssChannel(t->topLevelItem(0)->child(0)->text(0)));
        QVERIFY(!QFile::exists(r.s.file(QStringLiteral("saves/rss_list.ini"))));
    }

    // Create folder, subfolder, channel; with nothing selected the node is
    // the last top-level one. The channel's field is offered the clipboard.
    void createCommandsWriteTheTree()
    {
        Rig r(QStringLiteral("Папка\r\n\tВнутри\r\nДругая\r\n"));
        TFRSS* w = r.window();
        r.select(QStringLiteral("Внутри"));
        TForm6::setNextAnswer(TForm6::Answer::Yes, QStringLiteral("Рядом"));
        w->N4->trigger();
        r.select(QStringLiteral("Другая"));
        TForm6::setNextAnswer(TForm6::Answer::Yes, QStringLiteral("Под"));
        w->N7->trigger();
        r.s.desktop.clipboard = QStringLiteral("www.lenta.ru/rss");
        TForm6::setNextAnswer(TForm6::Answer::Yes);
        w->RSS1->trigger();
        w->Tree_Channel->setCurrentItem(nullptr);
        TForm6::setNextAnswer(TForm6::Answer::Yes, QStringLiteral("Последняя"));
        w->N4->trigger();
        TForm6::setNextAnswer(TForm6::Answer::Yes, QString(""));
        w->N4->trigger(); // an empty name makes nothing
        QCOMPARE(r.treeLines(),
            QStringList(
                { "Папка", "\tВнутри", "\tРядом", "Другая", "\tПод", "\thttp://www.lenta.ru/rss", "Последняя" }));
        // The box stays with its question after the empty name.
        QCOMPARE(r.s.confirm->tag(), QStringLiteral("rssnewfolder"));
        r.s.confirm->NoClick();
    }

    void clipboardOffer_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("offer");
        QTest::newRow("http") << "http://a.ru/rss"
                              << "http://a.ru/rss";
        QTest::newRow("https") << "https://a.ru/rss"
                               << "https://a.ru/rss";
        QTest::newRow("www") << "www.a.ru/x"
                             << "http://www.a.ru/x";
        QTest::newRow("short") << "http://"
                               << "";
        QTest::newRow("other") << "ftp://a.ru/rss"
                               << "";
    }
    void clipboardOffer()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, offer);
        QCOMPARE(TFRSS::clipUrl(clipboard), offer);
    }

    // Delete takes the node's subtree and its own cache file.
    void deleteRemovesSubtreeAndCacheFile()
    {
        Rig r(QStringLiteral("A\r\n\thttp://a.ru/1\r\n\t\tB\r\nC\r\n"));
        const QString cacheA = rssCachePath(r.s.paths.dataDir(), QStringLiteral("http://a.ru/1"));
        saveTextFile(cacheA, "feed");
        r.select(QStringLiteral("http://a.ru/1"));
        TForm6::setNextAnswer(TForm6::Answer::Yes);
        r.window()->N6->trigger();
        QCOMPARE(r.treeLines(), QStringList({ "A", "C" }));
        QVERIFY(!QFile::exists(cacheA));
        r.select(QStringLiteral("A"));
        TForm6::setNextAnswer(TForm6::Answer::No);
        r.window()->N6->trigger();
        QCOMPARE(r.treeLines(), QStringList({ "A", "C" }));
    }

    void dropMovesBeforeTheTarget()
    {
        Rig r(QStringLiteral("A\r\n\tA1\r\n\t\tA11\r\nB\r\n\tB1\r\n"));
        TFRSS* w = r.window();
        w->moveNode(r.node(QStringLiteral("A")), r.node(QStringLiteral("B1")));
        QCOMPARE(r.treeLines(), QStringList({ "B", "\tA", "\t\tA1", "\t\t\tA11", "\tB1" }));
        const QByteArray before = fileBytes(r.s.file(QStringLiteral("saves/rss_list.ini")));
        w->moveNode(r.node(QStringLiteral("A")), r.node(QStringLiteral("A11"))); // its own descendant
        w->moveNode(r.node(QStringLiteral("A")), r.node(QStringLiteral("A")));
        QCOMPARE(fileBytes(r.s.file(QStringLiteral("saves/rss_list.ini"))), before);
    }

    // A line too deep: the nodes before it stay, and the file is written
    // over only when the user agrees.
    void damagedTreeFileIsNotOverwrittenUnasked()
    {
        const QByteArray damaged = "A\r\n\t\t\tdeep\r\nB\r\n";
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        Rig r(QString::fromLatin1(damaged));
        TFRSS* w = r.window();
        QCOMPARE(w->Tree_Channel->topLevelItemCount(), 1);
        r.select(QStringLiteral("A"));
        TForm6::setNextAnswer(TForm6::Answer::Yes, QStringLiteral("C"));
        TForm6::setNextAnswer(TForm6::Answer::No); // not over the damaged file
        w->N4->trigger();
        QCOMPARE(fileBytes(r.s.file(QStringLiteral("saves/rss_list.ini"))), damaged);
        TForm6::setNextAnswer(TForm6::Answer::Yes, QStringLiteral("D"));
        TForm6::setNextAnswer(TForm6::Answer::Yes);
        w->N4->trigger();
        QCOMPARE(r.treeLines(), QStringList({ "A", "C", "D" }));
    }

    // A large tree file is read on a worker: until its nodes are in, the
    // tree takes no command and nothing is written over the file; then the
    // tree and the message about its damaged end come.
    void largeTreeFileIsReadOffTheWindowsThread()
    {
        QString tree;
        for (int f = 0; f < 300; ++f) {
            tree += QStringLiteral("Папка %1\r\n").arg(f);
            for (int c = 0; c < 60; ++c)
                tree += QStringLiteral("\thttp://a.ru/%1/%2\r\n").arg(f).arg(c);
        }
        tree += QStringLiteral("\t\t\tdeep\r\n");
        Rig r(tree);
        const QString file = r.s.file(QStringLiteral("saves/rss_list.ini"));
        const QByteArray before = fileBytes(file);
        QVERIFY(before.size() >= 256 * 1024);
        TFRSS* w = r.window();
        QVERIFY(!w->isTreeLoaded());
        QVERIFY(!w->Tree_Channel->isEnabled());
        QVERIFY(!w->saveTree());
        QCOMPARE(fileBytes(file), before);

        QSignalSpy loaded(w, &TFRSS::treeLoaded);
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        QVERIFY(loaded.wait(30000)); // slow under the sanitizers on a loaded machine
        QVERIFY(w->Tree_Channel->isEnabled());
        QCOMPARE(w->Tree_Channel->topLevelItemCount(), 300);
        QCOMPARE(w->Tree_Channel->topLevelItem(299)->childCount(), 60);
        QCOMPARE(w->Tree_Channel->topLevelItem(299)->child(59)->text(0), QStringLiteral("http://a.ru/299/59"));
        QVERIFY2(r.s.confirm->Txt->text().contains(QStringLiteral("Строки с 18301-й не прочитаны")),
            qPrintable(r.s.confirm->Txt->text()));
        QCOMPARE(fileBytes(file), before);
    }

    // Answered by hand, as a user does: the question about the damaged file
    // comes after the box has closed on the folder's name or the delete.
    void damagedTreeQuestionComesAfterTheEdit_data()
    {
        QTest::addColumn<bool>("create");
        QTest::newRow("new folder") << true;
        QTest::newRow("delete") << false;
    }
    void damagedTreeQuestionComesAfterTheEdit()
    {
        QFETCH(bool, create);
        const QByteArray damaged = "A\r\n\t\t\tdeep\r\nB\r\n";
        Rig r(QString::fromLatin1(damaged));
        TFRSS* w = r.window();
        QVERIFY(r.s.confirm->isShowing()); // the warning at the read
        r.s.confirm->OK->click();
        r.select(QStringLiteral("A"));
        if (create) {
            w->N4->trigger();
            r.s.confirm->Edit1->setText(QStringLiteral("C"));
        } else {
            w->N6->trigger();
        }
        r.s.confirm->Da->click();
        QVERIFY(r.s.confirm->isVisible());
        QVERIFY(r.s.confirm->Txt->text().endsWith(QStringLiteral("Записать список поверх него?")));
        QCOMPARE(fileBytes(r.s.file(QStringLiteral("saves/rss_list.ini"))), damaged);
        r.s.confirm->Da->click();
        QVERIFY(!r.s.confirm->isVisible());
        QCOMPARE(r.treeLines(), create ? QStringList({ "A", "C" }) : QStringList());
    }

    // A tree file that gives no tree: the built-in one is shown and the
    // message says why; "c потерей данных" only where lines were dropped.
    void treeFileProblemsAreTold_data()
    {
        QTest::addColumn<QString>("treeFile"); // null: a folder in its place
        QTest::addColumn<int>("topLevel");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("lost");
        QTest::newRow("empty") << QString("") << 19 << "Файл списка RSS-лент пуст!" << false;
        QTest::newRow("a folder in its place") << QString() << 19 << "На этом месте папка, а не файл" << false;
        QTest::newRow("too deep") << QString("A\r\n\t\t\tdeep\r\n") << 1 << "Строки с 2-й не прочитаны" << true;
    }
    void treeFileProblemsAreTold()
    {
        QFETCH(QString, treeFile);
        QFETCH(int, topLevel);
        QFETCH(QString, told);
        QFETCH(bool, lost);
        Rig r(treeFile);
        const QString path = r.s.file(QStringLiteral("saves/rss_list.ini"));
        if (treeFile.isNull())
            QVERIFY(QDir().mkpath(path));
        QCOMPARE(r.window()->Tree_Channel->topLevelItemCount(), topLevel);
        QVERIFY(r.s.confirm->isShowing());
        const QString text = r.s.confirm->Txt->text();
        QVERIFY2(text.contains(told), qPrintable(text));
        QCOMPARE(text.contains(QStringLiteral("восстановление c потерей данных")), lost);
        r.s.confirm->OK->click();
        if (treeFile.isNull()) {
            // What could not be read is not written over unasked.
            r.select(QStringLiteral("Новости"));
            r.window()->N4->trigger();
            r.s.confirm->Edit1->setText(QStringLiteral("C"));
            r.s.confirm->Da->click();
            QVERIFY(r.s.confirm->Txt->text().endsWith(QStringLiteral("Записать список поверх него?")));
            r.s.confirm->No->click();
        }
    }

    // A cache file is shown without the network: titles, the list, the
    // first item's description page; a chosen entry shows its item.
    void channelOpensFromItsCacheFile()
    {
        Rig r(QStringLiteral("Папка\r\n\thttp://127.0.0.1:1/feed\r\n"));
        TFRSS* w = r.window();
        saveTextFile(rssCachePath(r.s.paths.dataDir(), QStringLiteral("http://127.0.0.1:1/feed")), feed(3));
        r.select(QStringLiteral("http://127.0.0.1:1/feed"));
        w->openChannel();
        QVERIFY(!w->download().isRunning());
        QTRY_COMPARE(r.items().size(), 3);
        QCOMPARE(w->Title_Channel->text(), QStringLiteral("Лента"));
        QCOMPARE(w->Title_Item->text(), QStringLiteral("Новость 1"));
        QCOMPARE(r.items(), QStringList({ "1 - Новость 1", "2 - Новость 2", "3 - Новость 3" }));
        QVERIFY(w->RSSBrowser->toHtml().contains(QStringLiteral("Текст 1")));
        QCOMPARE(w->RSSBrowser->document()->toPlainText().trimmed(), QStringLiteral("Текст 1"));
        QVERIFY(w->channelHint().startsWith(QStringLiteral("Подробно:\n\r URL канала: http://127.0.0.1:1/feed\n\r")));
        QCOMPARE(w->itemHint(),
            QStringLiteral("Подробно:      \n\r URL:             http://x.ru/1\n\r Категория:       \n\r"
                           " Дата публикации: "));
        // The hint box shows it under the pointer, and goes when it leaves.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->Title_Item->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w->Title_Item, &move);
        QVERIFY(w->Hint_Box->isVisible());
        QVERIFY(w->Hint_Box->text().contains(QStringLiteral(" URL:             http://x.ru/1")));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w->Title_Item, &leave);
        QVERIFY(!w->Hint_Box->isVisible());
        w->LB_Items->setCurrentRow(2);
        w->showChosenItem();
        QCOMPARE(w->Title_Item->text(), QStringLiteral("Новость 3"));
        QCOMPARE(w->Item_Link, QStringLiteral("http://x.ru/3"));
        // The link button: on the clipboard and opened.
        w->SB_item->click();
        QCOMPARE(r.s.desktop.clipboard, QStringLiteral("http://x.ru/3"));
        QVERIFY(r.s.desktop.calls.contains(QStringLiteral("opened http://x.ru/3")));
    }

    // A large description is made into its page on a worker: the window
    // shows the same page as when it makes it itself, and a normal one
    // after it is shown as before.
    void largeDescriptionIsMadeOffTheWindowsThread()
    {
        Rig r(QStringLiteral("Папка\r\n\thttp://127.0.0.1:1/feed\r\n"));
        TFRSS* w = r.window();
        QByteArray bytes = feed(2);
        QString paragraphs;
        for (int i = 0; i < 300; ++i)
            paragraphs
                += QStringLiteral("&lt;p&gt;Абзац %1 &lt;a href=\"http://x.ru/%1\"&gt;ссылка&lt;/a&gt;&lt;/p&gt;\r\n")
                       .arg(i);
        bytes.replace(text1251::encode(QStringLiteral("Текст 1")), text1251::encode(paragraphs));
        const QString cache = rssCachePath(r.s.paths.dataDir(), QStringLiteral("http://127.0.0.1:1/feed"));
        saveTextFile(cache, bytes);
        saveTextFile(QDir(r.s.paths.programDir()).filePath(QStringLiteral("rssstyle.css")), "p { color: #123456; }");
        QSignalSpy page(w, &TFRSS::pageShown);
        const auto show = [&] {
            page.clear();
            w->showFeed(cache);
            QVERIFY(page.wait());
        };
        w->largeDescription = 64 * 1024; // made on the window's thread
        show();
        const QString html = w->RSSBrowser->toHtml();
        const QString text = w->description->toPlainText();
        QVERIFY(html.contains(QStringLiteral("Абзац 299")));
        QVERIFY(html.contains(QStringLiteral("#123456"))); // the style sheet was read

        w->largeDescription = 100;
        show();
        QCOMPARE(w->RSSBrowser->toHtml(), html);
        w->LB_Items->setCurrentRow(1);
        w->showChosenItem(); // a short one: at once, in the widgets' own page
        QCOMPARE(page.size(), 2);
        QCOMPARE(w->RSSBrowser->document()->toPlainText().trimmed(), QStringLiteral("Текст 2"));

        w->largeDescription = 64 * 1024;
        show();
        QCOMPARE(w->RSSBrowser->toHtml(), html);
        QCOMPARE(w->description->toPlainText(), text);
    }

    // A description too long to lay out between events shows its first
    // part, cut between tags, and under it the window's own line with the
    // sizes and "Показать целиком", whatever the feed left open before the
    // cut; the link shows the whole text, without markup, in the text area
    // over the browser, and the next item brings the browser back.
    void hugeDescriptionIsShownCut_data()
    {
        QTest::addColumn<QString>("opening"); // left open at the description's start
        QTest::addColumn<bool>("readable"); // the paragraphs are text, not inside a comment
        QTest::newRow("paragraphs") << QString() << true;
        QTest::newRow("an open link") << QStringLiteral("<a href=\"http://x.ru/away\">") << true;
        QTest::newRow("an open table") << QStringLiteral("<table><tr><td>") << true;
        QTest::newRow("an open comment") << QStringLiteral("<!-- ") << false;
    }
    void hugeDescriptionIsShownCut()
    {
        QFETCH(QString, opening);
        QFETCH(bool, readable);
        Rig r(QStringLiteral("Папка\r\n\thttp://127.0.0.1:1/feed\r\n"));
        TFRSS* w = r.window();
        w->largeDescription = 100;
        w->hugeDescription = 2000;
        QString html = opening;
        for (int i = 0; i < 300; ++i)
            html += QStringLiteral("<p>Абзац %1, слова и ещё слова.</p>\r\n").arg(i);
        html.replace(QLatin1Char('<'), QLatin1String("&lt;")).replace(QLatin1Char('>'), QLatin1String("&gt;"));
        QByteArray bytes = feed(2);
        bytes.replace(text1251::encode(QStringLiteral("&lt;b&gt;Текст 1&lt;/b&gt;")), text1251::encode(html));
        const QString cache = rssCachePath(r.s.paths.dataDir(), QStringLiteral("http://127.0.0.1:1/feed"));
        saveTextFile(cache, bytes);
        QSignalSpy page(w, &TFRSS::pageShown);
        w->showFeed(cache);
        QVERIFY(page.wait());

        const QTextDocument* doc = w->RSSBrowser->document();
        const QString shown = doc->toPlainText();
        QCOMPARE(shown.contains(QStringLiteral("Абзац 0,")), readable);
        QVERIFY(!shown.contains(QStringLiteral("Абзац 299")));
        const QTextBlock line = doc->lastBlock();
        const QRegularExpression lineText(
            QStringLiteral("^Описание слишком длинное: показано (\\d+) из (\\d+) знаков\\. Показать целиком$"));
        const QRegularExpressionMatch m = lineText.match(line.text());
        QVERIFY2(m.hasMatch(), qPrintable(line.text()));
        QVERIFY(m.captured(1).toInt() <= 2000);
        QVERIFY(m.captured(2).toInt() > 10000);
        if (readable) // the first part ends with a whole paragraph
            QVERIFY2(shown.left(shown.size() - line.text().size()).trimmed().endsWith(QStringLiteral("слова.")),
                qPrintable(shown.right(200)));
        QList<QTextFragment> parts;
        for (auto it = line.begin(); !it.atEnd(); ++it)
            parts << it.fragment();
        QCOMPARE(parts.size(), 2);
        QVERIFY(!parts.first().charFormat().isAnchor()); // the feed's open link does not take the line in
        QCOMPARE(parts.last().text(), QStringLiteral("Показать целиком"));
        QCOMPARE(parts.last().charFormat().anchorHref(), TFRSS::wholeDescriptionLink);

        QSignalSpy whole(w, &TFRSS::wholeDescriptionShown);
        emit w->RSSBrowser->anchorClicked(QUrl(TFRSS::wholeDescriptionLink));
        QVERIFY(whole.wait());
        QVERIFY(w->description->isVisible());
        const QString all = w->description->toPlainText();
        QCOMPARE(all.contains(QStringLiteral("Абзац 299, слова и ещё слова.")), readable);
        QVERIFY(!all.contains(QLatin1Char('<')));
        QVERIFY(!r.s.desktop.calls.join(QLatin1Char(' ')).contains(QStringLiteral("opened")));

        w->LB_Items->setCurrentRow(1);
        w->showChosenItem();
        QVERIFY(!w->description->isVisible());
        QCOMPARE(w->RSSBrowser->document()->toPlainText().trimmed(), QStringLiteral("Текст 2"));
    }

    // An Atom feed opens as an RSS feed does; a page in no feed format says so.
    void otherFormatsOpen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("itemTitle");
        QTest::newRow("Atom") << QStringLiteral("<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>Атом</title>"
                                                "<entry><title>Запись</title><link href=\"http://x.ru/e\"/>"
                                                "<summary>Кратко</summary></entry></feed>")
                                     .toUtf8()
                              << QStringList { "1 - Запись" } << QStringLiteral("Запись");
        QTest::newRow("HTML page") << QByteArray("<html><body>Not found</body></html>") << QStringList()
                                   << QStringLiteral("Формат ленты не распознан\nпервый элемент <html>");
    }
    void otherFormatsOpen()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, items);
        QFETCH(QString, itemTitle);
        Rig r(QStringLiteral("Папка\r\n\thttp://127.0.0.1:1/feed\r\n"));
        TFRSS* w = r.window();
        saveTextFile(rssCachePath(r.s.paths.dataDir(), QStringLiteral("http://127.0.0.1:1/feed")), bytes);
        r.select(QStringLiteral("http://127.0.0.1:1/feed"));
        QSignalSpy shown(w, &TFRSS::feedShown);
        w->openChannel();
        QVERIFY(shown.wait(5000));
        QCOMPARE(r.items(), items);
        QCOMPARE(w->Title_Item->text(), itemTitle);
    }

    // A long item title wraps onto more lines: its label grows and the page
    // starts below it; a short one gives the place back.
    void longItemTitleIsShownWhole()
    {
        Rig r(QStringLiteral("Папка\r\n\thttp://127.0.0.1:1/feed\r\n"));
        TFRSS* w = r.window();
        QByteArray bytes = feed(2);
        bytes.replace(text1251::encode(QStringLiteral("Новость 2<")),
            text1251::encode(QStringLiteral("Очень длинный заголовок новости, который никак не помещается в одну "
                                            "строку над страницей<")));
        saveTextFile(rssCachePath(r.s.paths.dataDir(), QStringLiteral("http://127.0.0.1:1/feed")), bytes);
        r.select(QStringLiteral("http://127.0.0.1:1/feed"));
        w->openChannel();
        QTRY_COMPARE(r.items().size(), 2);
        const int shortTop = w->RSSBrowser->y();
        w->LB_Items->setCurrentRow(1);
        w->showChosenItem();
        QLabel* title = w->Title_Item;
        const QRect needed = title->fontMetrics().boundingRect(
            QRect(0, 0, title->width(), 1000), Qt::AlignCenter | Qt::TextWordWrap, title->text());
        QVERIFY(needed.height() > 17);
        QVERIFY(title->height() >= needed.height());
        QCOMPARE(w->RSSBrowser->y(), title->geometry().bottom() + 1 + shortTop - 37);
        w->LB_Items->setCurrentRow(0);
        w->showChosenItem();
        QCOMPARE(title->height(), 17);
        QCOMPARE(w->RSSBrowser->y(), shortTop);
    }

    // Only web and mail links of the page reach the desktop.
    void pageLinksAreFiltered()
    {
        Rig r;
        TFRSS* w = r.window();
        emit w->RSSBrowser->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
        emit w->RSSBrowser->anchorClicked(QUrl(QStringLiteral("https://a.ru/x")));
        QCOMPARE(r.s.desktop.calls.filter(QStringLiteral("opened")), QStringList({ "opened https://a.ru/x" }));
        QVERIFY(!w->RSSBrowser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/passwd")))
                     .isValid());
    }

    // A channel without a cache file is downloaded: "Загрузка ... NКб" while
    // it comes, the tree disabled meanwhile; a failed refresh keeps the feed.
    void downloadShowsProgressAndKeepsFeedOnFailure()
    {
        LocalHttp http;
        http.set("/feed", feed(2, QStringLiteral("http://y.ru")));
        const QString url = http.url(QStringLiteral("/feed"));
        Rig r(QStringLiteral("Папка\r\n\t") + url + QStringLiteral("\r\n"));
        TFRSS* w = r.window();
        r.select(url);
        w->Tree_Channel->setFocus();
        QStringList captions;
        connect(&w->download(), &RssDownload::progress, w, [&] { captions << w->Title_Channel->text(); });
        w->openChannel();
        QVERIFY(w->download().isRunning());
        QVERIFY(!w->Tree_Channel->isEnabled());
        QCOMPARE(w->Title_Item->text(), QStringLiteral("Остановить"));
        QTRY_VERIFY_WITH_TIMEOUT(!w->download().isRunning(), 5000);
        QCOMPARE(captions.last(), QStringLiteral("Загрузка ... 2Кб"));
        QVERIFY(w->Tree_Channel->isEnabled());
        QCOMPARE(w->focusWidget(), w->Tree_Channel); // where the user left it
        QTRY_COMPARE(r.items(), QStringList({ "1 - Новость 1", "2 - Новость 2" }));
        QCOMPARE(fileBytes(rssCachePath(r.s.paths.dataDir(), url)), feed(2, QStringLiteral("http://y.ru")));

        http.set("/feed", LocalHttp::reply(404, "<html>нет</html>"));
        w->N1->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w->download().isRunning(), 5000);
        QTRY_COMPARE(r.items().size(), 2);
        QCOMPARE(w->Title_Channel->text(), QStringLiteral("Невозможно загрузить!"));
        // The reason on the line under the caption.
        QCOMPARE(w->Title_Item->text(), QStringLiteral("Ошибка соединения!\nСервер ответил: 404, страница не найдена"));
        QVERIFY(w->Title_Item->height() > 17);
        QCOMPARE(fileBytes(rssCachePath(r.s.paths.dataDir(), url)), feed(2, QStringLiteral("http://y.ru")));
    }

    // A feed without a channel title or first item leaves no caption of the
    // download behind.
    void loadingCaptionsEndWithTheDownload_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("channel");
        QTest::newRow("no title, no item") << QByteArray("<?xml version=\"1.0\"?>\r\n<rss>\r\n<channel>\r\n"
                                                         "</channel>\r\n</rss>\r\n")
                                           << QString();
        QTest::newRow("title, no item") << feed(0) << QStringLiteral("Лента");
    }
    void loadingCaptionsEndWithTheDownload()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, channel);
        LocalHttp http;
        http.set("/feed", body);
        const QString url = http.url(QStringLiteral("/feed"));
        Rig r(url + QStringLiteral("\r\n"));
        TFRSS* w = r.window();
        r.select(url);
        QSignalSpy shown(w, &TFRSS::feedShown);
        w->openChannel();
        QCOMPARE(w->Title_Item->text(), QStringLiteral("Остановить"));
        QVERIFY(shown.wait(5000));
        QCOMPARE(w->Title_Channel->text(), channel);
        QCOMPARE(w->Title_Item->text(), QString());
    }

    void copyToNotesAppendsTheItem()
    {
        Rig r(QStringLiteral("http://127.0.0.1:1/feed\r\n"));
        TFRSS* w = r.window();
        saveTextFile(rssCachePath(r.s.paths.dataDir(), QStringLiteral("http://127.0.0.1:1/feed")), feed(1));
        r.select(QStringLiteral("http://127.0.0.1:1/feed"));
        w->openChannel();
        QTRY_VERIFY(!w->Item_Link.isEmpty());
        r.s.clock.set(QDateTime(QDate(2005, 3, 5), QTime(9, 5, 7)));
        w->N10->trigger();
        // The notes are written on a worker.
        QTRY_COMPARE_WITH_TIMEOUT(r.s.fileLines(QStringLiteral("saves/zametki.sav")),
            QStringList({ "http://x.ru/1 - Новость 1       <05.03.2005 9:05:07>" }), 10000);
    }

    // "Автообновление" marks a channel; the poll finds its feed new and the
    // notice slides up; a click on it opens the window on that channel.
    void automaticUpdateAnnouncesAndOpensTheChannel()
    {
        LocalHttp http;
        http.set("/feed", feed(2));
        const QString url = http.url(QStringLiteral("/feed"));
        Rig r(QStringLiteral("Папка\r\n\t") + url + QStringLiteral("\r\n"));
        TFRSS* w = r.window();
        w->hide();
        r.select(url);
        w->N8->trigger();
        QCOMPARE(r.s.fileLines(QStringLiteral("saves/List_Update.ini")), QStringList({ url }));
        w->Tree_Channel->setCurrentItem(nullptr);
        auto* update = r.form->findChild<QTimer*>(QStringLiteral("TimerUpdate"));
        QVERIFY(update && update->isActive());
        QCOMPARE(update->interval(), 60 * 1000);
        update->start(1);
        TFRSSN* notice = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((notice = topLevel<TFRSSN>("TFRSSN")) && notice->isVisible(), 5000);
        update->stop();
        QCOMPARE(fileBytes(rssCachePath(r.s.paths.dataDir(), url)), feed(2));
        QTest::mouseClick(notice->Mes, Qt::LeftButton);
        QVERIFY(!notice->isVisible());
        QVERIFY(w->isVisible());
        QCOMPARE(w->Tree_Channel->currentItem()->text(0), url);
        QTRY_COMPARE(r.items().size(), 2);

        // An unchanged feed is not announced again: once the next poll has
        // ended, the notice is still hidden.
        RssFeature* feature = r.feature();
        QVERIFY(feature);
        QSignalSpy polled(&feature->poller(), &RssPoller::polled);
        update->start(1);
        QTRY_VERIFY_WITH_TIMEOUT(!polled.isEmpty(), 5000);
        update->stop();
        QCOMPARE(polled.first().first().toString(), url);
        QVERIFY(!notice->isVisible());
    }

    // The automatic update marks in the tree a channel whose last three
    // polls failed, and a channel the server moved for good (301) takes its
    // new address in the tree, the update list and the cache, and says so.
    void pollsMarkAFailingChannelAndMoveAMovedOne()
    {
        LocalHttp http;
        http.set("/gone", LocalHttp::reply(500, "down"));
        http.set("/old", LocalHttp::reply(301, {}, "Location: /new\r\n"));
        http.set("/new", feed(2));
        const QString gone = http.url(QStringLiteral("/gone"));
        const QString old = http.url(QStringLiteral("/old"));
        const QString moved = http.url(QStringLiteral("/new"));
        Rig r(QStringLiteral("Папка\r\n\t") + gone + QStringLiteral("\r\n\t") + old + QStringLiteral("\r\n"),
            (gone + QStringLiteral("\r\n") + old + QStringLiteral("\r\n")).toLatin1());
        // Two failures from an earlier run; the next one is the third.
        QVERIFY(saveTextFile(
            r.s.file(QStringLiteral("saves/rss_poll.ini")), (gone + QStringLiteral("\t\t\t0\t2\t\r\n")).toLatin1()));
        RssFeature* feature = r.feature();
        QVERIFY(feature->poller().loadStore());
        TFRSS* w = r.window();
        QVERIFY(r.node(gone)->toolTip(0).isEmpty());

        QSignalSpy failing(&feature->poller(), &RssPoller::failingChanged);
        QSignalSpy movedSpy(&feature->poller(), &RssPoller::moved);
        auto* update = r.form->findChild<QTimer*>(QStringLiteral("TimerUpdate"));
        update->start(1);
        QTRY_VERIFY_WITH_TIMEOUT(!failing.isEmpty() && !movedSpy.isEmpty(), 5000);
        update->stop();
        QTRY_VERIFY_WITH_TIMEOUT(!feature->poller().isRunning(), 5000);

        QCOMPARE(r.node(gone)->toolTip(0), QStringLiteral("Три последних автообновления ленты не удались"));
        QVERIFY(!r.node(old));
        QVERIFY(r.node(moved));
        QVERIFY(r.node(moved)->toolTip(0).isEmpty());
        QCOMPARE(r.treeLines(), QStringList({ QStringLiteral("Папка"), "\t" + gone, "\t" + moved }));
        QCOMPARE(r.s.fileLines(QStringLiteral("saves/List_Update.ini")), QStringList({ gone, moved }));
        QCOMPARE(fileBytes(rssCachePath(r.s.paths.dataDir(), moved)), feed(2));
        QVERIFY(!QFileInfo::exists(rssCachePath(r.s.paths.dataDir(), old)));
        QVERIFY2(r.s.confirm->Txt->text().contains(moved), qPrintable(r.s.confirm->Txt->text()));
        QVERIFY(w->tree().nodes().contains(RssTreeNode { 1, moved }));
    }

    // A click on the notice while another channel downloads: that download
    // ends with its own outcome, then the announced channel opens, and
    // "Обновить" refreshes it.
    void noticeDuringADownloadOpensAfterIt()
    {
        LocalHttp http;
        LocalHttp::Reply silent;
        silent.silent = true;
        http.set("/slow", silent);
        http.set("/news", feed(3, QStringLiteral("http://n.ru")));
        const QString slow = http.url(QStringLiteral("/slow"));
        const QString news = http.url(QStringLiteral("/news"));
        Rig r(slow + QStringLiteral("\r\n") + news + QStringLiteral("\r\n"));
        TFRSS* w = r.window();
        r.select(news);
        w->N8->trigger();
        r.select(slow);
        w->openChannel();
        QVERIFY(w->download().isRunning());

        auto* update = r.form->findChild<QTimer*>(QStringLiteral("TimerUpdate"));
        update->start(1);
        TFRSSN* notice = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((notice = topLevel<TFRSSN>("TFRSSN")) && notice->isVisible(), 5000);
        update->stop();
        QTest::mouseClick(notice->Mes, Qt::LeftButton);
        QVERIFY(w->download().isRunning());
        QCOMPARE(w->Rss_Url, slow); // the download's channel until it ends

        QSignalSpy shown(w, &TFRSS::feedShown);
        QTest::mouseClick(w->Title_Item, Qt::LeftButton); // the user's stop: nothing came
        QVERIFY(!w->download().isRunning());
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 2, 5000); // the stopped channel, then the announced one
        QCOMPARE(w->Rss_Url, news);
        QCOMPARE(w->Tree_Channel->currentItem()->text(0), news);
        QCOMPARE(r.items().size(), 3);
        QVERIFY(w->Title_Channel->text() != QStringLiteral("Невозможно загрузить!"));

        http.set("/news", feed(4, QStringLiteral("http://n.ru")));
        w->N1->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w->download().isRunning(), 5000);
        QTRY_COMPARE(r.items().size(), 4);
        QVERIFY(!QFileInfo::exists(rssCachePath(r.s.paths.dataDir(), slow)));
    }

    // An item asked for (a found one) while a download runs: its channel
    // opens once the download's outcome was shown, with that item chosen.
    void itemAskedForDuringADownloadOpensAfterIt()
    {
        LocalHttp http;
        LocalHttp::Reply silent;
        silent.silent = true;
        http.set("/slow", silent);
        const QString slow = http.url(QStringLiteral("/slow"));
        const QString news = QStringLiteral("http://news.example/rss");
        Rig r(slow + QStringLiteral("\r\n") + news + QStringLiteral("\r\n"));
        const QString cache = rssCachePath(r.s.paths.dataDir(), news);
        QVERIFY(saveTextFile(cache, feed(3, QStringLiteral("http://n.ru"))));
        TFRSS* w = r.window();
        r.select(slow);
        w->openChannel();
        QVERIFY(w->download().isRunning());

        w->openAnnouncedChannel(news, cache, 2);
        QCOMPARE(w->Rss_Url, slow);
        QSignalSpy shown(w, &TFRSS::feedShown);
        QTest::mouseClick(w->Title_Item, Qt::LeftButton); // the user's stop
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 2, 5000);
        QCOMPARE(w->Rss_Url, news);
        QCOMPARE(w->Tree_Channel->currentItem()->text(0), news);
        QCOMPARE(w->LB_Items->currentRow(), 2);
        QCOMPARE(w->Title_Item->text(), QStringLiteral("Новость 3"));
        QCOMPARE(w->Item_Link, QStringLiteral("http://n.ru/3"));

        // The notice's channel afterwards chooses no item of its own.
        w->openAnnouncedChannel(news, cache);
        QTRY_COMPARE(shown.size(), 3);
        QCOMPARE(w->LB_Items->currentRow(), -1);
        QCOMPARE(w->Title_Item->text(), QStringLiteral("Новость 1"));
    }

    // The exit writes the update list and the settings file only when they
    // changed: files as the original program wrote them (LF line ends here,
    // which a save would make CR LF) stay byte for byte, so a read-only data
    // folder shows no failure at every exit.
    // "Импортировать OPML...": the new channels in the tree and its file,
    // the old file kept beside it; "Сохранить как OPML..." writes the tree.
    void opmlImportAndExport()
    {
        Rig r("Новости\r\n\thttp://example.ru/rss\r\n");
        const QString opml = r.s.file("list.opml");
        QVERIFY(saveTextFile(opml,
            "<opml version='2.0'><body><outline text='новости'>"
            "<outline xmlUrl='HTTP://www.example.ru/rss/'/><outline xmlUrl='https://example.org/feed'/>"
            "</outline></body></opml>"));
        r.feature()->opml().files().openFileDialog
            = [&](const QString& filter, const std::function<void(const QString&)>& chosen) {
                  chosen(filter.contains("*.opml") ? opml : QString());
              };
        QSignalSpy imported(&r.feature()->opml().files(), &FileExchange::importDone);
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        r.form->command("RssImportOpml")->trigger();
        QVERIFY(imported.wait());
        QCOMPARE(r.treeLines(), (QStringList { "Новости", "\thttp://example.ru/rss", "\thttps://example.org/feed" }));
        QVERIFY(r.node("https://example.org/feed"));
        QVERIFY(r.s.confirm->Txt->text().startsWith("Добавлено каналов: 1.\nПропущено как повторы (уже есть): 1."));
        QCOMPARE(text1251::splitLines(fileBytes(r.s.file("saves/rss_list.ini.before-import"))),
            (QStringList { "Новости", "\thttp://example.ru/rss" }));

        r.feature()->opml().files().saveFileDialog
            = [&](const QString&, const std::function<void(const QString&)>& chosen) { chosen(r.s.file("out")); };
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        r.form->command("RssAsOpml")->trigger();
        QVERIFY(fileBytes(r.s.file("out.opml")).contains("xmlUrl=\"https://example.org/feed\""));
    }

    void exitWritesOnlyWhatChanged()
    {
        Rig r(QString(), "http://a.ru/1\n");
        const QString list = r.s.file(QStringLiteral("saves/List_Update.ini"));
        r.form->saveOnExit();
        const QByteArray ini = fileBytes(r.s.paths.settingsFile());
        QVERIFY(saveTextFile(r.s.paths.settingsFile(), QByteArray(ini).replace("\r\n", "\n")));
        r.form->saveOnExit();
        QCOMPARE(fileBytes(list), QByteArray("http://a.ru/1\n"));
        QCOMPARE(fileBytes(r.s.paths.settingsFile()), QByteArray(ini).replace("\r\n", "\n"));
    }

    // The settings window's page "RSS" shows the update list; its "Удалить"
    // and "Применить" change the reader's list and interval.
    void settingsPageEditsTheUpdateList()
    {
        Rig r(QStringLiteral("http://a.ru/1\r\nhttp://b.ru/2\r\n"));
        TFRSS* w = r.window();
        r.select(QStringLiteral("http://a.ru/1"));
        w->N8->trigger();
        r.select(QStringLiteral("http://b.ru/2"));
        w->N8->trigger();
        r.form->command(QStringLiteral("Settings"))->trigger();
        auto* f2 = r.form->findChild<TForm2*>(QStringLiteral("TForm2"));
        QVERIFY(f2);
        auto rows = [f2] {
            QStringList out;
            for (int i = 0; i < f2->ListUpdate->count(); ++i)
                out << f2->ListUpdate->item(i)->text();
            return out;
        };
        QCOMPARE(rows(), QStringList({ "http://a.ru/1", "http://b.ru/2" }));
        f2->ListUpdate->setCurrentRow(0);
        f2->RssUpdateDelete->trigger();
        QCOMPARE(rows(), QStringList({ "http://b.ru/2" }));
        QCOMPARE(r.s.fileLines(QStringLiteral("saves/List_Update.ini")), QStringList({ "http://b.ru/2" }));
        // The tree's popup marks the channels in the list.
        r.select(QStringLiteral("http://a.ru/1"));
        emit w->Tree_Channel->customContextMenuRequested(QPoint(1, 1));
        QVERIFY(w->N8->isEnabled() && !w->N8->isChecked());
        w->PM_Tree->hide();
        r.select(QStringLiteral("http://b.ru/2"));
        emit w->Tree_Channel->customContextMenuRequested(QPoint(1, 1));
        QVERIFY(w->N8->isChecked());
        w->PM_Tree->hide();

        f2->SE_Update->setValue(5);
        f2->SB_Time_Update->click();
        QCOMPARE(r.form->findChild<QTimer*>(QStringLiteral("TimerUpdate"))->interval(), 300000);
        QCOMPARE(r.s.settings.Ini_Read(QStringLiteral("rss.update.time")), QStringLiteral("5"));
        QStringList ini;
        readTextLines(r.s.paths.settingsFile(), &ini);
        QVERIFY(ini.contains(QStringLiteral("rss.update.time=5")));
    }

    void noticeSlidesUpWaitsAndGoesDown()
    {
        TFRSSN n;
        QCOMPARE(n.size(), QSize(180, 120));
        n.Timer1->stop();
        n.Fvis();
        n.Timer1->stop();
        const int bottom = n.y();
        for (int i = 0; i < 120; ++i)
            n.step();
        QCOMPARE(n.y(), bottom - 120);
        QVERIFY(n.shownUp());
        for (int i = 0; i < 200; ++i)
            n.step();
        QCOMPARE(n.y(), bottom - 120);
        for (int i = 0; i < 120; ++i)
            n.step();
        QCOMPARE(n.y(), bottom);
        QVERIFY(!n.shownUp());
    }
};

QTEST_MAIN(TestRssWindow)
#include "testrsswindow.moc"
