/*
 * Builds and runs the RSS window: the channel tree on the left, a divider bar, the channel and
 * item titles with their buttons, a page browser with a hidden plain text area under it, a second
 * divider, and the list of a feed's items. The tree, the current channel and its cache file, and
 * the download live in an RssSession; the window reads them from it, and takeViewTree writes the
 * view's edits back before every save. Long work (reading a large tree file, making its items,
 * laying out a huge description, reading an entry of a long feed) runs on workers or in zero-timer
 * turns, and ticket counters let only the latest request's result reach the screen. The settings
 * hold the window's place and both dividers.
 */
#include "rss/rsswindow.h"
#include "app/commandbutton.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/shorttextview.h"
#include "app/storesave.h"
#include "core/backgroundjob.h"
#include "core/clock.h"
#include "core/option.h"
#include "core/programpaths.h"
#include "core/safeurl.h"
#include "core/savemessage.h"
#include "core/settingsstore.h"
#include "core/textfile.h"
#include "core/values.h"
#include "desktop/desktop.h"
#include "rss/feedreader.h"
#include "rss/rssdefaulttree.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <optional>
#include <utility>

namespace {

// Design sizes in pixels; after start-up layoutColumns places the children from the window's size
// and the dividers' positions.
constexpr int kClientWidth = 569;
constexpr int kClientHeight = 395;
constexpr int kTreeWidth = 154;
constexpr int kBrowserTop = 40;
constexpr int kDesignVert = 259;
constexpr int kButton = 20;

// askCreate sends one of these as the text request's tag; createConfirmed compares the tag it gets
// with them to choose the new node's place and icon.
const QString kNewFolder = QStringLiteral("rssnewfolder");
const QString kNewSubfolder = QStringLiteral("rssnewadfolder");
const QString kNewChannel = QStringLiteral("rssnewchannel");

// Returns the same pointer, so making and naming a widget fit in one expression.
template <typename W> W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QIcon folderIcon()
{
    return QApplication::style()->standardIcon(QStyle::SP_DirIcon);
}
QIcon channelIcon()
{
    return QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView);
}

// A channel whose last automatic polls failed.
QIcon failingIcon()
{
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
}

void setKindIcon(QTreeWidgetItem* item)
{
    // The icon follows the text, so it is right only as of this call; a changed text needs the
    // call again.
    item->setIcon(0, isRssChannel(item->text(0)) ? channelIcon() : folderIcon());
}

// The item under a drop, and whether it lies in `node`'s own subtree.
bool isInSubtree(const QTreeWidgetItem* node, const QTreeWidgetItem* item)
{
    // Walks up from the item through its parents; the node itself also counts, so a drop on itself
    // is refused too.
    for (const QTreeWidgetItem* p = item; p; p = p->parent())
        if (p == node)
            return true;
    return false;
}

// The window's place and its dividers; a missing key keeps the design's.
constexpr TextOption kRssLeft { "f.rss.left" };
constexpr TextOption kRssTop { "f.rss.top" };
constexpr TextOption kRssWidth { "f.rss.w" };
constexpr TextOption kRssHeight { "f.rss.h" };
constexpr TextOption kRssColumn { "f.rss.ct" }; // the divider between tree and list
constexpr TextOption kRssRow { "f.rss.vert" }; // the divider above the description

// The stored value, nullopt when the key is missing.
std::optional<int> storedInt(const SettingsStore& s, const TextOption& option)
{
    const QString v = option.stored(s);
    // Only a missing key gives nullopt; a stored value goes to ParseInt as it is.
    if (v == SettingsStore::NoValue)
        return std::nullopt;
    return ParseInt(v);
}

// The style sheet of the page head; no picture, no remote or other local
// file is fetched for a feed's text.
QVariant pageResource(const QString& styleSheetPath, int type, const QUrl& name)
{
    // Only a style sheet request naming the same file as styleSheetPath is answered; every other
    // request gets an empty QVariant, so the document loads nothing else. The sheet's bytes are
    // taken as Latin-1.
    if (type == QTextDocument::StyleSheetResource) {
        // A local file URL gives its file path, any other URL its path part; both are compared as
        // file infos.
        const QString path = name.isLocalFile() ? name.toLocalFile() : name.path();
        if (QFileInfo(path) == QFileInfo(styleSheetPath)) {
            QByteArray css;
            if (readFileBytes(styleSheetPath, &css))
                return QString::fromLatin1(css);
        }
    }
    return {};
}

// A description page made on a worker: it fetches the style sheet as
// `RSSBrowser` does.
class RssPageDocument : public QTextDocument
{
public:
    // Made on a worker by showDescription, where the browser's own loadResource is out of reach.
    explicit RssPageDocument(QString styleSheetPath)
        : m_styleSheetPath(std::move(styleSheetPath))
    {
    }

protected:
    QVariant loadResource(int type, const QUrl& name) override { return pageResource(m_styleSheetPath, type, name); }

private:
    QString m_styleSheetPath;
};

// The settings of a widget's document that a document made for it copies.
struct DocumentLook
{
    // Read on the GUI thread from a live document and applied to a document made on a worker or
    // freshly reset, so a swapped document keeps the font, margins and options.
    explicit DocumentLook(const QTextDocument* d)
        : font(d->defaultFont())
        , option(d->defaultTextOption())
        , styleSheet(d->defaultStyleSheet())
        , margin(d->documentMargin())
        , indent(d->indentWidth())
        , designMetrics(d->useDesignMetrics())
    {
    }
    void applyTo(QTextDocument* d) const
    {
        d->setDefaultFont(font);
        d->setDefaultTextOption(option);
        d->setDefaultStyleSheet(styleSheet);
        d->setDocumentMargin(margin);
        d->setIndentWidth(indent);
        d->setUseDesignMetrics(designMetrics);
    }

    QFont font;
    QTextOption option;
    QString styleSheet;
    qreal margin;
    qreal indent;
    bool designMetrics;
};

} // namespace

void RssTreeView::dragMoveEvent(QDragMoveEvent* e)
{
    // Every drag inside the tree is accepted.
    QTreeWidget::dragMoveEvent(e);
    // Accepting after the base lets every spot in the tree take the drop, including places
    // InternalMove would refuse.
    if (e->source() == this)
        e->acceptProposedAction();
}

void RssTreeView::dropEvent(QDropEvent* e)
{
    QTreeWidgetItem* target = itemAt(e->position().toPoint());
    QTreeWidgetItem* node = currentItem();
    // The drop action is set to ignore so the view does not move the item itself; moveNode does
    // the move, and a drop on empty space does nothing.
    e->setDropAction(Qt::IgnoreAction);
    e->accept();
    if (e->source() == this && target && node)
        emit moveRequested(node, target);
}

void RssTreeView::keyPressEvent(QKeyEvent* e)
{
    // Return and Enter do not reach the view; the window opens the current channel on
    // enterPressed.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit enterPressed();
        return;
    }
    QTreeWidget::keyPressEvent(e);
}

RssBrowser::RssBrowser(QString styleSheetPath, QWidget* parent)
    : QTextBrowser(parent)
    , m_styleSheetPath(std::move(styleSheetPath))
{
    // No link is followed by the browser; the window handles anchorClicked.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant RssBrowser::loadResource(int type, const QUrl& name)
{
    return pageResource(m_styleSheetPath, type, name);
}

RssSplitBar::RssSplitBar(Qt::Orientation movesAlong, QWidget* parent)
    : QWidget(parent)
    , m_along(movesAlong)
{
    // A bar that moves along the horizontal reports x positions, one along the vertical reports y
    // positions.
    setCursor(movesAlong == Qt::Horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
}

void RssSplitBar::mousePressEvent(QMouseEvent* e)
{
    // Only the left button starts a drag.
    if (e->button() != Qt::LeftButton)
        return;
    m_drag = true;
    emit pressed();
}

void RssSplitBar::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_drag)
        return;
    // Mapped to the parent, so the window gets the coordinate in its own frame and moves the bar
    // itself.
    const QPoint p = mapToParent(e->position().toPoint());
    emit dragged(m_along == Qt::Horizontal ? p.x() : p.y());
}

void RssSplitBar::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_drag)
        return;
    // The drag ends here; the window lays out and stores the divider on released.
    m_drag = false;
    const QPoint p = mapToParent(e->position().toPoint());
    emit released(m_along == Qt::Horizontal ? p.x() : p.y());
}

// The link under a cut description; anchorClicked compares against it to show the whole text.
const QString TFRSS::wholeDescriptionLink = QStringLiteral("#whole-description");

TFRSS::TFRSS(AppContext& ctx, RssSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , Rss_Url(session.url())
    , Rss_File(session.file())
    , m_ctx(ctx)
    , m_session(session)
{
    setObjectName(QStringLiteral("TFRSS"));
    setWindowTitle(QStringLiteral("RSS"));
    // The design size; applyStoredGeometry below replaces it with the stored one.
    resize(kClientWidth, kClientHeight);

    Tree_Channel = named(new RssTreeView(this), "Tree_Channel");
    Tree_Channel->setHeaderHidden(true);
    showShortTexts(Tree_Channel);
    Tree_Channel->setIndentation(19);
    Tree_Channel->setDragEnabled(true);
    Tree_Channel->setAcceptDrops(true);
    // InternalMove lets the view start drags; RssTreeView::dropEvent turns each drop into
    // moveRequested.
    Tree_Channel->setDragDropMode(QAbstractItemView::InternalMove);
    Tree_Channel->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont f13 = font();
    f13.setPixelSize(13);
    Tree_Channel->setFont(f13);
    Tree_Channel->setGeometry(0, 0, kTreeWidth, kClientHeight);

    Sp_Edit = named(new RssSplitBar(Qt::Horizontal, this), "Sp_Edit");
    // layoutColumns reads this bar's x to place the tree and the whole right column.
    Sp_Edit->setGeometry(kTreeWidth + 1, 0, 4, kClientHeight);

    QFont bold = f13;
    bold.setBold(true);
    Title_Channel = named(new QLabel(this), "Title_Channel");
    Title_Channel->setTextFormat(Qt::PlainText);
    Title_Channel->setAlignment(Qt::AlignCenter);
    Title_Channel->setFont(bold);
    Title_Channel->setAutoFillBackground(true);
    QPalette silver = Title_Channel->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    Title_Channel->setPalette(silver);
    Title_Channel->setCursor(Qt::PointingHandCursor);
    Title_Channel->setContextMenuPolicy(Qt::CustomContextMenu);
    SB_Channel = named(new QToolButton(this), "SB_Channel");
    nameCommandButton(SB_Channel, QStringLiteral("Обновить"));
    SB_Channel->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));

    Title_Item = named(new QLabel(this), "Title_Item");
    Title_Item->setTextFormat(Qt::PlainText);
    Title_Item->setAlignment(Qt::AlignCenter);
    Title_Item->setFont(bold);
    Title_Item->setWordWrap(true);
    Title_Item->setCursor(Qt::PointingHandCursor);
    SB_item = named(new QToolButton(this), "SB_item");
    nameCommandButton(SB_item, QStringLiteral("Открыть URL и скопировать в буфер обмена"));
    SB_item->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    SB_item->setContextMenuPolicy(Qt::CustomContextMenu);

    // The browser answers a request only for this style sheet (pageResource).
    RSSBrowser = named(new RssBrowser(QDir(programDir()).filePath(QStringLiteral("rssstyle.css")), this), "RSSBrowser");
    description = named(new QPlainTextEdit(this), "description");
    description->setReadOnly(true);
    description->setFont(f13);
    // Hidden and under the browser; it is shown and raised only for a whole description.
    description->hide();
    description->lower();

    Sp_ver = named(new RssSplitBar(Qt::Vertical, this), "Sp_ver");
    Sp_ver->setGeometry(0, kDesignVert, 10, 4);

    LB_Items = named(new QListWidget(this), "LB_Items");
    LB_Items->setFont(f13);
    LB_Items->setMouseTracking(true);
    LB_Items->setUniformItemSizes(true);

    // Hidden; clicking it runs BLoadURLClick, and the refresh command and openChannel click it.
    BLoadURL = named(new QPushButton(QStringLiteral("BLoadURL"), this), "BLoadURL");
    BLoadURL->hide();

    PM_Tree = named(new QMenu(this), "PM_Tree");
    N8 = named(PM_Tree->addAction(QStringLiteral("Автообновление")), "N8");
    N8->setCheckable(true);
    named(PM_Tree->addSeparator(), "N9");
    N4 = named(PM_Tree->addAction(folderIcon(), QStringLiteral("Создать папку")), "N4");
    N7 = named(PM_Tree->addAction(folderIcon(), QStringLiteral("Создать подпапку")), "N7");
    RSS1 = named(PM_Tree->addAction(channelIcon(), QStringLiteral("Создать RSS-канал")), "RSS1");
    named(PM_Tree->addSeparator(), "N5");
    N6 = named(PM_Tree->addAction(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Удалить")), "N6");
    N6->setShortcut(QKeySequence::Delete);
    // Delete works only while the tree has the focus.
    N6->setShortcutContext(Qt::WidgetShortcut);
    Tree_Channel->addAction(N6);

    PM = named(new QMenu(this), "PM");
    N1 = named(PM->addAction(QStringLiteral("Обновить")), "N1");
    named(PM->addSeparator(), "N2");
    N3 = named(PM->addAction(QStringLiteral("Убрать окно")), "N3");

    URL_Zam = named(new QMenu(this), "URL_Zam");
    N10 = named(URL_Zam->addAction(QStringLiteral("Копировать в заметки")), "N10");

    // The splitters' stored places.
    const SettingsStore& s = m_ctx.settings;
    // A stored divider place is taken only when above 0.
    if (const auto ct = storedInt(s, kRssColumn); ct && *ct > 0)
        Sp_Edit->move(*ct, 0);
    if (const auto vert = storedInt(s, kRssRow); vert && *vert > 0)
        Sp_ver->move(Sp_ver->x(), *vert);
    // The stored size and place go first, then the children are laid out from them and from the
    // dividers just moved.
    applyStoredGeometry();
    layoutColumns();
    m_session.loadPairs();
    showPage(rssEmptyPage(programDir()));

    connect(Tree_Channel, &QTreeWidget::itemDoubleClicked, this, [this] { openChannel(); });
    connect(Tree_Channel, &RssTreeView::enterPressed, this, [this] { openChannel(); });
    connect(Tree_Channel, &RssTreeView::moveRequested, this, &TFRSS::moveNode);
    connect(Tree_Channel, &QWidget::customContextMenuRequested, this, &TFRSS::treePopup);
    connect(N8, &QAction::triggered, this, [this] {
        // Only a channel can be marked; the update list itself is kept outside the window.
        QTreeWidgetItem* node = Tree_Channel->currentItem();
        if (node && isRssChannel(node->text(0)))
            emit autoUpdateToggled(node->text(0));
    });
    connect(N4, &QAction::triggered, this, [this] { askCreate(kNewFolder); });
    connect(N7, &QAction::triggered, this, [this] { askCreate(kNewSubfolder); });
    connect(RSS1, &QAction::triggered, this, [this] { askCreate(kNewChannel); });
    connect(N6, &QAction::triggered, this, &TFRSS::askDelete);
    connect(N1, &QAction::triggered, this, [this] { BLoadURL->click(); });
    connect(N3, &QAction::triggered, this, &QWidget::hide);
    connect(SB_Channel, &QToolButton::clicked, N1, &QAction::trigger);
    connect(BLoadURL, &QPushButton::clicked, this, &TFRSS::BLoadURLClick);
    connect(SB_item, &QToolButton::clicked, this, &TFRSS::openItemLink);
    connect(SB_item, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& p) { URL_Zam->popup(SB_item->mapToGlobal(p)); });
    connect(Title_Channel, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& p) { PM->popup(Title_Channel->mapToGlobal(p)); });
    connect(N10, &QAction::triggered, this, &TFRSS::copyToNotes);
    connect(LB_Items, &QListWidget::itemDoubleClicked, this, [this] { showChosenItem(); });
    connect(LB_Items, &QListWidget::itemActivated, this, [this] { showChosenItem(); });
    connect(RSSBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // The window's own link shows the whole text only while a cut description is held; any
        // other link opens only when safeOpenAddress gives an address.
        if (url == QUrl(wholeDescriptionLink) && !m_cutDescription.isEmpty()) {
            showWholeDescription();
            return;
        }
        const QString address = safeOpenAddress(url.toString());
        if (!address.isEmpty())
            m_ctx.desktop.openWithShell(address);
    });
    connect(Sp_Edit, &RssSplitBar::dragged, this, [this](int x) {
        // The bar stays more than 15 px from each edge: at a width of 569 it takes x from 16 to
        // 553.
        if (x > 15 && x < width() - 15)
            Sp_Edit->move(x, 0);
    });
    connect(Sp_Edit, &RssSplitBar::released, this, [this](int) {
        // The children follow the bar only on release, and the place is written to the settings
        // file at once.
        layoutColumns();
        QString error;
        if (!kRssColumn.writeNow(m_ctx.settings, QString::number(Sp_Edit->x()), &error))
            m_ctx.confirm.showMessage(saveFailedMessage(m_ctx.paths.settingsFile(), error));
    });
    connect(Sp_ver, &RssSplitBar::dragged, this, [this](int y) {
        if (y > 15 && y < height() - 15)
            Sp_ver->move(Sp_ver->x(), y);
    });
    connect(Sp_ver, &RssSplitBar::released, this, [this](int) {
        layoutColumns();
        QString error;
        if (!kRssRow.writeNow(m_ctx.settings, QString::number(Sp_ver->y()), &error))
            m_ctx.confirm.showMessage(saveFailedMessage(m_ctx.paths.settingsFile(), error));
    });
    // After layoutColumns the tree's right edge is at x - 2 of Sp_Edit, so this puts Sp_Edit back
    // where the last layout had it.
    connect(Sp_ver, &RssSplitBar::pressed, this, [this] { Sp_Edit->move(Tree_Channel->geometry().right() + 2, 0); });
    connect(&m_session.download(), &RssDownload::progress, this, &TFRSS::downloadProgress);
    connect(&m_session.download(), &RssDownload::finished, this, &TFRSS::downloadFinished);

    setTabOrder(Tree_Channel, LB_Items);
    // `Hint_Box`: the window's own hint, white, in a 10-point font.
    Hint_Box = named(new QLabel(this, Qt::ToolTip), "Hint_Box");
    Hint_Box->setTextFormat(Qt::PlainText);
    Hint_Box->setAutoFillBackground(true);
    Hint_Box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Hint_Box->setMargin(2);
    QPalette white = Hint_Box->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    Hint_Box->setPalette(white);
    QFont hintFont = Hint_Box->font();
    hintFont.setPointSize(10);
    Hint_Box->setFont(hintFont);
    Hint_Box->hide();
    Title_Item->setMouseTracking(true);
    Title_Channel->setMouseTracking(true);
    // The filter brings the labels' and the list's hover, leave and clicks to eventFilter.
    Title_Item->installEventFilter(this);
    Title_Channel->installEventFilter(this);
    LB_Items->viewport()->installEventFilter(this);
}

TFRSS::~TFRSS() = default;

QString TFRSS::programDir() const
{
    return m_ctx.paths.programDir();
}

QString TFRSS::dataDir() const
{
    return m_ctx.paths.dataDir();
}

void TFRSS::applyStoredGeometry()
{
    const SettingsStore& s = m_ctx.settings;
    QRect g = geometry();
    // Left and top are taken as stored, even 0 or negative; width and height only when above 0.
    if (const auto left = storedInt(s, kRssLeft))
        g.moveLeft(*left);
    if (const auto top = storedInt(s, kRssTop))
        g.moveTop(*top);
    if (const auto w = storedInt(s, kRssWidth); w && *w > 0)
        g.setWidth(*w);
    if (const auto h = storedInt(s, kRssHeight); h && *h > 0)
        g.setHeight(*h);
    resize(g.size());
    move(g.topLeft());
}

void TFRSS::storeGeometry()
{
    SettingsStore& s = m_ctx.settings;
    // write, unlike writeNow, does not save the file; closeEvent saves it.
    kRssLeft.write(s, QString::number(x()));
    kRssTop.write(s, QString::number(y()));
    kRssWidth.write(s, QString::number(width()));
    kRssHeight.write(s, QString::number(height()));
}

// Everything right of Sp_Edit starts at r = x + 5. With x = 155 and width 569: the tree is 154
// wide, r = 160, each title 385 wide, both buttons at x 547. The page runs from its top to 1 px
// above Sp_ver, and the list from 5 px below Sp_ver to 2 px above the bottom.
void TFRSS::layoutColumns()
{
    const int w = width();
    const int h = height();
    const int s = Sp_Edit->x();
    const int r = s + 4 + 1;
    Tree_Channel->setGeometry(0, 0, qMax(0, s - 1), h);
    Sp_Edit->resize(4, h);
    const int titleWidth = qMax(0, (w - r - 2) - kButton - 2);
    Title_Channel->setGeometry(r, 0, titleWidth, 17);
    // A title that wraps makes its label taller and the page below starts lower.
    const int itemTitleHeight = qMax(17, Title_Item->heightForWidth(titleWidth));
    // A one-line item title (17 px) gives a page top of 40; a two-line one of 34 px gives 57.
    const int browserTop = kBrowserTop + itemTitleHeight - 17;
    Title_Item->setGeometry(r, 20, titleWidth, itemTitleHeight);
    SB_Channel->setGeometry(w - kButton - 2, 0, kButton, 18);
    SB_item->setGeometry(w - kButton - 2, 20, kButton, 18);
    const int columnWidth = qMax(0, w - r - 2);
    const int vert = Sp_ver->y();
    RSSBrowser->setGeometry(r, browserTop, columnWidth, qMax(0, vert - browserTop - 1));
    description->setGeometry(RSSBrowser->geometry());
    Sp_ver->setGeometry(r, vert, columnWidth, 4);
    const int listTop = vert + 4 + 1;
    LB_Items->setGeometry(r, listTop, columnWidth, qMax(0, h - listTop - 2));
}

void TFRSS::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutColumns();
}

void TFRSS::closeEvent(QCloseEvent* e)
{
    // Closing only hides the window; the geometry is stored and the settings file saved, and a
    // failed save is shown.
    e->ignore();
    hide();
    storeGeometry();
    QString error;
    if (!m_ctx.settings.save(&error))
        m_ctx.confirm.showMessage(saveFailedMessage(m_ctx.paths.settingsFile(), error));
}

void TFRSS::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    hideHint();
    // The applyColors hook runs on every hide when it is set.
    if (applyColors)
        applyColors();
}

void TFRSS::toggle()
{
    if (isVisible()) {
        hide();
        return;
    }
    show();
    hideHint();
    raise();
    activateWindow();
    // The tree takes the focus only when no child had it.
    if (!focusWidget())
        Tree_Channel->setFocus();
}

// The window moves with the pointer held on its body or the channel title.
void TFRSS::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        m_moving = true;
        // The offset from the frame's corner is kept, so the window follows the pointer without a
        // jump.
        m_dragFrom = e->globalPosition().toPoint() - frameGeometry().topLeft();
    }
}

void TFRSS::mouseMoveEvent(QMouseEvent* e)
{
    if (m_moving)
        move(e->globalPosition().toPoint() - m_dragFrom);
}

void TFRSS::mouseReleaseEvent(QMouseEvent*)
{
    m_moving = false;
}

bool TFRSS::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Title_Item && e->type() == QEvent::MouseButtonPress) {
        // A click asks a running download to stop.
        Stop_Load = true;
        if (m_session.download().isRunning())
            m_session.download().stop();
    }
    if (e->type() == QEvent::Leave
        && (watched == Title_Channel || watched == Title_Item || watched == LB_Items->viewport()))
        hideHint();
    if (e->type() == QEvent::MouseMove) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (watched == Title_Channel || watched == Title_Item)
            titleHover(static_cast<QLabel*>(watched), me->globalPosition().toPoint());
        else if (watched == LB_Items->viewport())
            listHover(me->position().toPoint(), me->globalPosition().toPoint());
    }
    const bool mouse = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove
        || e->type() == QEvent::MouseButtonRelease;
    // Pressing, moving and releasing on the channel title move the window as its own mouse
    // handlers do.
    if (watched == Title_Channel && mouse) {
        auto* me = static_cast<QMouseEvent*>(e); // only a mouse event is one
        if (e->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
            m_moving = true;
            m_dragFrom = me->globalPosition().toPoint() - frameGeometry().topLeft();
        } else if (e->type() == QEvent::MouseMove && m_moving) {
            move(me->globalPosition().toPoint() - m_dragFrom);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            m_moving = false;
        }
    }
    // Every event goes on to the base, so the labels and the list still get them.
    return QWidget::eventFilter(watched, e);
}

// The tree and its file.

RssTree TFRSS::tree() const
{
    // The tree the session holds, which trails the view until takeViewTree runs.
    return m_session.tree();
}

void TFRSS::takeViewTree()
{
    QList<RssTreeNode> nodes;
    // Depth-first: a node, then its children in order, then its next sibling, the order RssTree
    // keeps; the depth is the item's nesting.
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        nodes.append({ depth, item->text(0) });
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < Tree_Channel->topLevelItemCount(); ++i)
        walk(Tree_Channel->topLevelItem(i), 0);
    m_session.setTree(std::move(nodes));
}

void TFRSS::setTree(const QList<RssTreeNode>& nodes)
{
    m_session.setTree(nodes);
    Tree_Channel->clear();
    m_selected = nullptr;
    QList<QTreeWidgetItem*> parents; // the last node of each depth
    for (const RssTreeNode& n : nodes) {
        QTreeWidgetItem* item = nullptr;
        // A node more than one level deeper than the one before it hangs under the deepest node
        // open: depths 0, 2 make the second a child of the first.
        const int depth = qMin(n.depth, int(parents.size()));
        if (depth == 0)
            item = new QTreeWidgetItem(Tree_Channel);
        else
            item = new QTreeWidgetItem(parents.at(depth - 1));
        item->setText(0, n.text);
        setKindIcon(item);
        // Drops the deeper levels, so a later node at this depth or above finds the right parent.
        parents.resize(depth);
        parents.append(item);
    }
}

// Three paths: no file shows the built-in tree without writing it; a file under largeTreeFile
// bytes is read at once; a larger one is read on a worker.
void TFRSS::loadTree()
{
    const QString path = m_session.treePath();
    QFileInfo info(path);
    if (!info.exists()) {
        setTree(rssDefaultTree());
        treeReady();
        return;
    }
    if (info.size() < largeTreeFile) {
        applyTreeRead(path, RssSession::readTreeFile(path), false);
        return;
    }
    // A large file is read on a worker and its nodes made a slice at a time;
    // until the tree is in, it takes no command and nothing is saved over
    // the file.
    m_session.setTreeLoading(true);
    Tree_Channel->setEnabled(false);
    using Read = std::shared_ptr<RssSession::TreeRead>;
    runInBackground<Read>(
        this, [path](ProgressSink*) { return std::make_shared<RssSession::TreeRead>(RssSession::readTreeFile(path)); },
        [this, path](const Read& r) {
            // A failed or empty read makes no items here; applyTreeRead builds the view through
            // setTree.
            if (!r->read || r->empty) {
                applyTreeRead(path, *r, false);
                return;
            }
            // The session takes the nodes (shared, not copied) before the
            // view is built from them a slice at a time.
            auto nodes = std::make_shared<QList<RssTreeNode>>(r->result.nodes);
            // viewBuilt is true, so applyTreeRead does not make the items again.
            buildTreeItems(nodes, [this, path, r] { applyTreeRead(path, *r, true); });
        });
}

// The first phase makes items outside the view; the second hands whole top-level subtrees to the
// view. then() runs once every item is in the view.
void TFRSS::buildTreeItems(std::shared_ptr<QList<RssTreeNode>> nodes, std::function<void()> then)
{
    // Made apart from the view, a few milliseconds of work at a time; then
    // the view takes the top-level nodes with their subtrees, again a few
    // milliseconds at a time (a view that takes an item sets itself into
    // each descendant). The work is measured in time, not in nodes, so a
    // busy machine makes the turns shorter rather than the window slower to
    // answer. The turns are driven by a zero timer: its events take turns
    // with the other timers and the input, whereas queued calls posted one
    // after another run back to back before the next timer.
    constexpr qint64 kTurnNs = 8'000'000;
    // The clock is read every 64 nodes, so a turn runs past its 8 ms by at most 64 nodes' work.
    constexpr qsizetype kCheckEvery = 64; // nodes between looks at the clock
    struct Build
    {
        qsizetype next = 0;
        QList<QTreeWidgetItem*> parents; // the last node of each depth
        QList<QTreeWidgetItem*> tops;
        QList<qsizetype> sizes; // nodes below each top-level node, itself included
        qsizetype nextTop = 0; // the first top-level node not yet in the view
        // Doubled or halved after each batch by the time the view took.
        qsizetype quota = 1000; // nodes the view takes in one go; follows the time it takes
    };
    auto build = std::make_shared<Build>();
    Tree_Channel->clear();
    m_selected = nullptr;
    auto* turns = new QTimer(this);
    turns->setInterval(0);
    // A window closed meanwhile takes the timer with it; the items made but
    // not yet in the view are freed then.
    connect(turns, &QObject::destroyed, [build] { qDeleteAll(build->tops.mid(build->nextTop)); });
    // Each timeout is one turn: it makes items until the list ends or the time is up, then
    // returns, and the view phase starts on the next turn.
    connect(turns, &QTimer::timeout, this, [this, nodes, build, then, turns] {
        QElapsedTimer clock;
        clock.start();
        if (build->next < nodes->size()) {
            const QIcon folder = folderIcon();
            const QIcon channel = channelIcon();
            do {
                const qsizetype end = qMin(nodes->size(), build->next + kCheckEvery);
                for (; build->next < end; ++build->next) {
                    const RssTreeNode& n = nodes->at(build->next);
                    // The first node's depth clamps to 0 while parents is empty, so tops and sizes
                    // are never empty below.
                    const int depth = qMin(n.depth, int(build->parents.size()));
                    auto* item = new QTreeWidgetItem;
                    item->setText(0, n.text);
                    item->setIcon(0, isRssChannel(n.text) ? channel : folder);
                    if (depth == 0) {
                        build->tops.append(item);
                        build->sizes.append(0);
                    } else {
                        build->parents.at(depth - 1)->addChild(item);
                    }
                    // Each node counts toward the size of the top-level node it falls under,
                    // itself included.
                    ++build->sizes.last();
                    build->parents.resize(depth);
                    build->parents.append(item);
                }
            } while (build->next < nodes->size() && clock.nsecsElapsed() < kTurnNs);
            return;
        }
        // Whole top-level nodes, at least one a turn, in batches of about
        // `quota` nodes while the time allows.
        qsizetype end = build->nextTop;
        do {
            const qsizetype from = end;
            qsizetype taken = 0;
            // At least one top-level node is taken even when its subtree alone passes the quota.
            // With quota 1000 and sizes 600, 300, 200, the first two go (900) and the third waits.
            while (end < build->tops.size() && (end == from || taken + build->sizes.at(end) <= build->quota))
                taken += build->sizes.at(end++);
            QElapsedTimer batch;
            batch.start();
            Tree_Channel->addTopLevelItems(build->tops.mid(from, end - from));
            const qint64 spent = batch.nsecsElapsed();
            // Under 2 ms the quota doubles; over 4 ms it halves, never below 1.
            if (spent < kTurnNs / 4)
                build->quota *= 2;
            else if (spent > kTurnNs / 2 && build->quota > 1)
                build->quota /= 2;
        } while (end < build->tops.size() && clock.nsecsElapsed() < kTurnNs);
        build->nextTop = end;
        if (end < build->tops.size())
            return;
        // Once every top is in, the timer is deleted; its destroyed handler then finds nothing
        // left to free.
        turns->stop();
        turns->deleteLater();
        // Millions of texts are freed on a worker too.
        QThreadPool::globalInstance()->start([gone = std::move(*nodes)] { (void)gone; });
        then();
    });
    turns->start();
}

void TFRSS::applyTreeRead(const QString& path, const RssSession::TreeRead& r, bool viewBuilt)
{
    // The session takes the read and tells which notice it calls for.
    const RssSession::TreeNotice notice = m_session.takeTreeRead(r);
    if (!viewBuilt)
        setTree(m_session.tree().nodes());
    treeReady();
    switch (notice) {
    case RssSession::TreeNotice::None:
        break;
    case RssSession::TreeNotice::ReadFailed:
        // Nothing of the file is known: it is not written over unasked.
        m_ctx.confirm.showMessage(readFailedMessage(path, r.error), TForm6::Picture::Warning);
        break;
    case RssSession::TreeNotice::Empty:
        // No line was lost: the built-in tree takes the empty file's place.
        m_ctx.confirm.showMessage(QStringLiteral("Файл списка RSS-лент пуст!\r\nПоказан список лент по умолчанию."),
            TForm6::Picture::Warning);
        break;
    case RssSession::TreeNotice::Damaged:
        m_ctx.confirm.showMessage(
            QStringLiteral("Файл списка RSS-лент поврежден!\r\nПрограмма произвела восстановление "
                           "c потерей данных!\r\nСтроки с %1-й не прочитаны; "
                           "файл не будет перезаписан без вашего согласия.")
                .arg(m_session.badLine() + 1),
            TForm6::Picture::Warning);
        break;
    }
}

void TFRSS::refreshMarks()
{
    const QStringList failing = failingChannels ? failingChannels() : QStringList();
    // Nothing was marked and nothing fails: no item changes.
    if (failing.isEmpty() && m_marked.isEmpty())
        return;
    constexpr auto kMatch = Qt::MatchFixedString | Qt::MatchCaseSensitive | Qt::MatchRecursive;
    // A channel marked before that no longer fails gets its kind icon back and loses the tooltip.
    for (const QString& url : std::as_const(m_marked))
        if (!failing.contains(url))
            for (QTreeWidgetItem* item : Tree_Channel->findItems(url, kMatch)) {
                setKindIcon(item);
                item->setToolTip(0, QString());
            }
    // Every item whose whole text equals a failing address, case included, anywhere in the tree,
    // is marked.
    for (const QString& url : failing)
        for (QTreeWidgetItem* item : Tree_Channel->findItems(url, kMatch)) {
            item->setIcon(0, failingIcon());
            item->setToolTip(0, QStringLiteral("Три последних автообновления ленты не удались"));
        }
    m_marked = failing;
}

void TFRSS::renameChannel(const QString& from, const QString& to)
{
    constexpr auto kMatch = Qt::MatchFixedString | Qt::MatchCaseSensitive | Qt::MatchRecursive;
    const QList<QTreeWidgetItem*> items = Tree_Channel->findItems(from, kMatch);
    // Every copy of the old address in the tree takes the new one.
    for (QTreeWidgetItem* item : items)
        item->setText(0, to);
    if (Rss_Url == from && !m_session.download().isRunning())
        m_session.setChannel(to);
    refreshMarks();
    // The file is written only when the tree held the old address.
    if (!items.isEmpty())
        saveTree();
}

void TFRSS::treeReady()
{
    m_session.setTreeLoading(false);
    Tree_Channel->setEnabled(true);
    // The items were made anew, so the old marks are gone and all are marked again.
    m_marked.clear();
    refreshMarks();
    emit treeLoaded();
}

QString TFRSS::treePath() const
{
    return m_session.treePath();
}

bool TFRSS::saveTree()
{
    // Also false while a large file is still loading.
    if (!m_session.isTreeLoaded())
        return false; // never a part of the tree over the file
    if (beforeSave && !beforeSave())
        return false;
    // The view's current tree goes into the session first, so what is written is what is on
    // screen.
    takeViewTree();
    if (m_session.isTreeDamaged()) {
        // The lines that were not read stay on disk until the user agrees.
        m_ctx.confirm.askQuestion(
            QStringLiteral(
                "Файл списка RSS-лент поврежден: строки с %1-й не прочитаны.\r\nЗаписать список поверх него?")
                .arg(m_session.badLine() + 1),
            QStringLiteral("rsssavedamaged"), TForm6::Picture::Warning, QStringLiteral("RSS"));
        // false here: saveOverDamaged accepts the damage and saves again.
        return false;
    }
    return saveStoreFile(m_ctx, m_session.treePath(),
        [this](const QString& path, QString* error) { return m_session.writeTree(path, error); });
}

bool TFRSS::saveOverDamaged()
{
    m_session.acceptDamagedTree();
    return saveTree();
}

QString TFRSS::clipUrl(const QString& clipboard)
{
    if (clipboard.size() > 8 && clipboard.startsWith(QLatin1String("http://")))
        return clipboard;
    if (clipboard.size() > 8 && clipboard.startsWith(QLatin1String("https://")))
        return clipboard;
    if (clipboard.size() > 8 && clipboard.startsWith(QLatin1String("www.")))
        return QStringLiteral("http://") + clipboard;
    return {};
}

void TFRSS::askCreate(const QString& tag)
{
    // The answer comes later, in createConfirmed, so the selection is kept until then.
    m_selected = Tree_Channel->currentItem();
    const bool channel = tag == kNewChannel;
    m_ctx.confirm.askText(channel ? QStringLiteral("RSS - Создать канал") : QStringLiteral("RSS - Создать папку"), tag,
        QStringLiteral("Создать"), QStringLiteral("Отмена"),
        channel ? clipUrl(m_ctx.desktop.clipboardText()) : QString());
}

void TFRSS::createConfirmed(const QString& tag)
{
    const QString text = m_ctx.confirm.enteredText();
    if (text.isEmpty())
        return; // the box stays open
    // The box is closed only once a text is given.
    m_ctx.confirm.closeAndReset();
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    // The icon follows the command; setKindIcon, when the tree is made again, goes by the text.
    item->setIcon(0, tag == kNewChannel ? channelIcon() : folderIcon());
    QTreeWidgetItem* sel = m_selected;
    // With no selection every command adds at the end of the top level.
    if (!sel)
        Tree_Channel->addTopLevelItem(item);
    else if (tag == kNewFolder) {
        // A new folder goes last among the selection's siblings.
        if (QTreeWidgetItem* parent = sel->parent())
            parent->addChild(item);
        else
            Tree_Channel->addTopLevelItem(item);
    } else {
        // A subfolder or channel goes last among the selection's children, and the selection opens
        // to show it.
        sel->addChild(item);
        sel->setExpanded(true);
    }
    saveTree();
}

void TFRSS::askDelete()
{
    m_selected = Tree_Channel->currentItem();
    if (!m_selected)
        return;
    m_ctx.confirm.askQuestion(QStringLiteral("Вы хотите удалить <") + m_selected->text(0) + QStringLiteral("> ?"),
        QStringLiteral("rssdelchannel"), TForm6::Picture::None, QStringLiteral("RSS - Удалить"));
}

void TFRSS::deleteConfirmed()
{
    // Set by askDelete; null when there was no current item then.
    QTreeWidgetItem* node = m_selected;
    if (!node)
        return;
    // Only the node's own text goes to removeCache, not those of its descendants.
    m_session.removeCache(node->text(0));
    m_selected = nullptr;
    delete node; // with its whole subtree
    saveTree();
}

void TFRSS::moveNode(QTreeWidgetItem* node, QTreeWidgetItem* target)
{
    // A drop on the node itself or inside its subtree changes nothing.
    if (!node || !target || isInSubtree(node, target))
        return;
    // Taking the item out of the tree does not keep its expanded state, so it is put back after.
    const bool expanded = node->isExpanded();
    if (QTreeWidgetItem* p = node->parent())
        p->removeChild(node);
    else
        Tree_Channel->takeTopLevelItem(Tree_Channel->indexOfTopLevelItem(node));
    // The target's index is read after the node is out, so the node lands just before the target
    // even within the same parent.
    if (QTreeWidgetItem* p = target->parent())
        p->insertChild(p->indexOfChild(target), node);
    else
        Tree_Channel->insertTopLevelItem(Tree_Channel->indexOfTopLevelItem(target), node);
    node->setExpanded(expanded);
    Tree_Channel->setCurrentItem(node);
    saveTree();
}

void TFRSS::treePopup(const QPoint& pos)
{
    // With no current item the update mark keeps its previous state.
    if (QTreeWidgetItem* node = Tree_Channel->currentItem()) {
        const bool channel = isRssChannel(node->text(0));
        N8->setEnabled(channel);
        N8->setChecked(channel && inUpdateList && inUpdateList(node->text(0)));
    }
    PM_Tree->popup(Tree_Channel->viewport()->mapToGlobal(pos));
}

// Opening and downloading.

void TFRSS::clearView()
{
    ++m_feedTicket; // a feed still being read is not shown
    Channel_Link.clear();
    Item_Link.clear();
    setChannelHint(QString());
    setItemHint(QString());
    LB_BufRSS.clear();
    Title_Channel->clear();
    Title_Item->clear();
    description->clear();
    m_view = RssView();
    showPage(rssEmptyPage(programDir()));
    LB_Items->clear();
}

void TFRSS::openChannel()
{
    QTreeWidgetItem* node = Tree_Channel->currentItem();
    // Nothing opens during a download or on a folder.
    if (!node || !isRssChannel(node->text(0)) || m_session.download().isRunning())
        return;
    clearView();
    m_session.setChannel(node->text(0));
    // A channel with no cache file is downloaded first.
    if (!QFileInfo::exists(Rss_File)) {
        BLoadURL->click();
        return;
    }
    showFeed(Rss_File);
}

void TFRSS::BLoadURLClick()
{
    // A second request while one runs is not taken.
    if (!isRssChannel(Rss_Url) || m_session.download().isRunning())
        return;
    Channel_Link.clear();
    Item_Link.clear();
    setChannelHint(QString());
    setItemHint(QString());
    LB_BufRSS.clear();
    Title_Channel->setText(QStringLiteral("Загрузка ... "));
    Title_Item->setText(QStringLiteral("Остановить"));
    layoutColumns();
    // Disabling the focused tree hands the focus on; it comes back after.
    QWidget* focused = focusWidget();
    Tree_Channel->setEnabled(false);
    SB_Channel->setEnabled(false);
    // The focus is brought back only when its widget became disabled (the tree); m_focusMovedTo
    // records where it went meanwhile.
    m_focusBack = focused && !focused->isEnabled() ? focused : nullptr;
    m_focusMovedTo = focusWidget();
    description->clear();
    showPage(rssEmptyPage(programDir()));
    LB_Items->clear();
    m_view = RssView();
    Stop_Load = false;
    // A download that cannot start goes straight to the finishing path as a failure.
    if (!m_session.startDownload())
        downloadFinished(RssDownload::Outcome::Failed);
}

void TFRSS::downloadProgress(int blocks)
{
    // The count of blocks is shown as kilobytes.
    Title_Channel->setText(QStringLiteral("Загрузка ... %1Кб").arg(blocks));
}

void TFRSS::showLoadError(const QString& reason)
{
    Title_Channel->setText(QStringLiteral("Невозможно загрузить!"));
    // The reason on the line under the caption.
    Title_Item->setText(
        reason.isEmpty() ? QStringLiteral("Ошибка соединения!") : QStringLiteral("Ошибка соединения!\n") + reason);
    // Laid out again because the two-line caption makes the item title taller.
    layoutColumns();
}

void TFRSS::downloadFinished(RssDownload::Outcome outcome)
{
    LB_Items->clear();
    const bool failed = outcome == RssDownload::Outcome::Failed;
    const QString reason = m_session.download().error();
    // Shown at once; showFeed's view overwrites the titles, so the callback shows it again.
    if (failed)
        showLoadError(reason);
    Tree_Channel->setEnabled(true);
    SB_Channel->setEnabled(true);
    // The focus goes back where the user left it, unless it was moved since.
    if (m_focusBack && focusWidget() == m_focusMovedTo)
        m_focusBack->setFocus();
    m_focusBack = nullptr;
    m_focusMovedTo = nullptr;
    // A channel a notice announced meanwhile opens once this one is shown.
    QString waitingUrl = std::exchange(m_waitingUrl, QString());
    QString waitingFile = std::exchange(m_waitingFile, QString());
    const qsizetype waitingItem = std::exchange(m_waitingItem, -1);
    showFeed(Rss_File, [this, failed, reason, waitingUrl, waitingFile, waitingItem] {
        if (failed) {
            // The previous feed stays shown, under the error.
            showLoadError(reason);
            if (!reason.isEmpty())
                setItemHint(reason);
        } else {
            // A feed without a channel title or first item: no caption is
            // left from the download.
            if (m_view.channelTitle.isEmpty() || LB_BufRSS.size() < 2)
                Title_Channel->clear();
            if (m_view.itemTitle.isEmpty()) {
                Title_Item->clear();
                layoutColumns();
            }
        }
        if (!waitingUrl.isEmpty())
            openAnnouncedChannel(waitingUrl, waitingFile, waitingItem);
    });
}

void TFRSS::openAnnouncedChannel(const QString& url, const QString& cachePath, qsizetype item)
{
    // The announcement is only recorded; downloadFinished opens it.
    if (m_session.download().isRunning()) {
        // The download's outcome belongs to its own channel: the announced
        // one opens when it was shown.
        m_waitingUrl = url;
        m_waitingFile = cachePath;
        m_waitingItem = item;
        if (isVisible()) {
            raise();
            activateWindow();
        } else {
            show();
        }
        return;
    }
    m_waitingUrl.clear();
    m_waitingFile.clear();
    m_waitingItem = -1;
    Rss_Url = url;
    Rss_File = cachePath;
    // The session's channel is set by hand here and the announced item is chosen once the feed is
    // read.
    openAnnounced(item);
}

void TFRSS::showPage(const QByteArray& page)
{
    ++m_pageTicket; // a page still being made is not shown
    leaveWholeDescription();
    // The page goes into the browser's own document, not a worker's page.
    usePageDocument();
    // The page bytes are Windows-1251.
    RSSBrowser->setHtml(text1251::decode(page));
}

void TFRSS::usePageDocument()
{
    // Back to the browser's own document, set up as at its start.
    if (!m_madePage)
        return;
    const DocumentLook look(m_madePage);
    // setDocument(nullptr) gives the browser a new document of its own; the old one's look is
    // copied onto it before the made page is deleted.
    RSSBrowser->setDocument(nullptr);
    look.applyTo(RSSBrowser->document());
    delete m_madePage.data();
}

void TFRSS::leaveWholeDescription()
{
    ++m_wholeTicket; // a whole text still being made is not shown
    m_cutDescription.clear();
    if (!m_wholeDocument)
        return;
    description->hide();
    description->lower();
    const DocumentLook look(description->document());
    // The text area gets a new document of its own with the same look.
    description->setDocument(nullptr);
    look.applyTo(description->document());
    // Hundreds of thousands of lines are freed on a worker.
    QTextDocument* whole = m_wholeDocument.data();
    // A child cannot change thread, so the parent is dropped first; with no thread the document
    // can be deleted on the worker.
    whole->setParent(nullptr);
    whole->moveToThread(nullptr);
    QThreadPool::globalInstance()->start([whole] { delete whole; });
}

void TFRSS::showDescription(const QString& text)
{
    // A short text is passed through the text area and its plain text made into the page, the same
    // normalising the worker does with a QTextDocument.
    if (text.size() < largeDescription) {
        ++m_pageTicket;
        leaveWholeDescription();
        usePageDocument();
        description->setPlainText(text);
        RSSBrowser->setHtml(text1251::decode(rssDescriptionPage(programDir(), description->toPlainText())));
        emit pageShown();
        return;
    }
    // A description of hundreds of thousands of paragraphs takes seconds to
    // parse and lay out. Its page is made on a worker, as the browser would
    // make it, and put in place when it is done; meanwhile the page is
    // empty. The hidden `description` stays empty: a text edit lays out the
    // whole of its first line (here the whole description) to place its
    // cursor, however it gets the text. A description too long for the
    // browser to lay out between events is shown cut (`hugeDescription`).
    showPage(rssEmptyPage(programDir()));
    description->clear();
    // Any later page request raises the ticket, and this page is then dropped.
    const quint64 ticket = ++m_pageTicket;
    const DocumentLook look(RSSBrowser->document());
    const QString dir = programDir();
    const QString css = QDir(dir).filePath(QStringLiteral("rssstyle.css"));
    const qsizetype huge = hugeDescription;
    // The GUI thread, to which the made page is moved back.
    QThread* target = thread();
    QPointer<TFRSS> self(this);
    QThreadPool::globalInstance()->start([self, ticket, text, dir, css, look, huge, target] {
        // The text as a text edit gives it back (line ends and blanks made plain).
        QTextDocument plain;
        plain.setPlainText(text);
        QString whole = plain.toPlainText();
        auto* page = new RssPageDocument(css);
        look.applyTo(page);
        const qsizetype cut = rssDescriptionCut(whole, huge);
        // True only when rssDescriptionCut stops before the end.
        const bool isCut = cut < whole.size();
        page->setHtml(text1251::decode(rssDescriptionPage(dir, isCut ? whole.left(cut) : whole)));
        if (isCut) {
            // The line under the first part is the window's own, plain text
            // added after the feed's markup was read, so nothing the feed
            // left open (a table, a link, a comment) takes it in.
            QTextCursor end(page);
            end.movePosition(QTextCursor::End);
            const QTextCharFormat plainText;
            end.insertBlock(QTextBlockFormat(), plainText);
            end.insertText(
                QStringLiteral("Описание слишком длинное: показано %1 из %2 знаков. ").arg(cut).arg(whole.size()),
                plainText);
            QTextCharFormat link;
            link.setAnchor(true);
            link.setAnchorHref(wholeDescriptionLink);
            link.setFontUnderline(true);
            link.setForeground(QColor(Qt::blue));
            end.insertText(QStringLiteral("Показать целиком"), link);
        } else {
            // Emptied when nothing is cut, so m_cutDescription is empty and the whole-text link
            // does nothing.
            whole.clear();
        }
        // Moved to the GUI thread before the hand-over; the call is queued on the application
        // object, so it runs on the GUI thread even when the window is gone.
        page->moveToThread(target);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, ticket, page, whole] {
                // The window gone or a newer page asked for: the page is dropped.
                if (!self || ticket != self->m_pageTicket) {
                    delete page;
                    return;
                }
                // The previous made page, if any, is freed before this one takes its place.
                self->usePageDocument();
                page->setParent(self);
                self->m_madePage = page;
                self->RSSBrowser->setDocument(page);
                // Kept for showWholeDescription; it is the description uncut.
                self->m_cutDescription = whole;
                emit self->pageShown();
            },
            Qt::QueuedConnection);
    });
}

void TFRSS::showWholeDescription()
{
    if (m_cutDescription.isEmpty())
        return;
    // The page's text without its markup, as the browser reads it, in a
    // plain text document made on a worker.
    const quint64 ticket = ++m_wholeTicket;
    const QString text = m_cutDescription;
    const QString dir = programDir();
    const QString css = QDir(dir).filePath(QStringLiteral("rssstyle.css"));
    const DocumentLook look(description->document());
    QThread* target = thread();
    QPointer<TFRSS> self(this);
    QThreadPool::globalInstance()->start([self, ticket, text, dir, css, look, target] {
        QString plain;
        {
            RssPageDocument page(css);
            page.setHtml(text1251::decode(rssDescriptionPage(dir, text)));
            plain = page.toPlainText();
        }
        // Lines go together into blocks of a few thousand characters, kept
        // apart by line separators: such a document lays out only the blocks
        // in sight, and a few thousand blocks (not hundreds of thousands of
        // one-line ones) are quick to hand to the text area. A block ends at
        // a line's end or, inside a long line, at a blank.
        constexpr qsizetype kBlock = 4000;
        QString blocks;
        blocks.reserve(plain.size() + plain.size() / kBlock + 1);
        qsizetype blockStart = 0;
        qsizetype lastBreak = -1; // the last line end or blank of the block
        for (const QChar c : std::as_const(plain)) {
            if (c == QLatin1Char('\n')) {
                lastBreak = blocks.size();
                blocks += QChar(QChar::LineSeparator);
            } else {
                if (c == QLatin1Char(' '))
                    lastBreak = blocks.size();
                blocks += c;
            }
            if (blocks.size() - blockStart >= kBlock) {
                if (lastBreak > blockStart) {
                    blocks[lastBreak] = QLatin1Char('\n');
                    blockStart = lastBreak + 1;
                } else {
                    blocks += QLatin1Char('\n');
                    blockStart = blocks.size();
                }
                lastBreak = -1;
            }
        }
        auto* doc = new QTextDocument;
        // A plain-text layout, which lays out only the blocks in sight.
        doc->setDocumentLayout(new QPlainTextDocumentLayout(doc));
        look.applyTo(doc);
        doc->setPlainText(blocks);
        doc->moveToThread(target);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, ticket, doc] {
                // The window gone or the whole text left meanwhile: the document is dropped.
                if (!self || ticket != self->m_wholeTicket) {
                    delete doc;
                    return;
                }
                doc->setParent(self);
                self->m_wholeDocument = doc;
                self->description->setDocument(doc);
                self->description->show();
                self->description->raise();
                emit self->wholeDescriptionShown();
            },
            Qt::QueuedConnection);
    });
}

void TFRSS::showFeed(const QString& path, std::function<void()> then)
{
    // Only the last feed asked for is shown.
    const quint64 ticket = ++m_feedTicket;
    QPointer<TFRSS> self(this);
    // The view shown now is the starting point of the read.
    m_session.readFeed(path, m_view, [self, ticket, then = std::move(then)](RssSession::FeedRead& read) {
        // A feed asked for later, or a view cleared meanwhile, drops this result.
        if (!self || ticket != self->m_feedTicket)
            return;
        // The feed's lines, which showView and showChosenItem read later.
        self->LB_BufRSS = std::move(read.lines);
        self->showView(read.view, true);
        self->fillItems(read.entries);
        if (then)
            then();
        emit self->feedShown();
    });
}

void TFRSS::fillItems(const QStringList& entries)
{
    LB_Items->clear();
    LB_Items->addItems(entries);
    // The list's rows changed, so no hover row or hint text is kept.
    m_hoverRow = -1;
    m_hoverText.clear();
}

void TFRSS::setChannelHint(const QString& hint)
{
    m_channelHint = hint;
    // Only the last three lines set the hint's width.
    m_channelHintWidth = hintWidth(hint, 3);
}

void TFRSS::setItemHint(const QString& hint)
{
    m_itemHint = hint;
    m_itemHintWidth = hintWidth(hint, 3);
}

// The widest of the hint's last `lines` lines in the hint box's font.
int TFRSS::hintWidth(const QString& hint, int lines) const
{
    const QFontMetrics fm(Hint_Box->font());
    // The hints part lines with "\n\r"; splitting at LF and dropping CR gives the lines. With
    // lines = 3, only the widest of the last three counts.
    const QStringList parts = QString(hint).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    int widest = 0;
    for (qsizetype i = qMax<qsizetype>(0, parts.size() - lines); i < parts.size(); ++i)
        widest = qMax(widest, fm.horizontalAdvance(parts.at(i)));
    return widest;
}

void TFRSS::showHint(const QString& text, const QRect& rect)
{
    // CR is dropped so the "\n\r" separators end lines once.
    Hint_Box->setText(QString(text).remove(QLatin1Char('\r')));
    Hint_Box->setGeometry(rect);
    Hint_Box->show();
    Hint_Box->raise();
}

void TFRSS::hideHint()
{
    if (Hint_Box->isVisible())
        Hint_Box->hide();
}

void TFRSS::titleHover(QLabel* label, const QPoint& global)
{
    const bool channel = label == Title_Channel;
    const QString& hint = channel ? m_channelHint : m_itemHint;
    if (hint.isEmpty()) {
        hideHint();
        return;
    }
    const int h = label->height();
    // The width is one "W" more than the widest measured line.
    const int width = QFontMetrics(Hint_Box->font()).horizontalAdvance(QLatin1Char('W'))
        + (channel ? m_channelHintWidth : m_itemHintWidth);
    // The box runs from one label height below the pointer to 9 (channel) or 5 (item) heights plus
    // 1 below it: a 17 px channel title gives a box 145 px tall.
    const int bottom = global.y() + (channel ? 9 : 5) * (h + 1);
    showHint(hint, QRect(QPoint(global.x(), global.y() + h), QPoint(global.x() + width, bottom)));
}

void TFRSS::listHover(const QPoint& pos, const QPoint& global)
{
    const int row = LB_Items->row(LB_Items->itemAt(pos));
    // The row's hint is worked out only when the pointer reaches another row.
    if (row != m_hoverRow) {
        m_hoverRow = row;
        m_hoverText.clear();
        if (row >= 0) {
            const QString text = LB_Items->item(row)->text();
            // Only a row too wide for the list shows a hint.
            if (QFontMetrics(LB_Items->font()).horizontalAdvance(text) > LB_Items->viewport()->width())
                m_hoverText = text;
        }
    }
    if (m_hoverText.isEmpty()) {
        hideHint();
        return;
    }
    const QFontMetrics fm(LB_Items->font());
    showHint(m_hoverText,
        QRect(global.x(), global.y() + 10, fm.horizontalAdvance(QStringLiteral("10 - ") + m_hoverText) + 8,
            fm.height() + 4));
}

void TFRSS::showView(const RssView& view, bool header)
{
    m_view = view;
    // The header is filled only for a full read of a feed of at least two lines; an entry chosen
    // later leaves it alone.
    if (header && LB_BufRSS.size() >= 2) {
        if (!view.channelTitle.isEmpty())
            Title_Channel->setText(view.channelTitle);
        Channel_Link = view.channelLink;
        const QFileInfo info(Rss_File);
        const QDateTime when = info.lastModified();
        // The title turns bold when the cache file was written today.
        const bool today = when.date() == m_ctx.clock.now().date();
        const QString updated = today ? QStringLiteral(" Последнее обновление: сегодня ") + longTimeText(when.time())
                                      : QStringLiteral(" Последнее обновление: ") + shortDateText(when.date())
                + QLatin1Char(' ') + longTimeText(when.time());
        const QString sep = QStringLiteral("\n\r");
        setChannelHint(QStringLiteral("Подробно:") + sep + QStringLiteral(" URL канала: ") + Rss_Url + sep + updated
            + sep + QStringLiteral(" URL: ") + Channel_Link + sep + QStringLiteral(" Описание: ")
            + view.channelDescription);
        QFont f = Title_Channel->font();
        f.setBold(today);
        Title_Channel->setFont(f);
    }
    // An empty item title or link keeps the previous one.
    if (!view.itemTitle.isEmpty()) {
        Title_Item->setText(view.itemTitle);
        layoutColumns();
    }
    if (!view.itemLink.isEmpty())
        Item_Link = view.itemLink;
    updateItemHint(view);
    showDescription(view.description);
}

void TFRSS::updateItemHint(const RssView& view)
{
    // Without at least two feed lines the item hint is not changed.
    if (LB_BufRSS.size() < 2)
        return;
    const QString sep = QStringLiteral("\n\r");
    setItemHint(QStringLiteral("Подробно:      ") + sep + QStringLiteral(" URL:             ") + Item_Link + sep
        + QStringLiteral(" Категория:       ") + view.category + sep + QStringLiteral(" Дата публикации: ")
        + view.pubDate);
}

void TFRSS::showChosenItem()
{
    if (LB_Items->count() == 0)
        return;
    // With no current row the first entry is shown.
    const QListWidgetItem* chosen = LB_Items->currentItem() ? LB_Items->currentItem() : LB_Items->item(0);
    RssView view = m_view;
    // A feed under largeFeedLines lines is read at once.
    if (LB_BufRSS.size() < largeFeedLines) {
        if (Read_Rss_LBN(LB_BufRSS, chosen->text(), m_session.pairs(), view))
            showView(view, false);
        return;
    }
    // A long feed is read on a worker; only the entry chosen last, of the
    // feed still shown, comes on screen.
    const quint64 ticket = ++m_itemTicket;
    const quint64 feed = m_feedTicket;
    QPointer<TFRSS> self(this);
    QThreadPool::globalInstance()->start(
        [self, ticket, feed, lines = LB_BufRSS, entry = chosen->text(), pairs = m_session.pairs(), view]() mutable {
            const bool found = Read_Rss_LBN(lines, entry, pairs, view);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, ticket, feed, found, view] {
                    // Shown only when no entry was chosen since and the same feed is still shown.
                    if (self && found && ticket == self->m_itemTicket && feed == self->m_feedTicket)
                        self->showView(view, false);
                },
                Qt::QueuedConnection);
        });
}

void TFRSS::openAnnounced(qsizetype feedItem)
{
    clearView();
    // The item is chosen once the feed is read and its list filled.
    showFeed(Rss_File, [this, feedItem] { chooseItem(feedItem); });
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        // Every matching item becomes current in turn, so the last match in depth-first order
        // stays current.
        if (item->text(0) == Rss_Url)
            Tree_Channel->setCurrentItem(item);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < Tree_Channel->topLevelItemCount(); ++i)
        walk(Tree_Channel->topLevelItem(i));
    if (isVisible()) {
        raise();
        activateWindow();
    } else {
        show();
    }
}

void TFRSS::chooseItem(qsizetype item)
{
    // An index outside the list, such as -1, chooses nothing.
    if (item < 0 || item >= LB_Items->count())
        return;
    LB_Items->setCurrentRow(int(item));
    LB_Items->scrollToItem(LB_Items->currentItem());
    LB_Items->setFocus();
    showChosenItem();
}

void TFRSS::openItemLink()
{
    // The clipboard gets the link even when it is not opened.
    m_ctx.desktop.setClipboardText(Item_Link);
    const QString address = safeOpenAddress(Item_Link);
    if (!address.isEmpty())
        m_ctx.desktop.openWithShell(address);
}

void TFRSS::copyToNotes()
{
    // Nothing is sent without an item link.
    if (Item_Link.isEmpty())
        return;
    // The caption's first line: a reason under it is no part of the title.
    emit copyToNotesRequested(Item_Link, Title_Item->text().section(QLatin1Char('\n'), 0, 0));
}
