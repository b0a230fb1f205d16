/*
 * Builds the search window: a line field, a two-column tree of found lines grouped under headings,
 * and a state label. Each edit of the field increments a shared generation counter, takes a
 * snapshot of the sources and runs searchSnapshots on a worker. The watcher's finished handler
 * shows a result only if the generation stored on the watcher still equals the counter, so results
 * of older texts are dropped. Showing the window starts one background warming of the shared
 * cache, tied to the m_shown counter; a non-spontaneous hide moves that counter on and clears the
 * cache. Found rows carry source, key and line in item roles, and openItem hands these to the
 * sources.
 */
#include "search/searchwindow.h"

#include "app/capabilities.h"

#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Item data roles set on column 0 of found lines only; heading rows carry none of them, which is
// how the delegate and openItem tell the two kinds of row apart.
enum Role {
    MarksRole = Qt::UserRole + 1, // QList<int>: start, length, start, length ...
    SourceRole,
    KeyRole,
    LineRole,
};

// Draws a found line as plain text with the matched runs in bold: the text
// is laid out as it is, never read as markup.
class MarkedLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant marks = index.data(MarksRole);
        // A heading row has no marks, so the default delegate paints it with the bold font it was
        // given.
        if (!marks.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // The style draws background, selection and focus with an empty text, so the text is drawn
        // only once, by the layout below.
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        // Without a widget style the text uses the whole item rectangle.
        const QRect r = style ? style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget) : opt.rect;

        QList<QTextLayout::FormatRange> formats;
        const QList<int> runs = marks.value<QList<int>>();
        // Values are read in start/length pairs and an odd trailing value is ignored: {3, 2, 9}
        // gives one bold run of 2 characters starting at 3.
        for (qsizetype i = 0; i + 1 < runs.size(); i += 2) {
            QTextLayout::FormatRange f;
            f.start = runs.at(i);
            f.length = runs.at(i + 1);
            f.format.setFontWeight(QFont::Bold);
            formats << f;
        }
        QTextLayout layout(text, opt.font);
        QTextOption to;
        to.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(to);
        layout.setFormats(formats);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // One unwrapped line that is wide enough for any row; the clip rectangle set below cuts
        // off whatever does not fit.
        line.setLineWidth(1e6);
        layout.endLayout();
        painter->save();
        painter->setClipRect(r);
        painter->setPen(
            opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // Centres the line vertically in the text rectangle; the text starts 2 pixels in from the
        // left edge.
        const qreal y = r.top() + (r.height() - line.height()) / 2;
        layout.draw(painter, QPointF(r.left() + 2, y));
        painter->restore();
    }
};

// A line with its control characters shown as blanks (a tab stays a run of
// one blank), so one row shows one line.
QString oneLine(QString text)
{
    // Each character is replaced in place, so the length is unchanged and the mark offsets into
    // the found text still point at the same characters.
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

// The counters and the cache are shared pointers, so every worker lambda holds its own reference
// and can still use them after the window is gone.
SearchWindow::SearchWindow(SearchSources& sources, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_sources(sources)
    , m_generation(std::make_shared<std::atomic<quint64>>(0))
    , m_shown(std::make_shared<std::atomic<quint64>>(0))
    , m_cache(std::make_shared<SearchCache>())
{
    setObjectName(QStringLiteral("SearchWindow"));
    setWindowTitle(QStringLiteral("Найти везде"));
    resize(560, 420);

    SearchText = new QLineEdit(this);
    SearchText->setObjectName(QStringLiteral("SearchText"));
    SearchText->setClearButtonEnabled(true);
    SearchResults = new QTreeWidget(this);
    SearchResults->setObjectName(QStringLiteral("SearchResults"));
    SearchResults->setColumnCount(2);
    SearchResults->setHeaderHidden(true);
    SearchResults->setRootIsDecorated(false);
    SearchResults->setUniformRowHeights(true);
    // Only column 0 gets the bold-run delegate; column 1 holds the line number.
    SearchResults->setItemDelegateForColumn(0, new MarkedLineDelegate(SearchResults));
    SearchResults->header()->setStretchLastSection(false);
    SearchResults->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    SearchResults->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    SearchState = new QLabel(this);
    SearchState->setObjectName(QStringLiteral("SearchState"));
    SearchState->setTextFormat(Qt::PlainText);

    auto* box = new QVBoxLayout(this);
    box->addWidget(SearchText);
    box->addWidget(SearchResults, 1);
    box->addWidget(SearchState);

    // The filter forwards the navigation keys, so the field keeps focus while the list moves.
    SearchText->installEventFilter(this);
    connect(SearchText, &QLineEdit::textChanged, this, &SearchWindow::startSearch);
    connect(SearchText, &QLineEdit::returnPressed, this, [this] { openItem(SearchResults->currentItem()); });
    connect(SearchResults, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { openItem(item); });
    // startSearch stored the generation on the watcher before the future started; a result whose
    // generation is no longer current is discarded.
    connect(&m_watcher, &QFutureWatcher<QList<SearchHit>>::finished, this, [this] {
        const quint64 generation = m_watcher.property("generation").toULongLong();
        if (generation == m_generation->load())
            showResults(m_watcher.result());
    });
}

SearchWindow::~SearchWindow()
{
    // A running worker gives up at once; its copies are its own.
    ++*m_generation;
    ++*m_shown;
    // Both futures are awaited so that no worker still runs once the window is destroyed; the
    // increments above let them stop early.
    m_watcher.waitForFinished();
    m_warming.waitForFinished();
}

void SearchWindow::showReady()
{
    show();
    raise();
    activateWindow();
    SearchText->setFocus();
    SearchText->selectAll();
    // The texts are folded while the user starts typing, so that the first
    // text found nowhere does not wait for them all. The first searches
    // stop at their limit long before the end and do not do it.
    if (!m_warming.isRunning()) {
        // Starts only when no warming is running; the worker captures m_shown's current value, so
        // warmSearchCache can stop as soon as a hide moves m_shown on.
        m_warming.setFuture(QtConcurrent::run(
            [snapshots = m_sources.snapshot(), cache = m_cache, shown = m_shown, generation = m_shown->load()] {
                warmSearchCache(snapshots, *cache, shown.get(), generation);
            }));
    }
}

void SearchWindow::hideEvent(QHideEvent* event)
{
    // A hidden window holds no copy of the texts.
    if (!event->spontaneous()) {
        // A spontaneous hide, which comes from the window system, keeps both the cache and the
        // warming.
        ++*m_shown;
        m_cache->clear();
    }
    QWidget::hideEvent(event);
}

bool SearchWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Up and down in the field walk the found lines.
    if (watched == SearchText && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            // The same key event goes to the list, whose own navigation moves the current row;
            // returning true stops the field from handling the key as well.
            QCoreApplication::sendEvent(SearchResults, event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SearchWindow::startSearch()
{
    // Incrementing first means a running worker sees a newer number, and any result it still
    // delivers is ignored by the finished handler.
    const quint64 generation = ++*m_generation;
    const SearchQuery query(SearchText->text());
    // An empty query starts no worker and shows an empty list at once.
    if (query.isEmpty()) {
        m_running.clear();
        showResults({});
        return;
    }
    // m_running must be the same snapshot the worker searches, because showResults resolves
    // hit.source and hit.chunk as indices into it.
    m_running = m_sources.snapshot();
    // Set before setFuture, so the finished handler reads the generation that belongs to this
    // future.
    m_watcher.setProperty("generation", QVariant::fromValue(generation));
    m_watcher.setFuture(
        QtConcurrent::run([snapshots = m_running, query, current = m_generation, generation, cache = m_cache] {
            return searchSnapshots(snapshots, query, kMaxHits, current.get(), generation, cache.get());
        }));
}

void SearchWindow::showResults(const QList<SearchHit>& hits)
{
    // Updates are switched off while the tree is rebuilt and switched back on at the end.
    SearchResults->setUpdatesEnabled(false);
    SearchResults->clear();
    QTreeWidgetItem* heading = nullptr;
    QString headingText;
    QTreeWidgetItem* first = nullptr;
    for (const SearchHit& hit : hits) {
        const auto& [source, chunks] = m_running.at(hit.source);
        const SearchChunk& chunk = chunks.at(hit.chunk);
        // A new heading starts whenever the group differs from the previous hit's group, so hits
        // of one group that are not adjacent get a second heading with the same text.
        if (!heading || chunk.group != headingText) {
            headingText = chunk.group;
            heading = new QTreeWidgetItem(SearchResults, { headingText });
            QFont bold = heading->font(0);
            bold.setBold(true);
            heading->setFont(0, bold);
            // Only enabled: the heading cannot be selected.
            heading->setFlags(Qt::ItemIsEnabled);
            heading->setFirstColumnSpanned(true);
        }
        auto* item = new QTreeWidgetItem(heading);
        item->setText(0, oneLine(hit.text));
        if (chunk.numbered)
            item->setText(1, QStringLiteral("строка %1").arg(hit.line + 1));
        QList<int> runs;
        for (const SearchMark& m : hit.marks)
            runs << int(m.start) << int(m.length);
        // The marks are flattened into start/length pairs, the form the delegate reads.
        item->setData(0, MarksRole, QVariant::fromValue(runs));
        item->setData(0, SourceRole, source);
        item->setData(0, KeyRole, chunk.key);
        item->setData(0, LineRole, QVariant::fromValue(hit.line));
        if (!first)
            first = item;
    }
    SearchResults->expandAll();
    // The first found line becomes current, so Enter in the field opens it.
    if (first)
        SearchResults->setCurrentItem(first);
    SearchResults->setUpdatesEnabled(true);
    // The count is followed by "+" once it reaches kMaxHits: 500 hits show as "500+", because the
    // search is capped there.
    if (SearchText->text().trimmed().isEmpty())
        SearchState->clear();
    else if (hits.isEmpty())
        SearchState->setText(QStringLiteral("Ничего не найдено"));
    else
        SearchState->setText(QStringLiteral("Найдено: %1%2")
                                 .arg(hits.size())
                                 .arg(hits.size() >= kMaxHits ? QStringLiteral("+") : QString()));
    emit resultsShown();
}

bool SearchWindow::openItem(QTreeWidgetItem* item)
{
    // Headings and null items have no source role, so nothing is opened for them.
    if (!item || !item->data(0, SourceRole).isValid())
        return false;
    return m_sources.open(item->data(0, SourceRole).toString(), item->data(0, KeyRole).toString(),
        item->data(0, LineRole).value<qsizetype>());
}
