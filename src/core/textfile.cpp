#include "core/textfile.h"

#include "core/atomicfile.h"
#include "core/filestamp.h"
#include "core/savemessage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Windows-1251 has no character at 0x98; it is kept as this private-use
// character so that a file read and written back keeps the byte.
constexpr char16_t kUndefined98 = 0xF798;

QString decodeWithCodec(QByteArrayView bytes);

// The code page as two lookup tables, built once from the codec itself:
// byte to character and character to byte. Decoding and encoding a large
// file through them is several times faster than the general converter. A
// character with no byte sends the whole text through the converter, so the
// bytes are the same either way.
class CodePageTable
{
public:
    CodePageTable()
    {
        m_byte.fill(kNone);
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString chars = decodeWithCodec(all);
        m_complete = chars.size() == 256;
        if (!m_complete)
            return; // no table: everything goes through the converter
        for (int b = 0; b < 256; ++b) {
            m_char[b] = chars.at(b).unicode();
            m_byte[chars.at(b).unicode()] = quint16(b);
        }
    }

    bool complete() const { return m_complete; }
    char16_t charOf(unsigned char b) const { return m_char[b]; }

    // Writes the characters of the bytes at dst (one per byte).
    void decodeInto(char16_t* dst, const char* src, qsizetype n) const
    {
        const auto* s = reinterpret_cast<const unsigned char*>(src);
        for (qsizetype i = 0; i < n; ++i)
            dst[i] = m_char[s[i]];
    }

    // Writes the bytes at dst (at most one a character) and returns the end.
    // A character with no byte of its own is written as "?", as the other
    // programs that read these files write it; a character outside the
    // basic plane (two halves) becomes one "?".
    char* encodeInto(char* dst, QStringView text) const
    {
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = text[i].unicode();
            const quint16 b = m_byte[c];
            if (b != kNone) {
                *dst++ = char(b);
                continue;
            }
            *dst++ = '?';
            if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate())
                ++i;
        }
        return dst;
    }

    bool hasByte(char16_t c) const { return m_byte[c] != kNone; }

private:
    static constexpr quint16 kNone = 0xFFFF;
    bool m_complete = false;
    std::array<char16_t, 256> m_char {};
    std::array<quint16, 0x10000> m_byte;
};

const CodePageTable& codePage()
{
    static const CodePageTable table;
    return table;
}

QByteArray encodeWithCodec(QStringView text);

} // namespace

namespace text1251 {

QString decode(QByteArrayView bytes)
{
    const CodePageTable& table = codePage();
    if (!table.complete())
        return decodeWithCodec(bytes);
    QString out(bytes.size(), Qt::Uninitialized);
    table.decodeInto(reinterpret_cast<char16_t*>(out.data()), bytes.data(), bytes.size());
    return out;
}

QByteArray encode(const QString& text)
{
    QByteArray out;
    appendEncoded(out, text);
    return out;
}

void appendEncoded(QByteArray& out, QStringView text)
{
    const CodePageTable& table = codePage();
    if (!table.complete()) {
        out += encodeWithCodec(text);
        return;
    }
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char* end = table.encodeInto(out.data() + at, text);
    out.resize(end - out.constData());
}

QStringList unencodable(QStringView text, int most)
{
    QStringList found;
    const CodePageTable& table = codePage();
    if (!table.complete())
        return found;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n && found.size() < most; ++i) {
        const char16_t c = text[i].unicode();
        if (table.hasByte(c))
            continue;
        qsizetype len = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate())
            len = 2;
        const QString one = text.mid(i, len).toString();
        if (!found.contains(one))
            found << one;
        i += len - 1;
    }
    return found;
}

} // namespace text1251

namespace {

QString decodeWithCodec(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    qsizetype start = 0;
    auto flush = [&](qsizetype end) {
        if (end > start) {
            QStringDecoder dec("windows-1251");
            out += dec.decode(QByteArrayView(bytes.constData() + start, end - start));
        }
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) == 0x98) {
            flush(i);
            out += QChar(kUndefined98);
            start = i + 1;
        }
    }
    flush(bytes.size());
    return out;
}

QByteArray encodeWithCodec(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype start = 0;
    auto flush = [&](qsizetype end) {
        if (end > start) {
            QStringEncoder enc("windows-1251", QStringConverter::Flag::Default);
            out += enc.encode(text.mid(start, end - start));
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() == kUndefined98) {
            flush(i);
            out += char(0x98);
            start = i + 1;
        }
    }
    flush(text.size());
    return out;
}

} // namespace

namespace text1251 {

QStringList splitLines(QByteArrayView bytes)
{
    // Each line is decoded straight from the bytes into its own string.
    QStringList lines;
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* p = begin;
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
        const char* stop = lf ? lf : end;
        if (lf && stop > p && stop[-1] == '\r')
            --stop;
        lines.append(decode(QByteArrayView(p, stop - p)));
        p = lf ? lf + 1 : end;
    }
    return lines;
}

QByteArray joinLines(const QStringList& lines, const std::function<void()>& afterLine)
{
    qsizetype total = 0;
    for (const QString& l : lines)
        total += l.size() + 2;
    QByteArray out;
    out.reserve(total);
    for (const QString& l : lines) {
        appendEncoded(out, l);
        out += "\r\n";
        if (afterLine)
            afterLine();
    }
    return out;
}

} // namespace text1251

namespace {

// Set bits of a 16-bit mask, through a table (a processor without a
// popcount instruction would otherwise call a library routine per mask).
constexpr std::array<quint8, 256> kBitsOfByte = [] {
    std::array<quint8, 256> t {};
    for (int i = 1; i < 256; ++i)
        t[i] = quint8((i & 1) + t[i / 2]);
    return t;
}();

inline int bitsOf16(unsigned mask)
{
    return kBitsOfByte[mask & 0xFF] + kBitsOfByte[mask >> 8];
}

} // namespace

LineEnds countLineEnds(QByteArrayView bytes)
{
    const char* d = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype lf = 0;
    qsizetype crlf = 0;
    qsizetype i = 0;
#ifdef __SSE2__
    if (n > 0) {
        lf += d[0] == '\n'; // no CR before it within the stretch
        i = 1;
    }
    const __m128i nl = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const unsigned lfMask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, nl)));
        if (!lfMask)
            continue;
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i - 1));
        const unsigned crMask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(before, cr)));
        lf += bitsOf16(lfMask);
        crlf += bitsOf16(lfMask & crMask);
    }
#endif
    for (; i < n; ++i) {
        if (d[i] == '\n') {
            ++lf;
            crlf += i > 0 && d[i - 1] == '\r';
        }
    }
    LineEnds ends;
    ends.lineFeeds = lf;
    const bool open = n > 0 && d[n - 1] != '\n';
    ends.lines = lf + (open ? 1 : 0);
    ends.allCrLf = crlf == lf && !open;
    return ends;
}

QString resolveProgramPath(const QString& programDir, const QString& relativeName)
{
    QString rel = relativeName;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = QDir::cleanPath(programDir);
    bool onDisk = true;
    for (const QString& part : parts) {
        QString chosen = part;
        if (onDisk) {
            QDir dir(path);
            if (!QFileInfo::exists(dir.filePath(part))) {
                onDisk = false;
                const QStringList entries
                    = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
                for (const QString& e : entries) {
                    if (e.compare(part, Qt::CaseInsensitive) == 0) {
                        chosen = e;
                        onDisk = true;
                        break;
                    }
                }
            }
        }
        path = path + QLatin1Char('/') + chosen;
    }
    return path;
}

bool isRegularFile(const QString& path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

// Opens a regular file for reading; -1 with the reason in *error when it is
// missing, no regular file or refused. A pipe or a device would block the
// read or never end: only regular files are read.
int openRegularFile(const QString& path, QString* error, struct stat* st)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return -1;
    };
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), st) != 0)
        return fail(readErrorText(errno));
    if (S_ISDIR(st->st_mode))
        return fail(QStringLiteral("На этом месте папка, а не файл"));
    if (!S_ISREG(st->st_mode))
        return fail(QStringLiteral("На этом месте не обычный файл"));
    // O_NONBLOCK: a pipe put in the file's place meanwhile does not hold
    // the open up.
    int fd = -1;
    do
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(readErrorText(errno));
    if (::fstat(fd, st) != 0) {
        const int e = errno;
        ::close(fd);
        return fail(readErrorText(e));
    }
    if (!S_ISREG(st->st_mode)) {
        ::close(fd);
        return fail(QStringLiteral("На этом месте не обычный файл"));
    }
    return fd;
}

// Reads the open file to its end: one read of the size it has, straight
// into the result, then whatever it gained meanwhile. Closes fd.
bool readOpenFile(int fd, qint64 size, QByteArray* bytes, QString* error)
{
    QByteArray out(size, Qt::Uninitialized);
    qint64 got = 0;
    int failure = 0;
    for (;;) {
        if (got == out.size())
            out.resize(out.size() + 64 * 1024);
        // A megabyte a call: while a worker read a 90 MB file in one call,
        // the window's thread slept 120-170 ms in its next paint (waiting,
        // it seems, on the process's memory map the read was filling).
        const ssize_t n = ::read(fd, out.data() + got, size_t(qMin<qint64>(out.size() - got, 1 << 20)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failure = errno;
            break;
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    if (failure) {
        if (error)
            *error = readErrorText(failure);
        return false;
    }
    out.truncate(got);
    *bytes = std::move(out);
    return true;
}

} // namespace

bool readFileBytes(const QString& path, QByteArray* bytes, QString* error)
{
    struct stat st
    {
    };
    const int fd = openRegularFile(path, error, &st);
    if (fd < 0 || !readOpenFile(fd, st.st_size, bytes, error))
        return false;
    filestamps::noteRead(path, FileStamp::of(st), contentHash(*bytes));
    return true;
}

struct FileBytes::Data
{
    QByteArray bytes;
    // A mapped file: the open file, its map and what it was like when mapped.
    mutable QFile file;
    uchar* map = nullptr;
    qint64 size = 0;
    timespec modified {};
};

namespace {

// The size and modification time of an open file, asked of the system anew.
bool statOpenFile(int fd, qint64* size, timespec* modified)
{
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return false;
    *size = st.st_size;
    *modified = st.st_mtim;
    return true;
}

} // namespace

bool FileBytes::load(const QString& path, QString* error)
{
    m_d.reset();
    auto d = std::make_shared<Data>();
    struct stat st
    {
    };
    const int fd = openRegularFile(path, error, &st);
    if (fd < 0)
        return false;
    d->size = st.st_size;
    d->modified = st.st_mtim;
    if (d->size >= kMapFrom
        && d->file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        d->map = d->file.map(0, d->size, QFileDevice::MapPrivateOption);
    if (d->map) {
        d->bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(d->map), d->size);
        // A mapped file is not hashed here: that would read it whole at the
        // start; a new time on it counts as a change.
        filestamps::noteRead(path, FileStamp::of(st), std::nullopt);
    } else {
        const bool handedOver = d->file.isOpen();
        if (handedOver)
            d->file.close(); // closes fd
        if (handedOver ? !readFileBytes(path, &d->bytes, error) : !readOpenFile(fd, d->size, &d->bytes, error))
            return false;
        d->size = d->bytes.size();
        if (!handedOver)
            filestamps::noteRead(path, FileStamp::of(st), contentHash(d->bytes));
    }
    m_d = std::move(d);
    return true;
}

QByteArray FileBytes::bytes() const
{
    return m_d ? m_d->bytes : QByteArray();
}

bool FileBytes::isMapped() const
{
    return m_d && m_d->map;
}

bool FileBytes::unchanged() const
{
    if (!isMapped())
        return true;
    qint64 size = 0;
    timespec modified {};
    return statOpenFile(m_d->file.handle(), &size, &modified) && size == m_d->size
        && modified.tv_sec == m_d->modified.tv_sec && modified.tv_nsec == m_d->modified.tv_nsec;
}

bool readTextLines(const QString& path, QStringList* lines, QString* error)
{
    QByteArray bytes;
    if (!readFileBytes(path, &bytes, error))
        return false;
    *lines = text1251::splitLines(bytes);
    return true;
}

bool saveFileWith(const QString& path, const std::function<bool(QIODevice&)>& fill, QString* error)
{
    // Something other than a file under the name (a pipe, a device, a
    // folder) is not the program's to replace.
    if (QFileInfo(path).exists() && !isRegularFile(path)) {
        if (error)
            *error = QStringLiteral("на этом месте не обычный файл");
        return false;
    }
    AtomicFile f(path);
    auto fail = [&](const QString& why) {
        f.cancel();
        if (error)
            *error = why;
        return false;
    };
    if (!f.open())
        return fail(f.errorString());
    if (!fill(f))
        return fail(f.errorString().isEmpty() ? QStringLiteral("не удалось записать файл") : f.errorString());
    const bool committed = f.commit();
    if (!committed) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool saveTextFile(const QString& path, const QByteArray& bytes, QString* error)
{
    return saveFileWith(
        path, [&](QIODevice& out) { return out.write(bytes) == bytes.size(); }, error);
}

int removeStaleSaveTemps(const QString& dir)
{
    static const QRegularExpression temp(
        QStringLiteral("^(.+\\.(?:sav|ini|msg))\\.[A-Za-z]{6}$"), QRegularExpression::CaseInsensitiveOption);
    const QDir folder(dir);
    int removed = 0;
    for (const QFileInfo& f : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (f.isSymLink())
            continue;
        const QRegularExpressionMatch m = temp.match(f.fileName());
        if (!m.hasMatch() || !QFileInfo(folder.filePath(m.captured(1))).isFile())
            continue;
        if (QFile::remove(f.filePath()))
            ++removed;
    }
    return removed;
}

bool writeTextLines(const QString& path, const QStringList& lines, QString* error)
{
    return saveTextFile(path, text1251::joinLines(lines), error);
}

bool appendTextLines(const QString& path, const QStringList& lines, QString* error)
{
    QByteArray bytes;
    QString why;
    if (QFileInfo::exists(path) && !readFileBytes(path, &bytes, &why)) { // a pipe refuses here
        if (error)
            *error = QStringLiteral("Не удалось прочитать файл %1: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    // A last line without its end gets one, so the new lines start afresh.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += "\r\n";
    bytes += text1251::joinLines(lines);
    return saveTextFile(path, bytes, error);
}
