#include "core/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace {

// Windows-1251 has no character at 0x98; it is kept as this private-use
// character so that a file read and written back keeps the byte.
constexpr char16_t kUndefined98 = 0xF798;

QString decodeWithCodec(const QByteArray& bytes);

// The code page as a lookup table from character to byte, built once from
// the codec itself: encoding a large file character by character through it
// is several times faster than the general converter. A character with no
// byte sends the whole text through the converter, so the bytes are the same
// either way.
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
        if (chars.size() != 256)
            return; // no table: everything goes through the converter
        for (int b = 0; b < 256; ++b)
            m_byte[chars.at(b).unicode()] = quint16(b);
    }

    // Writes the bytes at dst and returns the end; nullptr when a character
    // has no byte of its own.
    char* encodeInto(char* dst, QStringView text) const
    {
        for (const QChar c : text) {
            const quint16 b = m_byte[c.unicode()];
            if (b == kNone)
                return nullptr;
            *dst++ = char(b);
        }
        return dst;
    }

private:
    static constexpr quint16 kNone = 0xFFFF;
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

QString decode(const QByteArray& bytes)
{
    return decodeWithCodec(bytes);
}

QByteArray encode(const QString& text)
{
    QByteArray out;
    appendEncoded(out, text);
    return out;
}

void appendEncoded(QByteArray& out, QStringView text)
{
    const qsizetype at = out.size();
    out.resize(at + text.size());
    if (char* end = codePage().encodeInto(out.data() + at, text)) {
        out.resize(end - out.constData());
        return;
    }
    out.resize(at);
    out += encodeWithCodec(text);
}

} // namespace text1251

namespace {

QString decodeWithCodec(const QByteArray& bytes)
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

QStringList splitLines(const QByteArray& bytes)
{
    QStringList lines;
    if (bytes.isEmpty())
        return lines;
    const QString text = decode(bytes);
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
        if (lf < 0) {
            lines.append(text.mid(start));
            break;
        }
        qsizetype end = lf;
        if (end > start && text[end - 1] == QLatin1Char('\r'))
            --end;
        lines.append(text.mid(start, end - start));
        start = lf + 1;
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

bool readFileBytes(const QString& path, QByteArray* bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *bytes = f.readAll();
    return f.error() == QFileDevice::NoError;
}

bool readTextLines(const QString& path, QStringList* lines)
{
    QByteArray bytes;
    if (!readFileBytes(path, &bytes))
        return false;
    *lines = text1251::splitLines(bytes);
    return true;
}

bool saveTextFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile f(path);
    auto fail = [&](const QString& why) {
        f.cancelWriting();
        if (error)
            *error = why;
        return false;
    };
    if (!f.open(QIODevice::WriteOnly))
        return fail(f.errorString());
    if (f.write(bytes) != bytes.size())
        return fail(f.errorString());
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool writeTextLines(const QString& path, const QStringList& lines, QString* error)
{
    return saveTextFile(path, text1251::joinLines(lines), error);
}

bool appendTextLines(const QString& path, const QStringList& lines, QString* error)
{
    QByteArray bytes;
    if (QFileInfo::exists(path) && !readFileBytes(path, &bytes)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    // A last line without its end gets one, so the new lines start afresh.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += "\r\n";
    bytes += text1251::joinLines(lines);
    return saveTextFile(path, bytes, error);
}
