#pragma once
// TFRSS: the RSS window "RSS". Left, the tree of folders and channels
// (`Tree_Channel`, kept in "saves/rss_list.ini"); right, the channel's title,
// the item's title, the item's description as an HTML page and the list of
// the feed's items. Opening a channel shows its cache file or downloads it;
// the download runs in the background and shows what came ("Загрузка ...
// NКб"); a click on the item's title stops it. The tree, the cache, the
// current channel and its download are the session's (RssSession): the
// window shows them and hands the user's commands on.

#include "rss/rssdownload.h"
#include "rss/rssreader.h"
#include "rss/rsssession.h"
#include "rss/rsstree.h"

#include <QPointer>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <memory>

struct AppContext;
class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// `Tree_Channel`: a drop moves the dragged node with its subtree just before
// the node it is dropped on.
class RssTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;

signals:
    void moveRequested(QTreeWidgetItem* node, QTreeWidgetItem* target);
    void enterPressed();

protected:
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// `RSSBrowser`: shows the page it is given; loads only the style sheet from
// the program folder, nothing remote, and runs nothing. Links are handed on.
class RssBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit RssBrowser(QString styleSheetPath, QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString m_styleSheetPath;
};

// `Sp_Edit` and `Sp_ver`: a 4-pixel bar that follows the pointer while held.
class RssSplitBar : public QWidget
{
    Q_OBJECT
public:
    RssSplitBar(Qt::Orientation movesAlong, QWidget* parent);

signals:
    void dragged(int pos); // in the parent's coordinates
    void released(int pos);
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Qt::Orientation m_along;
    bool m_drag = false;
};

class TFRSS : public QWidget
{
    Q_OBJECT
public:
    TFRSS(AppContext& ctx, RssSession& session, QWidget* parent = nullptr);
    ~TFRSS() override;

    // Whether the address is in the automatic-update list (the check mark
    // of "Автообновление").
    std::function<bool(const QString& url)> inUpdateList;
    // The channels that failed their last three automatic polls: the tree
    // marks them.
    std::function<QStringList()> failingChannels;

    RssTreeView* Tree_Channel; // folders and channels
    RssSplitBar* Sp_Edit; // the vertical splitter
    QLabel* Title_Channel; // the channel's title; hint: details
    QToolButton* SB_Channel; // "Обновить"
    QLabel* Title_Item; // the item's title; a click stops a download
    QToolButton* SB_item; // "Открыть URL и скопировать в буфер обмена"
    RssBrowser* RSSBrowser; // the description page
    QPlainTextEdit* description; // the description text, under the browser
    RssSplitBar* Sp_ver; // the horizontal splitter
    QListWidget* LB_Items; // numbered item titles
    QPushButton* BLoadURL; // hidden: downloads the current channel
    QLabel* Hint_Box; // the window's hint: channel and item details, long entries
    QMenu* PM_Tree; // popup of the tree
    QAction* N8; // "Автообновление"
    QAction* N4; // "Создать папку"
    QAction* N7; // "Создать подпапку"
    QAction* RSS1; // "Создать RSS-канал"
    QAction* N6; // "Удалить" (Delete)
    QMenu* PM; // popup of the channel title
    QAction* N1; // "Обновить"
    QAction* N3; // "Убрать окно"
    QMenu* URL_Zam; // popup of SB_item
    QAction* N10; // "Копировать в заметки"

    // Descriptions of this many characters or more are made into their pages
    // on a worker (on the window's thread a page of 30,000 characters held it
    // 60-300 ms, most of it the hidden text area laying out its one line).
    qsizetype largeDescription = 8 * 1024;
    // Longer descriptions are shown as their first part of about this many
    // characters, cut between elements, with a line under it that tells how
    // much is shown and offers the whole text ("Показать целиком"), shown as
    // plain text in `description`. The browser lays a page out a slice at a
    // time between events, in slices that double in size: a page this long
    // keeps each slice short on a loaded machine (bench/README.md).
    qsizetype hugeDescription = 100 * 1000;
    // The address of the link "Показать целиком".
    static const QString wholeDescriptionLink;
    // A tree file of this many bytes or more is read on a worker.
    qint64 largeTreeFile = 256 * 1024;
    // A feed of this many lines or more is searched for a chosen item on a
    // worker.
    qsizetype largeFeedLines = 100000;

    RssLines LB_BufRSS; // the tokenised feed
    QString& Rss_Url; // the current channel (the session's)
    QString& Rss_File; // its cache file (the session's)
    QString Channel_Link;
    QString Item_Link;
    bool Stop_Load = false;

    // Reads the tree file (the built-in tree when there is none); a large
    // one on a worker: treeLoaded() tells it is in.
    void loadTree();
    bool isTreeLoaded() const { return m_session.isTreeLoaded(); }
    // Writes the tree file; false when it was not written.
    bool saveTree();
    QString treePath() const;
    // Asked before each write of the tree: false when it must not go ahead
    // (another program changed the file; that has been dealt with).
    std::function<bool()> beforeSave;
    // The user agreed to write the tree over a file with unread lines.
    bool saveOverDamaged();
    RssTree tree() const;
    void setTree(const QList<RssTreeNode>& nodes);
    // "Показать/Убрать".
    void toggle();
    // Marks the failing channels in the tree (and unmarks the others).
    void refreshMarks();
    // The channel moved to another address: its nodes take it, the tree is
    // saved, and a current channel follows.
    void renameChannel(const QString& from, const QString& to);
    // The window's colours as the theme gives them (on each hide).
    std::function<void()> applyColors;

    // Double click or Enter on a channel node.
    void openChannel();
    // `BLoadURL`: downloads `Rss_Url`.
    void BLoadURLClick();
    // The feed display: the cache file read (in the background) and shown,
    // then `then` runs; feedShown() tells it is on screen.
    void showFeed(const QString& path, std::function<void()> then = {});
    // Opens `Rss_File` of the announced channel `Rss_Url` and selects its
    // node and, when `feedItem` is not negative, that item of the feed
    // (from 0).
    void openAnnounced(qsizetype feedItem = -1);
    // The notice's click (and a found item): the channel becomes the current
    // one and opens, at once or, while a download runs, after that
    // download's outcome was shown for its own channel.
    void openAnnouncedChannel(const QString& url, const QString& cachePath, qsizetype item = -1);
    RssDownload& download() { return m_session.download(); }
    RssSession& session() { return m_session; }
    // The whole of a description shown cut: its text (without the markup) in
    // `description`, over the browser, made on a worker; wholeDescriptionShown()
    // tells it is on screen. The next page shown puts the browser back.
    void showWholeDescription();
    // `Read_Rss_LBN`: the item chosen in the list (of a long feed: read on a
    // worker, pageShown() tells it is on screen).
    void showChosenItem();
    // Item `item` of the feed shown (from 0, among all its items) chosen in
    // the list and shown: the entry numbered item + 1 reads it.
    void chooseItem(qsizetype item);

    // The questions of the tree commands and their "Да".
    void askCreate(const QString& tag);
    void createConfirmed(const QString& tag);
    void askDelete();
    void deleteConfirmed();
    void moveNode(QTreeWidgetItem* node, QTreeWidgetItem* target);
    // The layout for the splitters' places.
    void layoutColumns();
    // The window's place written to the settings.
    void storeGeometry();
    // The details hints of the two titles (lines joined by LF CR).
    const QString& channelHint() const { return m_channelHint; }
    const QString& itemHint() const { return m_itemHint; }
    // `Rss_ClipUrl`: the clipboard's address, or nothing.
    static QString clipUrl(const QString& clipboard);

signals:
    void copyToNotesRequested(const QString& link, const QString& title);
    void autoUpdateToggled(const QString& url);
    void feedShown();
    void treeLoaded();
    // The description page is in place (a large one comes after feedShown()).
    void pageShown();
    void wholeDescriptionShown();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void applyStoredGeometry();
    void buildTreeItems(std::shared_ptr<QList<RssTreeNode>> nodes, std::function<void()> then);
    // What reading the tree file gave, taken by the session and told to the
    // user; the view is made from it unless it was built already.
    void applyTreeRead(const QString& path, const RssSession::TreeRead& r, bool viewBuilt);
    // The tree as the view holds it, handed to the session.
    void takeViewTree();
    void treeReady();
    void clearView();
    void showView(const RssView& view, bool header);
    void downloadProgress(int blocks);
    void downloadFinished(RssDownload::Outcome outcome);
    // "Невозможно загрузить!" over "Ошибка соединения!" and the reason.
    void showLoadError(const QString& reason);
    void openItemLink();
    void copyToNotes();
    void treePopup(const QPoint& pos);
    void showPage(const QByteArray& page);
    // The item's description into `description` and its page into `RSSBrowser`.
    void showDescription(const QString& text);
    void usePageDocument();
    // Back from the whole text of a description to the browser.
    void leaveWholeDescription();
    void fillItems(const QStringList& entries);
    void setChannelHint(const QString& hint);
    void setItemHint(const QString& hint);
    int hintWidth(const QString& hint, int lines) const;
    void showHint(const QString& text, const QRect& rect);
    void hideHint();
    void titleHover(QLabel* label, const QPoint& global);
    void listHover(const QPoint& pos, const QPoint& global);
    void updateItemHint(const RssView& view);
    QString programDir() const; // the style sheet
    QString dataDir() const; // the feed cache, "delstr.ini"

    AppContext& m_ctx;
    RssSession& m_session;
    // The channel a notice announced while a download ran (url, cache).
    QString m_waitingUrl;
    QString m_waitingFile;
    qsizetype m_waitingItem = -1;
    // The widget that had the focus when the download disabled it, and the
    // one the focus went to then.
    QPointer<QWidget> m_focusBack;
    QPointer<QWidget> m_focusMovedTo;
    RssView m_view;
    QTreeWidgetItem* m_selected = nullptr; // the node of the last tree command
    quint64 m_feedTicket = 0; // the feed read last asked for
    quint64 m_pageTicket = 0; // the description page last asked for
    quint64 m_itemTicket = 0; // the item last chosen
    // The page made on a worker while it is shown.
    QPointer<QTextDocument> m_madePage;
    // The whole text of the description shown cut (empty when none is), the
    // request for its plain form last made, and that form while it is shown.
    QString m_cutDescription;
    quint64 m_wholeTicket = 0;
    QPointer<QTextDocument> m_wholeDocument;
    QString m_channelHint;
    QString m_itemHint;
    QStringList m_marked; // the channels marked as failing
    int m_channelHintWidth = 0;
    int m_itemHintWidth = 0;
    int m_hoverRow = -1; // the entry last under the pointer
    QString m_hoverText; // its text when wider than the list
    QPoint m_dragFrom; // moving the window by its body
    bool m_moving = false;
};
