/*
 * Reads and writes the display files of the text views as plain lines. readLook lays each line
 * over a given look and keeps the old value wherever a line is missing, is not a number or is out
 * of range; lookLines writes the same order back. number() tells a real zero apart from ParseInt's
 * failure value, so a bad line never becomes colour 0.
 */
#include "settings/displayfile.h"

#include "core/textfile.h"

#include <optional>

namespace {

// The longest font name that readLook accepts.
constexpr qsizetype kMaxFontName = 255;

// A whole decimal number as ParseInt reads it; none for any other text
// (ParseInt's 0 would be a real colour, black, or an invisible size).
std::optional<int> number(const QString& line)
{
    const QString t = line.trimmed();
    if (const int n = ParseInt(t); n != 0)
        return n;
    // ParseInt gives 0 both for a zero and for what is no number.
    QStringView digits(t);
    // An optional sign followed by one or more digits, all of them zeros: "-00" gives 0, while ""
    // or "+" give none.
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+')))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits) {
        if (c != QLatin1Char('0'))
            return std::nullopt;
    }
    return 0;
}

} // namespace

const DisplayView* displayView(const QString& tag)
{
    // Linear search of the fixed table; an unknown tag gives nullptr.
    for (const DisplayView& v : kDisplayViews) {
        if (tag == QLatin1String(v.tag))
            return &v;
    }
    return nullptr;
}

ListLook readLook(QByteArrayView bytes, const ListLook& look, bool hasHighlight)
{
    ListLook out = look;
    const QStringList lines = text1251::splitLines(bytes);
    // Indices past the end of the file give none, so a short file keeps the later values of
    // `look`.
    auto line = [&](int i) { return i < lines.size() ? std::optional<QString>(lines.at(i)) : std::nullopt; };
    if (const auto name = line(0); name && !name->isEmpty() && name->size() <= kMaxFontName)
        out.fontName = *name;
    if (const auto l = line(1))
        if (const auto n = number(*l))
            out.text.value = *n;
    if (const auto l = line(2))
        if (const auto n = number(*l); n && *n >= 0 && *n < kLookStyleCount)
            out.style = *n;
    if (const auto l = line(3))
        if (const auto n = number(*l))
            out.background.value = *n;
    if (const auto l = line(4))
        if (const auto n = number(*l); n && *n >= kMinPointSize && *n <= kMaxPointSize)
            out.pointSize = *n;
    // The highlight line is read only for views that have one; any sixth line is ignored
    // otherwise.
    if (hasHighlight)
        if (const auto l = line(5))
            if (const auto n = number(*l))
                out.highlight.value = *n;
    return out;
}

QStringList lookLines(const ListLook& look, bool hasHighlight)
{
    QStringList lines { look.fontName, QString::number(look.text.value), QString::number(look.style),
        QString::number(look.background.value), QString::number(look.pointSize) };
    if (hasHighlight)
        lines << QString::number(look.highlight.value);
    return lines;
}

bool readLookFile(const QString& path, ListLook* look, bool hasHighlight)
{
    QByteArray bytes;
    // Returns before touching `look` if the file is missing or unreadable.
    if (!isRegularFile(path) || !readFileBytes(path, &bytes))
        return false;
    *look = readLook(bytes, *look, hasHighlight);
    return true;
}

bool writeLookFile(const QString& path, const ListLook& look, bool hasHighlight, QString* error)
{
    return writeTextLines(path, lookLines(look, hasHighlight), error);
}
