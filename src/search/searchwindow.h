#pragma once
// The window "Найти везде": one line field and the found lines of every
// source offered through the host, grouped under their headings. The search
// runs on a worker thread as the user types; a newer text drops the results
// of an older one. Enter or a double click opens the record where it lives.

#include "core/searchchunk.h"
#include "search/searchmatch.h"

#include <QFutureWatcher>
#include <QWidget>
#include <atomic>
#include <memory>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class SearchSources;

class SearchWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SearchWindow(SearchSources& sources, QWidget* parent = nullptr);
    ~SearchWindow() override;

    // The most found lines shown for one text.
    static constexpr qsizetype kMaxHits = 500;

    // Shows the window with its field ready for a new text.
    void showReady();
    // Opens the record of a found line (a child row of the list); false for
    // a heading or a source that went away.
    bool openItem(QTreeWidgetItem* item);

    QLineEdit* SearchText; // the query
    QTreeWidget* SearchResults; // headings with their found lines
    QLabel* SearchState; // "Найдено: N" / "Ничего не найдено"

signals:
    // The list shows the results of the field's text as it is now.
    void resultsShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void startSearch();
    void showResults(const QList<SearchHit>& hits);

    SearchSources& m_sources;
    QFutureWatcher<QList<SearchHit>> m_watcher;
    QFutureWatcher<void> m_warming; // folds the sources' texts as the window opens
    // The number of the newest search; a worker gives up when it moves on.
    std::shared_ptr<std::atomic<quint64>> m_generation;
    // Moves on as the window hides: the folding of the texts stops.
    std::shared_ptr<std::atomic<quint64>> m_shown;
    SearchSnapshots m_running; // the snapshot the running search works on
    // The sources' unchanged texts, folded, from one search to the next
    // while the window is shown.
    std::shared_ptr<SearchCache> m_cache;
};
