#pragma once
// What the automatic update keeps of each polled channel between two runs,
// in "saves/rss_poll.ini" (Windows-1251, CR LF, written atomically): the
// validators the server gave with the feed (ETag, Last-Modified), sent back
// so that an unchanged feed costs an empty answer; the shortest interval the
// channel asks for (its RSS `ttl` or the HTTP `Cache-Control: max-age`); the
// polls that failed in a row, which space the next ones out; and when it was
// last polled. One line a channel, fields separated by TABs:
//
//   address TAB etag TAB last-modified TAB min-seconds TAB failures TAB last-poll
//
// last-poll is "yyyy-MM-ddTHH:mm:ssZ" (UTC) or empty. A line that does not
// read so is skipped: the channel is then polled as a new one.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

struct RssPollState
{
    QByteArray etag; // as the server sent it
    QByteArray lastModified; // as the server sent it
    int minSeconds = 0; // the channel's shortest interval, 0: none
    int failures = 0; // polls failed in a row
    QDateTime lastPoll; // UTC; invalid: never polled

    bool operator==(const RssPollState&) const = default;
};

// The longest wait the update puts between two polls of a channel: a day.
inline constexpr int kRssPollMaxGapSeconds = 24 * 60 * 60;
// The failed polls in a row after which the tree marks the channel.
inline constexpr int kRssPollFailureMark = 3;

// The seconds a channel waits after its last poll: its own shortest
// interval, and after failures its usual interval (a round of the update
// list) doubled for each (2, 4, 8 ... times), at most a day either way.
qint64 rssPollGap(const RssPollState& state, int intervalSeconds);
// Whether the channel may be polled at `now`.
bool rssPollDue(const RssPollState& state, const QDateTime& now, int intervalSeconds);

// The seconds of "max-age" in a Cache-Control value; -1 when none.
int rssMaxAge(QByteArrayView cacheControl);
// The minutes of the channel's <ttl> in an RSS feed's bytes; -1 when none.
int rssTtlMinutes(QByteArrayView feed);

class RssPollStore
{
public:
    struct ReadResult
    {
        int skipped = 0; // lines that did not read
    };
    // Reads the file's bytes; the states before are dropped.
    ReadResult read(QByteArrayView bytes);
    QByteArray write() const;

    // A missing file is an empty store.
    bool load(const QString& path, QString* error = nullptr);
    bool save(const QString& path, QString* error = nullptr) const;

    RssPollState value(const QString& url) const { return m_states.value(url); }
    bool contains(const QString& url) const { return m_states.contains(url); }
    // Keeps the state; a validator that a line cannot hold (a TAB, a line
    // break, a character outside the code page, over 1,000 bytes) is dropped.
    void set(const QString& url, RssPollState state);
    // The channel moved to another address: its state follows it.
    void rename(const QString& from, const QString& to);
    // Forgets the channels not in `urls`.
    void keepOnly(const QList<QString>& urls);
    const QMap<QString, RssPollState>& states() const { return m_states; }

private:
    QMap<QString, RssPollState> m_states;
};
