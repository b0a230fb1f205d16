#pragma once
// The character set of a downloaded feed, found in this order: a byte order
// mark, the charset of the HTTP Content-Type, the encoding of the XML
// declaration, and otherwise UTF-8. Names are matched without regard to case,
// dashes, underscores or spaces ("KOI8-R", "koi8r", "UTF8", "Windows_1251").

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct FeedCharset
{
    enum class Source { Bom, Http, Declaration, Default };
    QByteArray name; // as a decoder knows it ("UTF-8", "KOI8-R", "windows-1251", ...)
    Source source = Source::Default;
    qsizetype bomSize = 0; // bytes of the byte order mark at the start
};

// The name reduced for comparison: lower case, without "-", "_", " " and ".".
QByteArray charsetKey(QByteArrayView name);
// The name a decoder knows for the given name, or empty when none does.
QByteArray knownCharset(QByteArrayView name);
// The charset parameter of a Content-Type header value ("text/xml; charset=koi8-r").
QByteArray contentTypeCharset(QByteArrayView contentType);
// The encoding pseudo-attribute of the XML declaration at the start of the
// bytes (after a byte order mark), as written; empty without one.
QByteArray declaredEncoding(QByteArrayView bytes);

// The character set the feed's bytes are read in. A name no decoder knows is
// passed over for the next source.
FeedCharset detectFeedCharset(QByteArrayView bytes, QByteArrayView contentType = {});
// The feed's text: the bytes after the byte order mark decoded in the charset
// (a byte that is no character becomes U+FFFD).
QString decodeFeed(QByteArrayView bytes, const FeedCharset& charset);
