/*
 * Decides which character set a downloaded feed's bytes are in, then decodes them with
 * QStringDecoder. detectFeedCharset() tries its sources in order: a byte order mark from kBoms,
 * the Content-Type charset, a UTF-16 look of "<?", then the XML declaration's encoding. It falls
 * back to UTF-8 and records which source won and how many mark bytes to drop. Names from headers
 * and declarations pass through knownCharset(), which maps spellings by their charsetKey() through
 * kAliases or accepts what a decoder accepts.
 */
#include "rss/feedcharset.h"

#include <QStringDecoder>

namespace {

struct Bom
{
    QByteArrayView bytes;
    const char* name;
};

// Longest first: the UTF-32 LE mark begins with the UTF-16 LE one.
const Bom kBoms[] = {
    { QByteArrayView("\xFF\xFE\x00\x00", 4), "UTF-32LE" },
    { QByteArrayView("\x00\x00\xFE\xFF", 4), "UTF-32BE" },
    { QByteArrayView("\xEF\xBB\xBF", 3), "UTF-8" },
    { QByteArrayView("\xFF\xFE", 2), "UTF-16LE" },
    { QByteArrayView("\xFE\xFF", 2), "UTF-16BE" },
};

// Names that are common in feeds, by their key, for decoders that know only
// one spelling.
struct Alias
{
    // Compared with charsetKey() of the given name, so each key is already lower case and has no
    // separators.
    const char* key;
    const char* name;
};
const Alias kAliases[] = {
    { "utf8", "UTF-8" },
    { "utf16", "UTF-16" },
    { "utf16le", "UTF-16LE" },
    { "utf16be", "UTF-16BE" },
    { "koi8r", "KOI8-R" },
    { "koi8u", "KOI8-U" },
    { "windows1251", "windows-1251" },
    { "cp1251", "windows-1251" },
    { "win1251", "windows-1251" },
    { "windows1252", "windows-1252" },
    { "cp1252", "windows-1252" },
    { "iso88591", "ISO-8859-1" },
    { "latin1", "ISO-8859-1" },
    { "iso88595", "ISO-8859-5" },
    { "ibm866", "IBM866" },
    { "cp866", "IBM866" },
    { "usascii", "US-ASCII" },
    { "ascii", "US-ASCII" },
};

bool decoderKnows(const QByteArray& name)
{
    // Builds a throwaway decoder only to ask whether the name is known; an empty name is rejected
    // first.
    return !name.isEmpty() && QStringDecoder(name.constData()).isValid();
}

// The UTF-16/32 forms a declaration without a byte order mark starts with.
QByteArray sniffWideDeclaration(QByteArrayView bytes)
{
    // "<?" with a zero after each byte is how a declaration starts in UTF-16LE, and with a zero
    // before each in UTF-16BE.
    if (bytes.startsWith(QByteArrayView("<\0?\0", 4)))
        return "UTF-16LE";
    if (bytes.startsWith(QByteArrayView("\0<\0?", 4)))
        return "UTF-16BE";
    return QByteArray();
}

} // namespace

QByteArray charsetKey(QByteArrayView name)
{
    QByteArray key;
    key.reserve(name.size());
    for (char c : name) {
        // "Windows_1251" loses its underscore and its capital W is lowered, giving "windows1251".
        // Only ASCII capitals are lowered.
        if (c == '-' || c == '_' || c == ' ' || c == '.')
            continue;
        key += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return key;
}

QByteArray knownCharset(QByteArrayView name)
{
    const QByteArray trimmed = name.toByteArray().trimmed();
    // A name over 64 bytes is treated as no name.
    if (trimmed.isEmpty() || trimmed.size() > 64)
        return QByteArray();
    const QByteArray key = charsetKey(trimmed);
    // Aliases win first, then the name as written, then its key. For example, "KOI8_R" has the key
    // "koi8r" and is returned as "KOI8-R".
    for (const Alias& a : kAliases)
        if (key == a.key)
            return a.name;
    if (decoderKnows(trimmed))
        return trimmed;
    if (decoderKnows(key))
        return key;
    return QByteArray();
}

QByteArray contentTypeCharset(QByteArrayView contentType)
{
    const QList<QByteArray> params = contentType.toByteArray().split(';');
    // Index 0 is the media type itself. Of the parameters after it, the first whose name is
    // "charset" in any case wins.
    for (qsizetype i = 1; i < params.size(); ++i) {
        const QByteArray p = params.at(i).trimmed();
        const qsizetype eq = p.indexOf('=');
        if (eq < 0 || p.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray value = p.mid(eq + 1).trimmed();
        // Matching quotes are stripped, so charset="koi8-r" gives koi8-r.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QByteArray();
}

QByteArray declaredEncoding(QByteArrayView bytes)
{
    // After a UTF-16 or UTF-32 mark, the bytes no longer start with "<?xml" in ASCII, so nothing
    // is returned.
    for (const Bom& b : kBoms)
        if (bytes.startsWith(b.bytes)) {
            bytes = bytes.sliced(b.bytes.size());
            break;
        }
    // Leading white space is tolerated, as many servers send it.
    qsizetype at = 0;
    // At most 1024 bytes of leading white space are skipped.
    while (at < bytes.size() && at < 1024
        && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n'))
        ++at;
    bytes = bytes.sliced(at);
    if (!bytes.startsWith("<?xml"))
        return QByteArray();
    // The closing "?>" is searched for only in the first 512 bytes. A longer declaration yields
    // nothing.
    const qsizetype end = QByteArrayView(bytes.first(qMin<qsizetype>(bytes.size(), 512))).indexOf("?>");
    if (end < 0)
        return QByteArray();
    const QByteArrayView decl = bytes.first(end);
    const qsizetype name = decl.indexOf("encoding");
    if (name < 0)
        return QByteArray();
    // 8 is the length of "encoding". White space is allowed on both sides of "=".
    qsizetype i = name + 8;
    while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t' || decl[i] == '\r' || decl[i] == '\n'))
        ++i;
    if (i >= decl.size() || decl[i] != '=')
        return QByteArray();
    ++i;
    while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t' || decl[i] == '\r' || decl[i] == '\n'))
        ++i;
    if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\''))
        return QByteArray();
    const char quote = decl[i++];
    // The value runs to the matching quote and is returned unchecked.
    const qsizetype close = decl.indexOf(quote, i);
    if (close < 0)
        return QByteArray();
    return decl.sliced(i, close - i).toByteArray();
}

FeedCharset detectFeedCharset(QByteArrayView bytes, QByteArrayView contentType)
{
    FeedCharset c;
    // A mark overrides both the header and the declaration.
    for (const Bom& b : kBoms)
        if (bytes.startsWith(b.bytes)) {
            c.name = b.name;
            c.source = FeedCharset::Source::Bom;
            c.bomSize = b.bytes.size();
            return c;
        }
    // A missing or unknown header charset gives empty and falls through.
    c.name = knownCharset(contentTypeCharset(contentType));
    if (!c.name.isEmpty()) {
        c.source = FeedCharset::Source::Http;
        return c;
    }
    c.name = sniffWideDeclaration(bytes);
    if (c.name.isEmpty()) {
        c.name = knownCharset(declaredEncoding(bytes));
        // A declaration read as ASCII cannot truly name a two- or four-byte form.
        const QByteArray key = charsetKey(c.name);
        if (key.startsWith("utf16") || key.startsWith("utf32") || key.startsWith("ucs"))
            c.name.clear();
    }
    if (!c.name.isEmpty()) {
        c.source = FeedCharset::Source::Declaration;
        return c;
    }
    // Reached when no source named a known charset.
    c.name = "UTF-8";
    c.source = FeedCharset::Source::Default;
    return c;
}

QString decodeFeed(QByteArrayView bytes, const FeedCharset& charset)
{
    // qMin keeps a bomSize larger than the bytes from slicing past the end.
    bytes = bytes.sliced(qMin(charset.bomSize, bytes.size()));
    QStringDecoder decoder(charset.name.constData(), QStringConverter::Flag::Stateless);
    // An unknown name falls back to UTF-8 instead of failing.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}
