#pragma once
// The feed reader on an XML parser: RSS 0.9x/2.0, RSS 1.0 (RDF) and Atom 1.0
// feeds, in any character set a decoder knows, read into the channel and the
// items the RSS window shows (title, link, category, date, description).
// Namespaced elements are read where they carry the date (dc:date) or the
// full text (content:encoded). Nothing outside the bytes is loaded.
// Window-free: the window reads the line buffer that feedLines() builds.
//
// rssLoadFeed() keeps the line reader (rssreader.h) for every feed it reads
// whole: a file with an XML declaration that it lists items of, in the code
// page it converts. Any other feed is read here.

#include "rss/rssreader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

enum class FeedFormat { Unknown, Rss, Rdf, Atom };

struct FeedChannel
{
    QString title;
    QString link;
    QString description;
};

struct ParsedFeed
{
    FeedFormat format = FeedFormat::Unknown;
    FeedChannel channel;
    QList<RssItem> items; // descriptions are HTML
    QString rootName; // the first element's name as written; empty when none was read
    bool xmlError = false; // the parser stopped short; what came before it is kept
};

// Reads a feed from its bytes; contentType is the HTTP Content-Type it came with.
ParsedFeed readFeed(QByteArrayView bytes, QByteArrayView contentType = {});

// The two lines the window shows for a file in no known format: "Формат
// ленты не распознан" and what its first element was; empty for a feed.
QString feedFormatNotice(const ParsedFeed& feed, QByteArrayView bytes);

// The feed as a line buffer the line reader's walks read as it reads an RSS
// 2.0 file: the channel's title, link and description, then each item with
// its title, link, category, date and description, in Windows-1251.
RssLines feedLines(const ParsedFeed& feed);

// Whether the line reader reads the feed as it is: its declaration names the
// code page the feed is in (or the feed is plain ASCII) and it lists items.
bool lineReaderReads(QByteArrayView bytes, QByteArrayView contentType, const RssLines& lines);

// The line buffer of a feed's bytes: the line reader's when it reads the feed
// (lineReaderReads), the XML reader's otherwise. notice, when given, receives
// feedFormatNotice() for a file in no known format.
RssLines rssLoadFeed(QByteArrayView bytes, QByteArrayView contentType = {}, QString* notice = nullptr);
// The same for a cache file with the Content-Type stored beside it
// (rssContentTypePath); false when the file cannot be read.
bool rssLoadFeedFile(const QString& path, RssLines& lines, QString* notice = nullptr);

// The file that keeps the Content-Type a cache file was served with:
// "content-type/" + the cache file's name, in the cache file's folder (cache
// files are named after http and https addresses, so no cache file is named so).
QString rssContentTypePath(const QString& cachePath);
// Keeps the Content-Type of a cache file just written when it names a
// charset, and forgets an older one otherwise; false when it could not be
// written (the feed is then read by its declaration).
bool rssStoreContentType(const QString& cachePath, QByteArrayView contentType);
// The Content-Type kept for a file follows the file renamed from one name to the other.
void rssMoveContentType(const QString& fromPath, const QString& toPath);
