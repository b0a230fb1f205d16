#pragma once
// The RSS reader as a feature of the main window: the window TFRSS
// ("Показать/Убрать", Ctrl+F12), its question tags, the automatic update of
// the marked channels (`TimerUpdate`) with its notice TFRSSN. The windows
// are built when first needed; the network is touched only by a download.

#include "app/feature.h"
#include "rss/rsstree.h"
#include "rss/rssupdate.h"

#include <QPointer>
#include <QTimer>
#include <memory>

class RssSearchCache;
class RssSession;
class RssTreeChannels;
class TFRSS;
class TFRSSN;
class OpmlActions;

class RssFeature : public Feature
{
public:
    RssFeature();
    ~RssFeature() override;

    QString name() const override { return QStringLiteral("rss"); }
    void create(FeatureHost& host) override;
    void start() override;
    void started() override;
    void saveOnExit() override;

    // The window, built (and its tree read) on first use.
    TFRSS* window();
    TFRSSN* notice();
    bool windowBuilt() const;
    RssUpdateList& updateList() { return m_updates; }
    OpmlActions& opml() { return *m_opml; }
    RssPoller& poller() { return *m_poller; }
    QTimer* TimerUpdate() const { return m_timer; }

    // "Автообновление" of a channel.
    void toggleAutoUpdate(const QString& url);
    // Removes entry `index` of the update list.
    void removeUpdate(qsizetype index);
    // "Применить" beside `SE_Update`: the interval in minutes, stored at once.
    void applyInterval(int minutes);
    int intervalMinutes() const { return m_minutes; }

private:
    void setTimerMinutes(int minutes);
    bool saveUpdateList();
    void announce(const QString& url, const QString& cachePath);
    // A permanent redirect: the channel's address changes everywhere.
    void moveChannel(const QString& from, const QString& to);
    void copyToNotes(const QString& link, const QString& title);
    // The description takes the notepad's look.
    void takeEditorLook(TFRSS* w);
    // The cached feeds for the search over everything.
    void offerSearch(FeatureHost& host);
    QStringList searchChannels();

    FeatureHost* m_host = nullptr;
    QPointer<TFRSS> m_window;
    QPointer<TFRSSN> m_notice;
    QPointer<QTimer> m_timer;
    std::unique_ptr<RssSession> m_session; // the tree, the current channel, its download
    std::unique_ptr<RssPoller> m_poller;
    std::unique_ptr<OpmlActions> m_opml; // "Импортировать OPML...", "Сохранить как OPML..."
    RssUpdateList m_updates;
    std::shared_ptr<RssSearchCache> m_searchCache; // the feeds' lines as the search read them
    std::unique_ptr<RssTreeChannels> m_treeChannels; // the tree file's channels while no window holds the tree
    QList<RssTreeNode> m_searchNodes; // the window's tree the channels below are of
    QStringList m_searchChannels;
    bool m_searchPairsRead = false;
    bool m_updatesUnsaved = false; // the last save of the list failed
    bool m_pollStoreUnsaved = false; // the last save of the poll store failed
    int m_minutes = 1;
    QString m_announcedUrl;
    QString m_announcedFile;
    Registrations m_regs;
};
