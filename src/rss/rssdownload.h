#pragma once
// The download of a channel's feed: a plain GET of the address with our
// user agent, through the system's proxy, asynchronous on the main thread
// (the window is never blocked). The bytes go to a temporary file beside the
// cache file, which they replace only when the transfer ended with a success
// status (HTTP 2xx) or by the user's stop; a failure leaves the previous
// cache in place. Redirects are followed (at most 5, never from https to
// http); a transfer stops at 20 MB and after 60 s without data.
//
// A poll sends the validators the server gave last time (If-None-Match,
// If-Modified-Since): a 304 answer ends it as NotModified, the file untouched.

#include <QObject>
#include <QString>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;
class AtomicFile;

// `Rss_FileName`: the address with each of / \ : * ? " < > | replaced by "-".
QString Rss_FileName(const QString& url);
// The cache file of a channel: "saves/rss/" + `Rss_FileName`(url) below the
// data folder.
QString rssCachePath(const QString& dataDir, const QString& url);
// "RSS_Reader " followed by the product's web site.
QString rssUserAgent();
// The one network access of the program, made on first use (and with it
// the system's proxy settings), so that the start does not pay for it.
QNetworkAccessManager& rssNetwork();

class RssDownload : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        qint64 maxBytes = qint64(20) * 1024 * 1024;
        int idleMs = 60 * 1000;
        int maxRedirects = 5;
    };
    enum class Outcome {
        Done, // a success status and the whole body: the file was replaced
        Stopped, // the user's stop: the part received replaced the file
        Failed, // no connection, an error status, a bound: the file is untouched
        NotModified, // 304 to the validators sent: the file is untouched
    };

    explicit RssDownload(QObject* parent = nullptr);
    ~RssDownload() override;

    void setLimits(const Limits& limits) { m_limits = limits; }
    // The validators the next start() sends (empty ones are not sent).
    void setValidators(const QByteArray& etag, const QByteArray& lastModified);

    // Starts the download of url into target; false (and nothing started)
    // when one runs already or the temporary file cannot be made.
    bool start(const QString& url, const QString& target);
    // The user's stop: the transfer ends, what was received is kept.
    void stop();
    bool isRunning() const { return m_reply != nullptr; }
    const QString& target() const { return m_target; }
    // Blocks of up to 1024 bytes read so far; the end of the transfer counts
    // as one more block (a feed of 2,500 bytes ends at 4).
    int blocks() const { return m_blocks; }
    qint64 bytes() const { return m_bytes; }
    // Why the last download failed, for the user: "Сервер ответил: 404,
    // страница не найдена", "Лента больше 20 МБ" ... (empty when it did not).
    const QString& error() const { return m_error; }
    // The Content-Type the server sent with the feed (kept beside the file).
    const QByteArray& contentType() const { return m_contentType; }
    // The validators and Cache-Control of the last answer.
    const QByteArray& etag() const { return m_etag; }
    const QByteArray& lastModified() const { return m_lastModified; }
    const QByteArray& cacheControl() const { return m_cacheControl; }
    // Where the permanent redirects (301, 308) the download began with led:
    // the feed's new address; empty when it was not moved for good.
    const QString& movedTo() const { return m_movedTo; }

signals:
    void progress(int blocks);
    void finished(RssDownload::Outcome outcome);

private:
    void request(const QUrl& url);
    bool followRedirect(QNetworkReply* reply);
    void readBlocks(bool all);
    void replyFinished();
    void fail(const QString& reason);
    void finish(Outcome outcome);

    Limits m_limits;
    QNetworkReply* m_reply = nullptr;
    std::unique_ptr<AtomicFile> m_file;
    QString m_target;
    QString m_error;
    QByteArray m_contentType;
    QByteArray m_sendEtag;
    QByteArray m_sendLastModified;
    QByteArray m_etag;
    QByteArray m_lastModified;
    QByteArray m_cacheControl;
    QString m_movedTo;
    int m_redirects = 0;
    bool m_onlyPermanent = true; // every redirect so far was a permanent one
    bool m_redirecting = false; // the answer is a redirect: its body is no feed
    bool m_conditional = false;
    int m_blocks = 0;
    qint64 m_bytes = 0;
    bool m_stopping = false;
    bool m_failed = false;
};
