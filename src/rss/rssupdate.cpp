#include "rss/rssupdate.h"

#include "rss/feedreader.h"

#include "core/textfile.h"
#include "rss/rsstree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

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

bool Rss_Compare(const QString& cachePath, const QString& newPath)
{
    QByteArray fresh;
    QByteArray cache;
    readFileBytes(newPath, &fresh);
    readFileBytes(cachePath, &cache);
    return rssFeedsDiffer(cache, fresh);
}

bool RssUpdateList::toggle(const QString& url)
{
    if (m_urls.contains(url)) {
        m_urls.removeAll(url);
        return false;
    }
    m_urls.append(url);
    return true;
}

void RssUpdateList::removeAt(qsizetype index)
{
    if (index >= 0 && index < m_urls.size())
        m_urls.removeAt(index);
}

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

RssPoller::RssPoller(QString dataDir, QObject* parent)
    : QObject(parent)
    , m_dataDir(std::move(dataDir))
{
    connect(&m_download, &RssDownload::finished, this, &RssPoller::done);
}

void RssPoller::tick()
{
    if (m_download.isRunning() || !urls)
        return;
    const QStringList list = urls();
    if (list.isEmpty())
        return;
    if (m_index >= list.size())
        m_index = 0;
    m_url = list.at(m_index);
    m_index = int((m_index + 1) % list.size());
    if (!isRssChannel(m_url) || (busy && busy(rssCachePath(m_dataDir, m_url))))
        return;
    const QString temp = QDir(m_dataDir).filePath(QStringLiteral("saves/rss/update.xml"));
    if (!m_download.start(m_url, temp))
        emit polled(m_url);
}

void RssPoller::done(RssDownload::Outcome outcome)
{
    const QString url = m_url;
    if (outcome == RssDownload::Outcome::Done) {
        const QString temp = m_download.target();
        const QString cache = rssCachePath(m_dataDir, url);
        if (!(busy && busy(cache)) && Rss_Compare(cache, temp)) {
            // One step: the cache file is the old feed or the new one, never none.
            std::error_code ec;
            std::filesystem::rename(QFile::encodeName(temp).toStdString(), QFile::encodeName(cache).toStdString(), ec);
            if (!ec) {
                rssMoveContentType(temp, cache);
                emit changed(url, cache);
            }
        }
    }
    emit polled(url);
}
