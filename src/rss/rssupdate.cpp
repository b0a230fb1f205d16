/*
 * Compares a freshly downloaded feed with its channel's cache file, keeps the list of channels
 * marked for automatic update, and runs the poller that fetches one such channel each tick. tick()
 * takes the list from the `urls` callback, picks the next channel whose turn is due, sends the
 * stored validators when a cache file exists and starts the download. The download's finished
 * signal runs done(), which updates that channel's poll state (failures, validators, least
 * interval, a permanent move), saves the store, and replaces the cache file when Rss_Compare finds
 * the new feed different. m_url carries the channel from tick() to done(), and tick() returns
 * while a download runs, so only one poll is ever in flight.
 */
#include "rss/rssupdate.h"

#include "rss/feedreader.h"

#include "core/textfile.h"
#include "rss/rsstree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

// The order of the checks matters: an empty new feed counts as unchanged even when the cache is
// empty too, so an empty answer never replaces a cache. Both empty gives false; cache empty and
// new feed "x" gives true.
bool rssFeedsDiffer(QByteArrayView cache, QByteArrayView fresh)
{
    if (fresh.isEmpty())
        return false;
    if (cache.isEmpty())
        return true;
    // Same size: read side by side, line by line, the ends not compared.
    if (cache.size() != fresh.size())
        return true;
    return text1251::splitLines(cache) != text1251::splitLines(fresh);
}

// Both buffers start empty, so a file that gives no bytes falls under the empty-input rules of
// rssFeedsDiffer.
bool Rss_Compare(const QString& cachePath, const QString& newPath)
{
    QByteArray fresh;
    QByteArray cache;
    readFileBytes(newPath, &fresh);
    readFileBytes(cachePath, &cache);
    return rssFeedsDiffer(cache, fresh);
}

// removeAll drops every copy, so a list holding an address twice loses both copies on one toggle
// and the call returns false.
bool RssUpdateList::toggle(const QString& url)
{
    if (m_urls.contains(url)) {
        m_urls.removeAll(url);
        return false;
    }
    m_urls.append(url);
    return true;
}

// An index below 0 or past the end is ignored.
void RssUpdateList::removeAt(qsizetype index)
{
    if (index >= 0 && index < m_urls.size())
        m_urls.removeAt(index);
}

// A missing file clears the list and counts as success; on a read error the list keeps its
// previous contents and false is returned.
bool RssUpdateList::load(const QString& path, QString* error)
{
    if (!QFileInfo::exists(path)) {
        m_urls.clear();
        return true;
    }
    QStringList lines;
    if (!readTextLines(path, &lines, error))
        return false;
    m_urls = lines;
    return true;
}

bool RssUpdateList::save(const QString& path, QString* error) const
{
    return writeTextLines(path, m_urls, error);
}

// done() runs when the download finishes, so a poll that tick() starts ends later, outside tick().
RssPoller::RssPoller(QString dataDir, QObject* parent)
    : QObject(parent)
    , m_dataDir(std::move(dataDir))
{
    connect(&m_download, &RssDownload::finished, this, &RssPoller::done);
}

QString RssPoller::storePath() const
{
    return QDir(m_dataDir).filePath(QStringLiteral("saves/rss_poll.ini"));
}

bool RssPoller::loadStore(QString* error)
{
    return m_store.load(storePath(), error);
}

QStringList RssPoller::failingChannels() const
{
    QStringList out;
    for (auto it = m_store.states().cbegin(); it != m_store.states().cend(); ++it)
        if (it.value().failures >= kRssPollFailureMark)
            out << it.key();
    return out;
}

// The `now` hook can replace the system clock; the result is converted to UTC in both cases, so
// every stored lastPoll is in UTC.
QDateTime RssPoller::currentTime() const
{
    return (now ? now() : QDateTime::currentDateTimeUtc()).toUTC();
}

void RssPoller::tick()
{
    if (m_download.isRunning() || !urls)
        return;
    const QStringList list = urls();
    if (list.isEmpty())
        return;
    // The list may have shrunk since the last tick, so an index past its end goes back to the
    // start.
    if (m_index >= list.size())
        m_index = 0;
    // The turn passes over the channels that wait (their own interval, a
    // back-off); when all wait, nothing is polled.
    const QDateTime time = currentTime();
    // The round is the time a channel waits for its next turn, used as the back-off step: 60 s
    // with 10 channels gives 600 s, capped at kRssPollMaxGapSeconds.
    const int round = int(qMin<qint64>(qint64(m_intervalSeconds) * list.size(), kRssPollMaxGapSeconds));
    qsizetype turn = -1;
    for (qsizetype k = 0; k < list.size() && turn < 0; ++k) {
        const qsizetype i = (m_index + k) % list.size();
        const QString& u = list.at(i);
        // An entry that is not a channel address or has no stored state counts as due at once.
        if (!isRssChannel(u) || !m_store.contains(u) || rssPollDue(m_store.value(u), time, round))
            turn = i;
    }
    if (turn < 0)
        return;
    m_url = list.at(turn);
    // The index moves past the chosen entry even when it is skipped just below, so the next tick
    // goes on to the following one; with 3 entries and turn 2 it becomes 0.
    m_index = int((turn + 1) % list.size());
    if (!isRssChannel(m_url) || (busy && busy(rssCachePath(m_dataDir, m_url))))
        return;
    const QString temp = QDir(m_dataDir).filePath(QStringLiteral("saves/rss/update.xml"));
    // Without a cache file an unchanged answer would leave the channel with
    // nothing to show: the feed is asked for whole.
    if (QFileInfo::exists(rssCachePath(m_dataDir, m_url))) {
        const RssPollState state = m_store.value(m_url);
        m_download.setValidators(state.etag, state.lastModified);
    }
    // A download that cannot start ends the poll at once with no change to the stored state.
    if (!m_download.start(m_url, temp))
        emit polled(m_url);
}

void RssPoller::done(RssDownload::Outcome outcome)
{
    const QString url = m_url;
    RssPollState state = m_store.value(url);
    // Taken before the state changes, so failingChanged fires only when the failure mark is
    // crossed.
    const bool wasFailing = state.failures >= kRssPollFailureMark;
    state.lastPoll = currentTime();
    // Done and NotModified both count as an answer and clear the failures; any other outcome adds
    // one failure.
    const bool answered = outcome == RssDownload::Outcome::Done || outcome == RssDownload::Outcome::NotModified;
    QString current = url;
    if (answered) {
        state.failures = 0;
        // A 304 may leave out the validators: the ones sent stay good.
        if (outcome == RssDownload::Outcome::Done || !m_download.etag().isEmpty()
            || !m_download.lastModified().isEmpty()) {
            state.etag = m_download.etag();
            state.lastModified = m_download.lastModified();
        }
        // The least interval is the larger of max-age and, on a full answer, the feed's ttl in
        // seconds: max-age 300 and ttl 10 minutes give 600. Negative parser results count as 0.
        qint64 least = qMax(0, rssMaxAge(m_download.cacheControl()));
        if (outcome == RssDownload::Outcome::Done) {
            QByteArray fresh;
            readFileBytes(m_download.target(), &fresh);
            least = qMax<qint64>(least, qint64(qMax(0, rssTtlMinutes(fresh))) * 60);
        } else if (m_download.cacheControl().isEmpty()) {
            least = state.minSeconds; // nothing new said
        }
        state.minSeconds = int(qMin<qint64>(least, kRssPollMaxGapSeconds));
        const QString movedTo = m_download.movedTo();
        // The store is renamed before set(), so the state lands under the new address.
        if (!movedTo.isEmpty() && movedTo != url && isRssChannel(movedTo)) {
            m_store.rename(url, movedTo);
            current = movedTo;
            emit moved(url, movedTo);
        }
    } else {
        ++state.failures;
    }
    m_store.set(current, state);
    if (urls) {
        // The current address is added so that a channel just moved keeps its state before the
        // list carries the new address; every channel no longer listed loses its state.
        QStringList keep = urls();
        keep << current;
        m_store.keepOnly(keep);
    }
    // The store's folder is made first, so the first save in a fresh data folder can succeed.
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    QString error;
    const bool saved = m_store.save(storePath(), &error);
    emit storeSaved(saved, error);
    if ((state.failures >= kRssPollFailureMark) != wasFailing)
        emit failingChanged(current);

    if (outcome == RssDownload::Outcome::Done) {
        const QString temp = m_download.target();
        const QString cache = rssCachePath(m_dataDir, current);
        // The busy check is repeated because another download may have begun writing this cache
        // file since tick().
        if (!(busy && busy(cache)) && Rss_Compare(cache, temp)) {
            // One step: the cache file is the old feed or the new one, never none.
            std::error_code ec;
            // The error_code form does not throw; when the rename fails the new feed stays in the
            // temporary file and nothing is announced.
            std::filesystem::rename(QFile::encodeName(temp).toStdString(), QFile::encodeName(cache).toStdString(), ec);
            if (!ec) {
                rssMoveContentType(temp, cache);
                emit changed(current, cache);
            }
        }
    }
    // Carries the address that was polled, the old one when the channel moved.
    emit polled(url);
}
