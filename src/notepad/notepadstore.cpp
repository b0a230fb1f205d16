/*
 * Keeps the notepad as a list of pages whose text is either a stretch of the loaded file's bytes,
 * their own saved bytes, or a kept text-area string. setBytes builds the page index by searching
 * the bytes for title lines. savePage and savePageText replace or append a page through putPage.
 * encodeTexts and adoptEncoded let a worker thread encode the kept strings and hand the bytes
 * back. write checks that the file is still as loaded and counts the lines for progress. It then
 * streams the pages through PageWriter into saveFileWith, in Windows-1251 with CR LF line ends.
 */
#include "notepad/notepadstore.h"

#include "core/progress.h"
#include "core/textfile.h"

#include <QBuffer>
#include <QIODevice>
#include <algorithm>
#include <cstring>

const QString NotepadStore::TitlePrefix = QStringLiteral("$title=");

namespace {

// The byte form of the title prefix, used to search the raw file without decoding it.
constexpr char kTitle[] = "$title=";
constexpr qsizetype kTitleSize = sizeof(kTitle) - 1;

// The lines of a text as a text area holds it: every LF, U+2029 and U+2028
// ends one, and a text that is not empty has one more after the last.
qsizetype rawLineCount(QStringView text)
{
    // Examples: "a\nb" counts 2; "a\n" counts 2 (the empty line after the LF); the empty text
    // counts 0.
    qsizetype n = text.isEmpty() ? 0 : 1;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        n += u == u'\n' || u == QChar::ParagraphSeparator || u == QChar::LineSeparator;
    }
    return n;
}

// One line of a stretch of bytes: [begin, contentEnd) is its text, `next`
// where the following line starts.
struct RawLine
{
    qsizetype begin;
    qsizetype contentEnd;
    qsizetype next;
};

RawLine rawLine(const char* d, qsizetype n, qsizetype pos)
{
    // A line with no LF runs to the end of the bytes. A CR just before the LF is kept out of the
    // line's text but skipped along with it.
    const auto* lf = static_cast<const char*>(std::memchr(d + pos, '\n', n - pos));
    if (!lf)
        return { pos, n, n };
    const qsizetype at = lf - d;
    const bool cr = at > pos && d[at - 1] == '\r';
    return { pos, cr ? at - 1 : at, at + 1 };
}

bool isTitle(const char* d, const RawLine& l)
{
    // The line must be strictly longer than the prefix, as in isTitleLine: a line of just
    // "$title=" is text.
    return l.contentEnd - l.begin > kTitleSize && std::memcmp(d + l.begin, kTitle, kTitleSize) == 0;
}

// The text lines as stored: a line holding a line feed is the lines it would
// read back as, and each line that reads as a title line gets its blank.
QStringList storedLines(const QStringList& text)
{
    QStringList out;
    out.reserve(text.size());
    for (const QString& line : text) {
        // Lines without an LF are only escaped. A line holding LFs is split into the lines it
        // would read back as.
        if (!line.contains(QLatin1Char('\n'))) {
            out.append(NotepadStore::escapeLine(line));
            continue;
        }
        const QStringList parts = line.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QString part = parts.at(i);
            // Example: "a\r\nb" gives "a" and "b"; a CR at the very end of the last part stays.
            if (i + 1 < parts.size() && part.endsWith(QLatin1Char('\r')))
                part.chop(1);
            out.append(NotepadStore::escapeLine(part));
        }
    }
    return out;
}

} // namespace

QString NotepadStore::NameTitle(const QString& line)
{
    return isTitleLine(line) ? line.mid(TitlePrefix.size()) : QString();
}

QString NotepadStore::escapeLine(const QString& line)
{
    // Example: "$title=x" is stored as " $title=x", which no longer reads as a title line and
    // keeps its blank when read back.
    return isTitleLine(line) ? QLatin1Char(' ') + line : line;
}

// The store starts with one empty first page, so m_pages is never empty.
NotepadStore::NotepadStore()
    : m_pages(1)
{
}

void NotepadStore::setBytes(const QByteArray& bytes)
{
    // The file record is reset and the pages built here are not marked fromFile; load() marks them
    // afterwards and sets m_file.
    m_file = FileBytes();
    // The title lines are found by their "$", which text lines hardly hold:
    // the bytes are searched for it, not walked line by line. Nothing but
    // the page names is decoded, and a page's lines are counted only when a
    // write or an export needs them.
    QList<Page> pages;
    Page page;
    // Until a title line is found, the bytes from offset 0 belong to the first page.
    page.buffer = bytes;
    const char* d = bytes.constData();
    const qsizetype n = bytes.size();
    auto close = [&](qsizetype end) {
        page.end = end;
        pages.append(page);
    };
    for (qsizetype pos = 0; pos < n;) {
        const auto* dollar = static_cast<const char*>(std::memchr(d + pos, '$', n - pos));
        if (!dollar)
            break;
        const qsizetype at = dollar - d;
        pos = at + 1;
        // Cheap byte checks come first. The "$" must start a line (at offset 0 or right after an
        // LF), leave room for more than the prefix, and begin the prefix. Otherwise the search
        // goes on from the next byte.
        if ((at > 0 && d[at - 1] != '\n') || n - at <= kTitleSize || std::memcmp(dollar, kTitle, kTitleSize) != 0)
            continue;
        const RawLine l = rawLine(d, n, at);
        // The whole line must still be longer than the prefix. "$title=\r\n" passes the byte
        // checks, because the CR follows, but has no name and stays text.
        if (!isTitle(d, l))
            continue;
        // The previous page ends where this title line starts. The new page begins after the
        // title's line end and shares the same buffer.
        close(at);
        page = Page();
        // Only the name is decoded; a CR before the LF already lies outside contentEnd.
        page.name = text1251::decode(QByteArrayView(d + at + kTitleSize, l.contentEnd - at - kTitleSize));
        page.buffer = bytes;
        page.begin = l.next;
        pos = l.next;
    }
    // The last page runs to the end of the bytes. With no title line at all, the whole buffer is
    // the first page.
    close(n);
    m_pages = std::move(pages);
}

void NotepadStore::setLines(const QStringList& lines)
{
    setBytes(text1251::joinLines(lines));
}

QStringList NotepadStore::lines() const
{
    QStringList out;
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        if (i > 0)
            out.append(TitlePrefix + m_pages.at(i).name);
        out += pageLines(i);
    }
    return out;
}

bool NotepadStore::isEmpty() const
{
    const Page& first = m_pages.front();
    // The store is empty only when there is a single page and its kept string or its byte stretch
    // is empty.
    return m_pages.size() == 1 && (first.rawOnly ? first.raw.isEmpty() : first.begin == first.end);
}

qsizetype NotepadStore::lineCount() const
{
    // One title line for each named page, plus the lines of every page.
    qsizetype n = m_pages.size() - 1;
    // Pages still pointing into a file that changed on disk add nothing, matching pageLines, which
    // reads them as empty.
    const bool fileReadable = m_file.unchanged();
    for (const Page& p : m_pages) {
        if (p.rawOnly)
            n += rawLineCount(p.raw);
        else if (!p.fromFile || fileReadable)
            n += countLineEnds(p.text()).lines;
    }
    return n;
}

QStringList NotepadStore::pageLines(qsizetype page) const
{
    const Page& p = m_pages.at(page);
    // A kept string is encoded first, so its lines read exactly as a write would store them,
    // escaped title lines included.
    if (p.rawOnly)
        return text1251::splitLines(encodeText(p.raw));
    return readable(p) ? text1251::splitLines(p.text()) : QStringList();
}

qsizetype NotepadStore::pageIndex(const QString& name) const
{
    if (name.isEmpty())
        return -1; // the first page has no title line
    // The search starts at 1 because the first page has no name. With duplicate names, the first
    // match wins.
    for (qsizetype i = 1; i < m_pages.size(); ++i) {
        if (m_pages.at(i).name == name)
            return i;
    }
    return -1;
}

QStringList NotepadStore::pageText(const QString& name, bool* found) const
{
    const qsizetype i = name.isEmpty() ? 0 : pageIndex(name);
    if (found)
        *found = i >= 0;
    return i >= 0 ? pageLines(i) : QStringList();
}

QStringList NotepadStore::pageNames() const
{
    QStringList names;
    names.reserve(m_pages.size() - 1);
    for (qsizetype i = 1; i < m_pages.size(); ++i)
        names.append(m_pages.at(i).name);
    return names;
}

bool NotepadStore::hasPage(const QString& name) const
{
    return pageIndex(name) >= 0;
}

NotepadStore::Page NotepadStore::pageOf(const QByteArray& bytes)
{
    Page p;
    p.buffer = bytes;
    p.end = bytes.size();
    return p;
}

void NotepadStore::savePage(const QString& name, const QStringList& text)
{
    const QStringList stored = storedLines(text);
    // A page that does not exist yet is not created for an empty text. The first page and existing
    // pages are always replaced.
    if (stored.isEmpty() && !name.isEmpty() && pageIndex(name) < 0)
        return;
    putPage(name, text1251::joinLines(stored));
}

void NotepadStore::savePageText(const QString& name, const QString& text)
{
    if (text.isEmpty() && !name.isEmpty() && pageIndex(name) < 0)
        return;
    Page page;
    page.raw = text;
    page.rawOnly = true;
    putPage(name, std::move(page));
}

QByteArray NotepadStore::encodeText(QStringView text)
{
    QByteArray bytes;
    // Reserves a little over one byte per character, plus room for the added line ends.
    bytes.reserve(text.size() + text.size() / 16 + 16);
    const char16_t* const d = text.utf16();
    const qsizetype n = text.size();
    qsizetype start = 0;
    auto line = [&](qsizetype end) {
        const QStringView l(d + start, end - start);
        // The same test as isTitleLine, done on a view, so these bytes match what storedLines
        // gives savePage.
        if (l.size() > TitlePrefix.size() && l.startsWith(TitlePrefix))
            bytes += ' ';
        text1251::appendEncoded(bytes, l);
        bytes += "\r\n";
    };
    for (qsizetype i = 0; n > 0 && i < n; ++i) {
        const char16_t c = d[i];
        if (c == u'\n') {
            // A CR right before an LF is dropped, so "a\r\nb" encodes as the lines "a" and "b". A
            // CR anywhere else is kept.
            line(i > start && d[i - 1] == u'\r' ? i - 1 : i);
            start = i + 1;
        } else if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            line(i);
            start = i + 1;
        }
    }
    // The last line is closed even when it is empty. Example: "a\n" gives "a\r\n\r\n", two lines,
    // as rawLineCount counts them.
    if (n > 0)
        line(n);
    return bytes;
}

void NotepadStore::encodeTexts()
{
    for (Page& p : m_pages) {
        if (!p.rawOnly)
            continue;
        const QString name = p.name;
        const QString raw = p.raw;
        const quint64 stamp = p.stamp;
        // pageOf builds a new Page with a new stamp. The name, the string and the old stamp are
        // put back, since the text is unchanged.
        p = pageOf(encodeText(raw));
        p.name = name;
        p.raw = raw;
        p.textEncoded = true;
        p.stamp = stamp; // the same text
    }
}

void NotepadStore::adoptEncoded(const NotepadStore& encoded)
{
    for (Page& p : m_pages) {
        if (!p.rawOnly)
            continue;
        for (const Page& e : encoded.m_pages) {
            // The same string, not merely an equal one: the text the copy
            // encoded is still the page's text.
            if (e.textEncoded && e.raw.constData() == p.raw.constData() && e.raw.size() == p.raw.size()) {
                const QString name = p.name;
                // The original takes the encoded page whole and drops its string, becoming a byte
                // page again. It keeps its own name in case it was renamed during the write.
                p = e;
                p.name = name;
                p.raw = QString();
                p.textEncoded = false;
                break;
            }
        }
    }
}

void NotepadStore::putPage(const QString& name, QByteArray bytes)
{
    putPage(name, pageOf(bytes));
}

void NotepadStore::putPage(const QString& name, Page page)
{
    // An empty name always means page 0. Otherwise the first page with that name is used, or -1
    // means a new page appended at the end.
    const qsizetype i = name.isEmpty() ? 0 : pageIndex(name);
    if (i >= 0) {
        // The existing name is kept, so the page keeps its place and its title.
        page.name = m_pages.at(i).name;
        m_pages[i] = std::move(page);
    } else {
        page.name = name;
        m_pages.append(std::move(page));
    }
}

QString NotepadStore::newPageName(const QString& requested) const
{
    QString name = requested.isEmpty() ? QStringLiteral("New") : requested;
    // Example: with "New" and "New1" taken, an empty request gives "New11".
    while (hasPage(name))
        name += QLatin1Char('1');
    return name;
}

NotepadStore::RenameResult NotepadStore::rename(const QString& oldName, const QString& newName)
{
    // Checks run in this order: empty name, title-like name, taken name, missing old page.
    // Renaming a page to its own name therefore returns NameTaken.
    if (newName.isEmpty())
        return RenameResult::EmptyName;
    if (isTitleLine(newName))
        return RenameResult::TitleLikeName;
    if (hasPage(newName))
        return RenameResult::NameTaken;
    const qsizetype i = pageIndex(oldName);
    if (i < 0)
        return RenameResult::NoSuchPage;
    m_pages[i].name = newName;
    return RenameResult::Renamed;
}

bool NotepadStore::removePage(const QString& name)
{
    const qsizetype i = pageIndex(name);
    if (i < 0)
        return false;
    m_pages.remove(i);
    return true;
}

bool NotepadStore::load(const QString& path, QString* error)
{
    FileBytes file;
    const bool read = file.load(path, error);
    // The bytes are indexed even when reading failed, which gives an empty store. m_file is set
    // last because setBytes reset it.
    setBytes(file.bytes());
    for (Page& p : m_pages)
        p.fromFile = true;
    m_file = file;
    return read;
}

bool NotepadStore::allReadable() const
{
    const bool fromFile = std::any_of(m_pages.cbegin(), m_pages.cend(), [](const Page& p) { return p.fromFile; });
    // Only pages still pointing into the file depend on it. Once every page has been saved, a
    // changed file no longer blocks writes.
    return !fromFile || m_file.unchanged();
}

bool NotepadStore::changedOnDisk() const
{
    return !m_file.unchanged();
}

namespace {

// Writes the pages' bytes in order: a title line encoded anew from its name,
// a text whose lines all end with CR LF as it is, any other text line by line
// with CR LF ends. Small pieces are gathered before they reach the device;
// a long text goes in large pieces, the progress moving between them.
class PageWriter
{
public:
    PageWriter(QIODevice& out, ProgressReporter& reporter)
        : m_out(out)
        , m_reporter(reporter)
    {
    }

    void title(const QString& name)
    {
        text1251::appendEncoded(m_pending, NotepadStore::TitlePrefix);
        text1251::appendEncoded(m_pending, name);
        m_pending += "\r\n";
        m_reporter.step();
    }

    void text(QByteArrayView bytes)
    {
        const char* d = bytes.data();
        const qsizetype n = bytes.size();
        const LineEnds ends = countLineEnds(bytes);
        // A text that is already all CR LF goes out unchanged: in one put when small, otherwise in
        // 1 MiB slices that step the progress by their line feeds. Any other text is rewritten
        // line by line.
        if (ends.allCrLf && n <= kPiece) {
            put(bytes);
            steps(ends.lines);
        } else if (ends.allCrLf) {
            for (qsizetype pos = 0; pos < n;) {
                const qsizetype stop = std::min(n, pos + kPiece);
                put(QByteArrayView(d + pos, stop - pos));
                steps(countLineEnds(QByteArrayView(d + pos, stop - pos)).lineFeeds);
                pos = stop;
            }
        } else {
            // Every line gets CR LF, the last one too. Example: "a\nb" is written as "a\r\nb\r\n".
            for (qsizetype pos = 0; pos < n;) {
                const RawLine l = rawLine(d, n, pos);
                put(QByteArrayView(d + l.begin, l.contentEnd - l.begin));
                put("\r\n");
                pos = l.next;
                m_reporter.step();
            }
        }
    }

    bool finish()
    {
        flush();
        return m_ok;
    }

private:
    static constexpr qsizetype kChunk = 1 << 16;
    static constexpr qsizetype kPiece = 1 << 20;

    void steps(qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i)
            m_reporter.step();
    }
    void put(QByteArrayView bytes)
    {
        // Pieces are gathered up to 64 KiB. A piece that would overflow the gather flushes it
        // first, then goes straight to the device when it is 64 KiB or more, or else starts the
        // new gather.
        if (m_pending.size() + bytes.size() <= kChunk) {
            m_pending.append(bytes);
            return;
        }
        flush();
        if (bytes.size() >= kChunk)
            write(bytes);
        else
            m_pending.append(bytes);
    }
    void flush()
    {
        write(m_pending);
        m_pending.clear();
    }
    void write(QByteArrayView bytes)
    {
        // After the first short write m_ok stays false and every later write is skipped; finish()
        // reports the failure.
        if (m_ok && !bytes.isEmpty())
            m_ok = m_out.write(bytes.data(), bytes.size()) == bytes.size();
    }

    QIODevice& m_out;
    ProgressReporter& m_reporter;
    QByteArray m_pending;
    bool m_ok = true;
};

} // namespace

bool NotepadStore::writePages(const QList<Page>& pages, QIODevice& out, ProgressReporter& reporter)
{
    PageWriter w(out, reporter);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const Page& p = pages.at(i);
        // Page 0 has no title line. Every other page gets one encoded from its current name, so a
        // rename never touches the text bytes.
        if (i > 0)
            w.title(p.name);
        // A kept string is encoded here when encodeTexts did not run on this copy.
        if (p.rawOnly)
            w.text(encodeText(p.raw));
        else
            w.text(p.text());
    }
    return w.finish();
}

bool NotepadStore::write(const QString& path, ProgressSink* progress, QString* error) const
{
    // The write works on its own copy (it may run off the window's thread).
    const NotepadStore copy = *this;
    if (!copy.allReadable()) {
        if (error)
            *error = QStringLiteral("Файл блокнота изменила другая программа");
        return false;
    }
    const QList<Page>& pages = copy.m_pages;
    // The line count sizes the progress. PageWriter steps once for each title line and each text
    // line.
    ProgressReporter reporter(progress, copy.lineCount());
    return saveFileWith(
        path, [&](QIODevice& out) { return writePages(pages, out, reporter); }, error);
}

QByteArray NotepadStore::bytes() const
{
    QByteArray out;
    // When a page can no longer be read, bytes() gives an empty array instead of a partial file.
    if (!allReadable())
        return out;
    // Writing through a QBuffer over `out` runs the same writer as write(), so the result is the
    // file's content byte for byte.
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    ProgressReporter reporter(nullptr, 0);
    writePages(m_pages, buffer, reporter);
    return out;
}
