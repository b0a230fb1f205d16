/*
 * Downloads one feed at a time into a cache file through Qt's network stack, following redirects
 * by hand and checking the status, size and idle bounds as data arrives. start() resets the state
 * of the previous download, opens an AtomicFile for the target and calls request(). For each
 * reply, metaDataChanged records the headers or fails on an error status, readyRead streams whole
 * blocks to the file, and finished runs replyFinished. replyFinished follows a redirect, accepts a
 * 304 or ends the transfer. Each of these paths ends in finish(), which commits or cancels the
 * file and emits finished().
 */
#include "rss/rssdownload.h"

#include "rss/feedreader.h"

#include "core/atomicfile.h"
#include "core/buildsettings.h"
#include "rss/rsstree.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

// The read unit: while the transfer runs, data waits in the reply until a full block is there, so
// progress counts whole blocks.
constexpr qint64 kBlock = 1024;

// An answer that is no feed: the status with its meaning.
QString statusReason(int code)
{
    // Known codes get a meaning after the number, e.g. 404 gives "Сервер ответил: 404, страница не
    // найдена"; any other code, such as 418, gives only the number.
    const char* meaning = nullptr;
    switch (code) {
    case 400:
        meaning = "неверный запрос";
        break;
    case 401:
        meaning = "нужен вход с паролем";
        break;
    case 403:
        meaning = "доступ запрещен";
        break;
    case 404:
        meaning = "страница не найдена";
        break;
    case 410:
        meaning = "страница удалена";
        break;
    case 429:
        meaning = "слишком много запросов";
        break;
    case 500:
        meaning = "внутренняя ошибка сервера";
        break;
    case 502:
        meaning = "ошибка шлюза";
        break;
    case 503:
        meaning = "сервис недоступен";
        break;
    case 504:
        meaning = "шлюз не дождался ответа";
        break;
    default:
        return QStringLiteral("Сервер ответил: %1").arg(code);
    }
    return QStringLiteral("Сервер ответил: %1, %2").arg(code).arg(QString::fromUtf8(meaning));
}

// "20 МБ", "64 КБ" or "1000 байт".
QString sizeText(qint64 bytes)
{
    // Only an exact multiple takes the larger unit: 20971520 gives "20 МБ" and 65536 gives "64
    // КБ", but 1536 stays "1536 байт".
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 МБ").arg(bytes / (1024 * 1024));
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 КБ").arg(bytes / 1024);
    return QStringLiteral("%1 байт").arg(bytes);
}

// A transfer the network ended, for the user; the system's words follow an
// unusual cause.
QString networkReason(const QNetworkReply& reply, int idleMs)
{
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Сервер отказал в соединении");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("Сервер закрыл соединение");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Сервер не найден (%1)").arg(reply.url().host());
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // the transfer's idle bound
        // The idle bound is shown in seconds with the Russian decimal comma, so 60000 ms gives
        // "60" and 1500 ms gives "1,5".
        return QStringLiteral("Сервер не присылает данных дольше %1 с")
            .arg(QLocale(QLocale::Russian).toString(idleMs / 1000.0));
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("Не удалось установить защищенное соединение");
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("Слишком много перенаправлений");
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("Перенаправление с https на http не выполнено");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("Прокси-сервер недоступен (%1)").arg(reply.errorString());
    case QNetworkReply::ProtocolUnknownError:
        return QStringLiteral("Адрес ленты не поддерживается");
    default:
        return QStringLiteral("Ошибка сети (%1)").arg(reply.errorString());
    }
}

} // namespace

QString Rss_FileName(const QString& url)
{
    QString name = url;
    for (QChar& c : name) {
        switch (c.unicode()) {
        case '/':
        case '\\':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            c = QLatin1Char('-');
            break;
        default:
            break;
        }
    }
    return name;
}

QString rssCachePath(const QString& dataDir, const QString& url)
{
    return QDir(dataDir).filePath(QStringLiteral("saves/rss/") + Rss_FileName(url));
}

QString rssUserAgent()
{
    return QStringLiteral("RSS_Reader ") + QStringLiteral(DORVEK_SITE_URL);
}

QNetworkAccessManager& rssNetwork()
{
    // Made once by the static's initializer. The system proxy use is switched on before the
    // manager exists, so its first request already goes through it.
    static QNetworkAccessManager* manager = [] {
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        auto* m = new QNetworkAccessManager;
        // Every feed is asked for anew; nothing answers from a cache.
        m->setCache(nullptr);
        return m;
    }();
    return *manager;
}

RssDownload::RssDownload(QObject* parent)
    : QObject(parent)
{
}

RssDownload::~RssDownload()
{
    // The reply is disconnected before its abort, so its finished() no longer reaches this object
    // while it is destroyed. The temporary file is cancelled, leaving the cache file as it was.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    if (m_file)
        m_file->cancel();
}

void RssDownload::setValidators(const QByteArray& etag, const QByteArray& lastModified)
{
    m_sendEtag = etag;
    m_sendLastModified = lastModified;
}

bool RssDownload::start(const QString& url, const QString& target)
{
    // Only one transfer at a time; in this case the validators stay set for a later start.
    if (m_reply)
        return false;
    m_target = target;
    m_error.clear();
    m_contentType.clear();
    m_etag.clear();
    m_lastModified.clear();
    m_cacheControl.clear();
    m_movedTo.clear();
    m_redirects = 0;
    m_onlyPermanent = true;
    m_redirecting = false;
    // Remembered before the validators are cleared: only a download that sent them may end as
    // NotModified.
    m_conditional = !m_sendEtag.isEmpty() || !m_sendLastModified.isEmpty();
    m_blocks = 0;
    m_bytes = 0;
    m_stopping = false;
    m_failed = false;
    // The target's folder is made first so the file can be opened there.
    QDir().mkpath(QFileInfo(target).absolutePath());
    m_file = std::make_unique<AtomicFile>(target);
    if (!m_file->open()) {
        m_error = m_file->errorString();
        m_file.reset();
        // The validators serve a single start, whether or not it starts.
        m_sendEtag.clear();
        m_sendLastModified.clear();
        return false;
    }
    request(QUrl(url));
    // They are cleared after the first request is made, so the requests that follow a redirect
    // send no validators.
    m_sendEtag.clear();
    m_sendLastModified.clear();
    return true;
}

void RssDownload::request(const QUrl& url)
{
    QNetworkRequest request { url };
    request.setHeader(QNetworkRequest::UserAgentHeader, rssUserAgent());
    // Redirects are followed here, so that a permanent one is seen.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Neither read from nor saved to a cache, matching the manager, which has none.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Qt's transfer timeout counts time without data, not the length of the whole transfer; when
    // it fires, the reply ends with OperationCanceledError.
    request.setTransferTimeout(m_limits.idleMs);
    if (!m_sendEtag.isEmpty())
        request.setRawHeader("If-None-Match", m_sendEtag);
    if (!m_sendLastModified.isEmpty())
        request.setRawHeader("If-Modified-Since", m_sendLastModified);
    m_redirecting = false;
    m_reply = rssNetwork().get(request);
    QNetworkReply* reply = m_reply;
    // An error status ends the transfer before its page is read.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A redirect status without Location is not followed: replyFinished treats it as a failing
        // status.
        m_redirecting = (code == 301 || code == 302 || code == 303 || code == 307 || code == 308)
            && reply->hasRawHeader("Location");
        if (m_redirecting)
            return;
        // A redirect's headers are never kept, so these come from the final answer.
        m_contentType = reply->rawHeader("Content-Type");
        m_etag = reply->rawHeader("ETag");
        m_lastModified = reply->rawHeader("Last-Modified");
        m_cacheControl = reply->rawHeader("Cache-Control");
        if (code >= 400)
            fail(statusReason(code));
    });
    connect(reply, &QNetworkReply::readyRead, this, [this] { readBlocks(false); });
    connect(reply, &QNetworkReply::finished, this, &RssDownload::replyFinished);
}

// The next request of a redirect; false (m_error says why) when it is not
// followed.
bool RssDownload::followRedirect(QNetworkReply* reply)
{
    // The Location is resolved against the address just asked, so a relative one such as "/feed"
    // stays on the same host.
    const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl from = reply->url();
    const QUrl to = from.resolved(QUrl::fromEncoded(reply->rawHeader("Location").trimmed()));
    // With the default of 5, the sixth redirect makes the download fail.
    if (++m_redirects > m_limits.maxRedirects) {
        m_error = QStringLiteral("Слишком много перенаправлений");
        return false;
    }
    if (from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && to.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0) {
        m_error = QStringLiteral("Перенаправление с https на http не выполнено");
        return false;
    }
    if (!to.isValid() || !isRssChannel(to.toString())) {
        m_error = QStringLiteral("Адрес ленты не поддерживается");
        return false;
    }
    // Once a temporary redirect appears, movedTo stops changing: for a 301 to B and then a 302 to
    // C, it stays B.
    m_onlyPermanent = m_onlyPermanent && (code == 301 || code == 308);
    if (m_onlyPermanent)
        m_movedTo = to.toString();
    // The old reply is disconnected and freed later, so none of its signals reach the new
    // transfer's state.
    reply->disconnect(this);
    reply->deleteLater();
    m_reply = nullptr;
    request(to);
    return true;
}

void RssDownload::readBlocks(bool all)
{
    if (!m_reply || m_failed)
        return;
    if (m_redirecting) {
        m_reply->readAll(); // the redirect's own page
        return;
    }
    // With all set (at the end or at a stop), the remainder is taken too. For example, 2,500 bytes
    // are read as 1024 and 1024 while arriving and 452 at the end.
    while (m_reply->bytesAvailable() >= kBlock || (all && m_reply->bytesAvailable() > 0)) {
        const QByteArray block = m_reply->read(kBlock);
        if (block.isEmpty())
            break;
        // The bound is checked before writing, so a feed of exactly maxBytes is accepted, and the
        // block that would pass it fails the download.
        if (m_bytes + block.size() > m_limits.maxBytes) {
            fail(QStringLiteral("Лента больше %1").arg(sizeText(m_limits.maxBytes)));
            return;
        }
        if (m_file->write(block) != block.size()) {
            fail(m_file->errorString());
            return;
        }
        m_bytes += block.size();
        ++m_blocks;
        emit progress(m_blocks);
        if (!m_reply)
            return; // stopped from the progress step
    }
}

void RssDownload::stop()
{
    // A second stop, or a stop with nothing running, does nothing.
    if (!m_reply || m_stopping)
        return;
    m_stopping = true;
    // The part of a block already received is kept too.
    readBlocks(true);
    if (m_reply)
        m_reply->abort(); // finished() comes at once
}

void RssDownload::fail(const QString& reason)
{
    // Only the first reason is kept; later failures of the same transfer leave it.
    if (m_failed || !m_reply)
        return;
    m_failed = true;
    m_error = reason;
    // Not from inside the reply's own signal.
    QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

void RssDownload::replyFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    // A failure or stop already set decides the outcome, so the abort it caused is not reported
    // here as a network error.
    if (!m_failed && !m_stopping) {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int code = status.toInt();
        if (reply->error() == QNetworkReply::NoError && m_redirecting) {
            if (followRedirect(reply))
                return;
            // followRedirect left the reason in m_error.
            m_failed = true;
        } else if (reply->error() == QNetworkReply::NoError && code == 304 && m_conditional) {
            finish(Outcome::NotModified);
            return;
        } else if (reply->error() == QNetworkReply::NoError && status.isValid() && (code < 200 || code > 299)) {
            // Any other non-2xx HTTP status fails, such as a 304 to an unconditional request or a
            // 3xx without Location; an answer with no status at all is read as a body.
            m_failed = true;
            m_error = statusReason(code);
        } else if (reply->error() == QNetworkReply::NoError) {
            readBlocks(true);
        } else {
            m_failed = true;
            m_error = networkReason(*reply, m_limits.idleMs);
        }
    }
    if (m_failed) {
        finish(Outcome::Failed);
        return;
    }
    if (m_stopping) {
        finish(Outcome::Stopped);
        return;
    }
    ++m_blocks; // the last read, that found the end
    emit progress(m_blocks);
    finish(Outcome::Done);
}

void RssDownload::finish(Outcome outcome)
{
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    // A stop before any byte came keeps the previous feed.
    if (outcome == Outcome::Stopped && m_bytes == 0)
        outcome = Outcome::Failed;
    // Only Done, and Stopped with bytes received, replace the cache file; a failed commit turns
    // the outcome into Failed with the file's error.
    if (outcome == Outcome::Failed || outcome == Outcome::NotModified) {
        m_file->cancel();
    } else if (!m_file->commit()) {
        m_error = m_file->errorString();
        outcome = Outcome::Failed;
    } else {
        // The Content-Type is stored only with a committed file.
        rssStoreContentType(m_target, m_contentType);
    }
    m_file.reset();
    emit finished(outcome);
}
