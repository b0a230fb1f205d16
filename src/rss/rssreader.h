#pragma once
// The feed reader of the RSS window: a downloaded feed file is cut into lines
// that each hold one tag or one run of text (`LB_BufRSS`), in the program's
// code page (Windows-1251), and the feed is then read by comparing whole
// lines with fixed tag texts. Window-free: the window shows what it gives.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// `LB_BufRSS`: the line buffer, one tag or one text run a line (Windows-1251).
using RssLines = QList<QByteArray>;

// What `Rss_Header` finds in the XML declaration.
struct RssHeaderInfo
{
    QByteArray version;
    QByteArray encoding;
};

// `Rss_Header`: the version and encoding of the XML declaration on the first line.
RssHeaderInfo Rss_Header(QByteArrayView line);

// The KOI8-R byte -> Windows-1251 byte table (Cyrillic letters from the codecs,
// plus the few further bytes the reader has always converted).
const QByteArray& koi8rTable();

// One line of the file, converted to Windows-1251 according to the encoding
// text of the declaration ("UTF-8"/"utf-8", "koi8-r"; anything else as is).
QByteArray rssConvertLine(QByteArrayView line, QByteArrayView encoding);

// Cuts one (converted) line into tokens and appends them to lines: leading
// spaces go, a line of 2 characters or fewer is dropped.
void rssTokenizeLine(QByteArrayView line, RssLines& lines);

// `Rss_LoadLines` on bytes already read: appends the tokens of the feed to
// lines; nothing when the first line carries no XML declaration with a version.
void rssLoadBytes(QByteArrayView bytes, RssLines& lines);
// `Rss_LoadLines`: the same from a file; a file that cannot be read adds nothing.
bool Rss_LoadLines(const QString& path, RssLines& lines);

// `Rss_Replace`: every occurrence of search replaced, left to right, not rescanned.
QByteArray Rss_Replace(const QByteArray& text, QByteArrayView search, QByteArrayView replacement);

// `DelStr`: the replacement pairs (search, replacement) that clean titles and
// descriptions.
class DelStr
{
public:
    DelStr(); // the built-in pairs
    // The lines of "saves/delstr.ini" replace the pairs; an odd last line is ignored.
    explicit DelStr(const QList<QByteArray>& lines);
    // Reads "saves/delstr.ini" below the data folder when it exists; the
    // built-in pairs otherwise.
    static DelStr fromDataDir(const QString& dataDir);
    static QList<QByteArray> builtInLines();

    // `Rss_Clean`: applies the pairs in order. A pair with an empty search
    // text is skipped.
    QByteArray clean(const QByteArray& text) const;
    const QList<QByteArray>& lines() const { return m_lines; }

private:
    QList<QByteArray> m_lines;
};

// What `Read_Rss_Last` sets in the window: the channel's title and hint
// texts and the shown item. A field is only changed when its tag is met,
// as the window's labels keep what they showed.
struct RssView
{
    QString channelTitle; // caption of `Title_Channel` (uncleaned)
    QString channelLink; // `Channel_Link`
    QString channelDescription;
    QString itemTitle; // caption of `Title_Item` (cleaned)
    QString itemLink; // `Item_Link`
    QString category;
    QString pubDate;
    QString description; // `description`, cleaned: the body of the description page
};

// `Read_Rss_Last`: reads, from line index start, the channel header (start 0
// only) and one item into view.
void Read_Rss_Last(const RssLines& lines, qsizetype start, const DelStr& pairs, RssView& view);
// `Read_Rss_LB`: the entries of `LB_Items`, "N - title" for each item with a title.
QStringList Read_Rss_LB(const RssLines& lines, const DelStr& pairs);
// `Read_Rss_LBN`: the item of the entry (the first when entry is empty) read
// into view; false when it names no item.
bool Read_Rss_LBN(const RssLines& lines, const QString& entry, const DelStr& pairs, RssView& view);

// One item as the window shows it.
struct RssItem
{
    QString title;
    QString link;
    QString category;
    QString pubDate;
    QString description;
};
// Every item of the feed, in order: each "<item>" line read as the window
// reads the item it shows (one walk over the buffer in all).
QList<RssItem> rssItems(const RssLines& lines, const DelStr& pairs);

// The two pages the window shows (bytes in Windows-1251, no character set named).
QByteArray rssEmptyPage(const QString& programDir);
QByteArray rssDescriptionPage(const QString& programDir, const QString& description);
// Where a description longer than `limit` characters is cut to show its
// first part: at the start of the last tag that begins within the limit, so
// no tag is split; without a tag in the limit's second half, at the last
// blank there; failing that at the limit itself, keeping a surrogate pair
// and a character reference (&amp; ...) whole. The whole length when the
// description fits.
qsizetype rssDescriptionCut(const QString& description, qsizetype limit);
