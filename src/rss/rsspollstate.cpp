/*
 * Decides when a channel may be polled again and keeps each channel's poll state as TAB-separated
 * text. rssPollGap and rssPollDue turn a state and the update interval into a wait. rssMaxAge and
 * rssTtlMinutes read the shortest interval a server or feed asks for. RssPollStore parses and
 * writes the lines; read and rename both store through set, which bounds every field to what read
 * accepts. load treats a missing file as an empty store.
 */
#include "rss/rsspollstate.h"

#include "core/textfile.h"
#include "rss/rsstree.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// Validators over 1,000 bytes are dropped; failure counts are capped at 1,000.
constexpr qsizetype kMaxValidator = 1000;
constexpr int kMaxFailures = 1000;

// Only bytes 0x20 to 0x7E pass, so a TAB, CR or LF can never split a field or a line.
bool storable(QByteArrayView value)
{
    if (value.size() > kMaxValidator)
        return false;
    for (char c : value) {
        const uchar u = uchar(c);
        if (u < 0x20 || u >= 0x7F) // printable ASCII only: the file's code page leaves it alone
            return false;
    }
    return true;
}

// A whole, non-negative number of at most 9 digits; -1 otherwise.
int number(QStringView text)
{
    if (text.isEmpty() || text.size() > 9)
        return -1;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    return text.toInt();
}

} // namespace

qint64 rssPollGap(const RssPollState& state, int intervalSeconds)
{
    // Example: minSeconds 0, interval 600 s and 3 failures give a back-off of 600 × 8 = 4,800 s.
    // From 20 failures on the doubling stops at 2^20, and the product is then capped at 86,400 s.
    // An interval of 0 or less counts as 1 second.
    qint64 gap = qBound(0, state.minSeconds, kRssPollMaxGapSeconds);
    if (state.failures > 0) {
        const int doublings = qMin(state.failures, 20);
        const qint64 backOff = qMin<qint64>(qMax(1, intervalSeconds) * (qint64(1) << doublings), kRssPollMaxGapSeconds);
        gap = qMax(gap, backOff);
    }
    return gap;
}

bool rssPollDue(const RssPollState& state, const QDateTime& now, int intervalSeconds)
{
    // A channel never polled, or whose last-poll field was empty, is due at once.
    if (!state.lastPoll.isValid())
        return true;
    const qint64 since = state.lastPoll.secsTo(now);
    // A clock set back: the wait starts again from now.
    return since < 0 ? false : since >= rssPollGap(state, intervalSeconds);
}

int rssMaxAge(QByteArrayView cacheControl)
{
    // The name must follow the start, a comma or whitespace, so a directive whose name merely ends
    // in "max-age" is not taken. Example: "public, MAX-AGE=3600" gives 3600.
    static const QRegularExpression re(
        QStringLiteral("(?:^|[,\\s])max-age\\s*=\\s*\"?(\\d{1,9})"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(cacheControl));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

int rssTtlMinutes(QByteArrayView feed)
{
    // The channel's ttl comes before its items; only the head is searched.
    const QByteArray head = QByteArray::fromRawData(feed.data(), qMin<qsizetype>(feed.size(), 64 * 1024));
    // A <ttl> found after the first "<item" belongs to an item and is ignored. Example:
    // "<ttl>60</ttl>" skips the 5 bytes of "<ttl>" and reads "60" as 60 minutes; a non-numeric
    // value gives -1.
    const qsizetype at = head.indexOf("<ttl>");
    if (at < 0)
        return -1;
    const qsizetype item = head.indexOf("<item");
    if (item >= 0 && item < at)
        return -1;
    const qsizetype end = head.indexOf("</ttl>", at);
    if (end < 0)
        return -1;
    return number(QString::fromLatin1(head.mid(at + 5, end - at - 5)).trimmed());
}

RssPollStore::ReadResult RssPollStore::read(QByteArrayView bytes)
{
    ReadResult r;
    // Reading replaces the store rather than merging into it. When an address occurs twice, the
    // later line wins.
    m_states.clear();
    const QStringList lines = text1251::splitLines(bytes);
    for (const QString& line : lines) {
        // An empty line or a lone 0x1A end-of-file mark is neither a channel nor counted as
        // skipped.
        if (line.isEmpty() || line == QLatin1String("\x1A"))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        const int minSeconds = f.size() == 6 ? number(f.at(3)) : -1;
        const int failures = f.size() == 6 ? number(f.at(4)) : -1;
        QDateTime last;
        if (f.size() == 6 && !f.at(5).isEmpty()) {
            last = QDateTime::fromString(f.at(5), Qt::ISODate);
            if (last.isValid() && last.timeSpec() != Qt::UTC)
                last = QDateTime(); // only UTC is written
        }
        // A last-poll that parses but is not UTC fails here: it was reset to invalid while its
        // field is non-empty.
        const bool timeOk = f.size() == 6 && (f.at(5).isEmpty() || last.isValid());
        if (f.size() != 6 || !isRssChannel(f.at(0)) || minSeconds < 0 || failures < 0 || !timeOk) {
            ++r.skipped;
            continue;
        }
        RssPollState s;
        s.etag = f.at(1).toLatin1();
        s.lastModified = f.at(2).toLatin1();
        s.minSeconds = qMin(minSeconds, kRssPollMaxGapSeconds);
        s.failures = qMin(failures, kMaxFailures);
        s.lastPoll = last;
        set(f.at(0), s);
    }
    return r;
}

QByteArray RssPollStore::write() const
{
    // QMap iterates in key order, so the lines come out sorted by address.
    QStringList lines;
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it) {
        const RssPollState& s = it.value();
        lines << it.key() + QLatin1Char('\t') + QString::fromLatin1(s.etag) + QLatin1Char('\t')
                + QString::fromLatin1(s.lastModified) + QLatin1Char('\t') + QString::number(s.minSeconds)
                + QLatin1Char('\t') + QString::number(s.failures) + QLatin1Char('\t')
                + (s.lastPoll.isValid() ? s.lastPoll.toUTC().toString(Qt::ISODate) : QString());
    }
    return text1251::joinLines(lines);
}

bool RssPollStore::load(const QString& path, QString* error)
{
    if (!QFileInfo::exists(path)) {
        m_states.clear();
        return true;
    }
    QByteArray bytes;
    // A read failure leaves the states loaded before untouched. The skipped count from read is not
    // reported here.
    if (!readFileBytes(path, &bytes, error))
        return false;
    read(bytes);
    return true;
}

bool RssPollStore::save(const QString& path, QString* error) const
{
    return saveTextFile(path, write(), error);
}

void RssPollStore::set(const QString& url, RssPollState state)
{
    // The address is a key of a line: it must read back as written.
    if (!isRssChannel(url) || url.contains(QLatin1Char('\t')) || url.contains(QLatin1Char('\r'))
        || url.contains(QLatin1Char('\n')) || !text1251::unencodable(url, 1).isEmpty())
        return;
    if (!storable(state.etag))
        state.etag.clear();
    if (!storable(state.lastModified))
        state.lastModified.clear();
    state.minSeconds = qBound(0, state.minSeconds, kRssPollMaxGapSeconds);
    state.failures = qBound(0, state.failures, kMaxFailures);
    if (state.lastPoll.isValid()) {
        // Kept to the second, in UTC, as the file holds it.
        QDateTime t = state.lastPoll.toUTC();
        // Truncating to whole seconds makes a stored state compare equal, by the defaulted
        // operator==, to the state a save and load return.
        t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
        state.lastPoll = t;
    }
    m_states.insert(url, state);
}

void RssPollStore::rename(const QString& from, const QString& to)
{
    if (!m_states.contains(from))
        return;
    // The old entry is removed even when set refuses the new address. An existing state at the new
    // address is overwritten.
    const RssPollState s = m_states.take(from);
    set(to, s);
}

void RssPollStore::keepOnly(const QList<QString>& urls)
{
    const QSet<QString> keep(urls.cbegin(), urls.cend());
    // erase returns the iterator after the removed entry, so the loop never advances past an
    // erased element.
    for (auto it = m_states.begin(); it != m_states.end();)
        it = keep.contains(it.key()) ? std::next(it) : m_states.erase(it);
}
