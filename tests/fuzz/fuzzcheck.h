#pragma once
// Shared by the fuzz targets (tests/fuzz/fuzz_<name>.cpp).
//
// A target checks a property of what it reads, not only that nothing
// crashes: FUZZ_CHECK aborts with the failed condition, so libFuzzer keeps
// the input as a crash and the corpus replay in the unit tests fails on it.

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond)                                                                                               \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            std::fprintf(stderr, "fuzz property failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);                     \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

namespace fuzz {

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A folder of the process's own for the files a target saves and reads back;
// in memory where the system has such a folder, as every save syncs the disk.
inline QString scratchPath(const QString& name)
{
    static const QString base
        = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir dir(base + QStringLiteral("/dorvek-fuzz-XXXXXX"));
    return dir.filePath(name);
}

// What a text file becomes when it is read into lines and written back: every
// line end is CR LF (a bare LF gains its CR), and a last line without an end
// gets one. Worked out on the bytes, apart from the code that reads lines.
inline QByteArray writtenBack(const QByteArray& in)
{
    QByteArray out;
    out.reserve(in.size() + in.count('\n') + 2);
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '\n' && (i == 0 || in[i - 1] != '\r'))
            out += '\r';
        out += in[i];
    }
    if (!in.isEmpty() && !in.endsWith('\n'))
        out += "\r\n";
    return out;
}

// The input cut in two at its first zero byte (the second part empty when
// there is none): for targets that need a file and a piece of text apart.
inline std::pair<QByteArray, QByteArray> split(const QByteArray& in)
{
    const qsizetype z = in.indexOf('\0');
    if (z < 0)
        return { in, QByteArray() };
    return { in.left(z), in.mid(z + 1) };
}

// One line of text from the bytes: line ends taken out.
inline QString oneLine(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char('\n'));
    s.remove(QLatin1Char('\r'));
    return s;
}

} // namespace fuzz
