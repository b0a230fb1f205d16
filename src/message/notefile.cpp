/*
 * Turns the exchange file's bytes into a Note and works out where the note window and its parts
 * go. read() takes at most kMaxBytes from a regular file and hands them to parse(), which splits
 * the lines and sends a leading "#" line to applyStyleLine(). That function cuts it at spaces into
 * pieces for applySetting(), which matches the key and keeps only values in range. room() gives
 * the space that layout() fits the window into, and place() then positions that window by the
 * pointer.
 */
#include "message/notefile.h"

#include "core/textfile.h"
#include "core/values.h"

#include <QFile>

namespace notefile {

namespace {

// Two blanks are added on each side of every shown line.
const QString kPad = QStringLiteral("  ");
constexpr int kMaxSettings = 6;
// Style lines and settings count only when longer than 7 characters, the
// length of a key such as "#fsize=" alone.
constexpr qsizetype kShortestSetting = 8;

// The number the text spells, or nothing when it is not a whole decimal
// number. ParseInt gives 0 for any other text, so a 0 is checked apart.
std::optional<int> wholeNumber(QStringView text)
{
    // Any nonzero result is taken as is; a 0 is believed only for text such as "0", "+00" or "-0",
    // while "-" or "x" give nothing.
    const int n = ParseInt(text);
    if (n != 0)
        return n;
    QStringView digits = text;
    if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-')))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return std::nullopt;
    for (QChar c : digits) {
        if (c != QLatin1Char('0'))
            return std::nullopt;
    }
    return 0;
}

void applySetting(Style& style, QStringView setting)
{
    if (setting.size() < kShortestSetting)
        return;
    const qsizetype eq = setting.indexOf(QLatin1Char('='));
    if (eq < 0)
        return;
    // The key keeps its "=": for "#fsize=12", eq is 6, the key is "#fsize=" and the value is "12".
    const QStringView key = setting.left(eq + 1);
    const QStringView value = setting.mid(eq + 1);
    if (key == u"#color=") {
        if (auto c = colorByName(value))
            style.background = c;
    } else if (key == u"#fcolor=") {
        if (auto c = colorByName(value))
            style.textColor = c;
    } else if (key == u"#clear=") {
        // A 0 makes the note opaque (255); 255 or more leaves the opacity unchanged.
        const auto n = wholeNumber(value);
        if (n && *n == 0)
            style.opacity = 255;
        else if (n && *n >= 1 && *n <= 254)
            style.opacity = *n;
    } else if (key == u"#fname=") {
        style.fontFamily = value.toString();
    } else if (key == u"#fsize=") {
        const auto n = wholeNumber(value);
        if (n && *n >= 1 && *n <= 79)
            style.pointSize = *n;
    } else if (key == u"#style=") {
        // Any value other than these two leaves both flags as they were.
        if (value == u"bold") {
            style.bold = true;
            style.italic = false;
        } else if (value == u"italic") {
            style.bold = false;
            style.italic = true;
        }
    }
}

void applyStyleLine(Style& style, const QString& line)
{
    // A "#" line of 2 to 7 characters is still taken as the style line and hidden, but it sets
    // nothing.
    if (line.size() < kShortestSetting)
        return;
    int count = 0;
    for (QStringView piece : QStringView(line).split(QLatin1Char(' '))) {
        // The seventh piece stops the loop; empty pieces from doubled spaces count toward the six.
        if (count++ == kMaxSettings)
            break;
        applySetting(style, piece);
    }
}

} // namespace

std::optional<quint32> colorByName(QStringView name)
{
    static const struct
    {
        const char16_t* name;
        quint32 rgb;
    } kColors[] = {
        { u"black", 0x000000 },
        { u"maroon", 0x800000 },
        { u"green", 0x008000 },
        { u"olive", 0x808000 },
        { u"navy", 0x000080 },
        { u"purple", 0x800080 },
        { u"teal", 0x008080 },
        { u"gray", 0x808080 },
        { u"silver", 0xC0C0C0 },
        { u"red", 0xFF0000 },
        { u"lime", 0x00FF00 },
        { u"yellow", 0xFFFF00 },
        { u"blue", 0x0000FF },
        { u"fuchsia", 0xFF00FF },
        { u"aqua", 0x00FFFF },
        { u"white", 0xFFFFFF },
        { u"moneygreen", 0xC0DCC0 },
        { u"skyblue", 0xA6CAF0 },
    };
    for (const auto& c : kColors) {
        if (name == QStringView(c.name))
            return c.rgb;
    }
    return std::nullopt;
}

Note parse(const QByteArray& bytes)
{
    Note note;
    // An empty file still gives one line: kPad twice, four blanks.
    if (bytes.isEmpty()) {
        note.lines << kPad + kPad;
        return note;
    }
    const QStringList lines = text1251::splitLines(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Only the first line can be skipped or used as style; a lone "#" there is skipped.
        if (i == 0) {
            if (line.size() <= 1)
                continue;
            if (line.startsWith(QLatin1Char('#'))) {
                applyStyleLine(note.style, line);
                continue;
            }
        }
        note.lines << kPad + line + kPad;
    }
    return note;
}

Note read(const QString& path)
{
    QFile file(path);
    // A missing, irregular or unreadable file gives a note with no lines, unlike an empty file.
    if (!isRegularFile(path) || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(kMaxBytes);
    if (file.error() != QFileDevice::NoError)
        return {};
    return parse(bytes);
}

Layout layout(QSize labelSize, QSize closePictureSize, QSize room)
{
    room = room.boundedTo(QSize(kLargestWindow, kLargestWindow));
    Layout l;
    l.label = QPoint(0, 8);
    const QSize around(labelSize.width() + closePictureSize.width(), labelSize.height() + 20);
    // Example: label 300x150 and close picture 16x16 in a room of 1000x800 give around 316x170, so
    // there is no field.
    l.longText = (labelSize.width() >= 200 && labelSize.height() >= 400) || around.width() > room.width()
        || around.height() > room.height();
    if (l.longText) {
        // The field's margins: 10 left, 20 right of it beside the close
        // picture, 15 above and 10 below.
        const QSize margins(closePictureSize.width() + 10 + 20, 25);
        constexpr int kSmallestField = 50;
        // Example: a room of 300x150 with a 16-wide picture gives margins of 46x25, a field of
        // 254x125 and a client area of 300x150.
        const QSize field = QSize(400, 200).boundedTo(room - margins).expandedTo(QSize(kSmallestField, kSmallestField));
        l.field = QRect(QPoint(10, 15), field);
        l.client = field + margins;
    } else {
        l.client = around;
    }
    // The close picture sits in the top right corner of the client area.
    l.closePicture = QPoint(l.client.width() - closePictureSize.width(), 0);
    return l;
}

QSize room(const QRect& screen)
{
    return { screen.width() - 8, screen.height() - 8 };
}

QPoint place(QPoint pointer, QSize window, const QRect& screen)
{
    int left = pointer.x() + 4;
    if (left + window.width() > screen.x() + screen.width())
        left = screen.x() + screen.width() - window.width() - 4;
    int top = pointer.y() + 4;
    if (top + window.height() > screen.y() + screen.height())
        top = screen.y() + screen.height() - window.height() - 4;
    // When the window is larger than the screen, both edges are pulled back to the screen's top
    // left.
    return { qMax(left, screen.x()), qMax(top, screen.y()) };
}

} // namespace notefile
