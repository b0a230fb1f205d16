#pragma once
// The automatic update: the channels marked for it ("saves/List_Update.ini",
// one address a line, Windows-1251, CR LF), polled one after another, one
// each tick of the update timer ("rss.update.time" minutes). A poll
// downloads the feed into "saves/rss/update.xml"; when it differs from the
// channel's cache file (`Rss_Compare`), it replaces the cache file and the
// channel is announced.
//
// The polls are polite (rsspollstate.h): the validators of the last answer
// go with the next poll and a 304 counts as unchanged; a channel's turn is
// passed over until its own interval (ttl, max-age) or, after failures, its
// back-off has passed; a permanent redirect moves the channel to its new
// address.

#include "core/option.h"
#include "rss/rssdownload.h"
#include "rss/rsspollstate.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// "rss.update.time": minutes between two polls; a missing key or a value
// that is not above 0 gives 1.
inline constexpr IntOption RssUpdateMinutes { "rss.update.time", 1, 1, INT_MAX };
// The spin field's range.
inline constexpr int kRssUpdateMaxMinutes = 99999;
// The longest interval a timer holds, in minutes (2,147,483,647 ms); longer
// ones wait this long.
inline constexpr int kRssTimerMaxMinutes = 35791;

// `Rss_Compare`: whether the new file differs from the cache file. A new
// file missing or empty: unchanged; a cache file missing or empty: changed;
// different sizes: changed; else line by line.
bool Rss_Compare(const QString& cachePath, const QString& newPath);
// The same rules on the two files' bytes (a file that cannot be read is empty).
bool rssFeedsDiffer(QByteArrayView cache, QByteArrayView fresh);

// The update list (`ListUpdate`).
class RssUpdateList
{
public:
    const QStringList& urls() const { return m_urls; }
    void setUrls(const QStringList& urls) { m_urls = urls; }
    bool contains(const QString& url) const { return m_urls.contains(url); }
    // "Автообновление": appends the address, or removes every copy of it
    // when it is in the list already. True when it is in the list after.
    bool toggle(const QString& url);
    void removeAt(qsizetype index);

    // Reads the file; a missing file is an empty list.
    bool load(const QString& path, QString* error = nullptr);
    bool save(const QString& path, QString* error = nullptr) const;

private:
    QStringList m_urls;
};

// Polls the channels of the list in turn, one at each tick().
class RssPoller : public QObject
{
    Q_OBJECT
public:
    RssPoller(QString dataDir, QObject* parent = nullptr);

    // The list polled, read at each tick.
    std::function<QStringList()> urls;
    // Whether another download writes the channel's cache file now (its
    // turn is then left out).
    std::function<bool(const QString& cachePath)> busy;
    // The time now (UTC); the system clock when not set.
    std::function<QDateTime()> now;

    // The update's interval (one channel a tick). A channel's turn comes
    // once a round of the list: that round is the step of its back-off.
    void setIntervalSeconds(int seconds) { m_intervalSeconds = seconds; }
    // "saves/rss_poll.ini", read once at the start (a missing file is empty).
    QString storePath() const;
    bool loadStore(QString* error = nullptr);
    const RssPollStore& store() const { return m_store; }
    // The channels that failed their last three polls.
    QStringList failingChannels() const;

    void setLimits(const RssDownload::Limits& limits) { m_download.setLimits(limits); }
    // `TimerUpdate`: starts the poll of the next channel unless one runs.
    void tick();
    bool isRunning() const { return m_download.isRunning(); }
    int nextIndex() const { return m_index; }

signals:
    // The channel's feed changed: its cache file holds the new feed.
    void changed(const QString& url, const QString& cachePath);
    // A poll ended (changed or not).
    void polled(const QString& url);
    // The server moved the channel for good (301, 308): it is polled at
    // `to` from now on; its cache file is to follow it.
    void moved(const QString& from, const QString& to);
    // The channel began or stopped failing its last three polls.
    void failingChanged(const QString& url);
    // The poll store could not be written (error: the reason).
    void storeSaved(bool ok, const QString& error);

private:
    void done(RssDownload::Outcome outcome);
    QDateTime currentTime() const;

    QString m_dataDir;
    RssDownload m_download;
    RssPollStore m_store;
    int m_intervalSeconds = 60;
    int m_index = 0;
    QString m_url;
};
