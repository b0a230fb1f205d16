#pragma once
// The exchange file "saves/message.msg" through which the organizer hands a
// text to the note program, and the arithmetic of the note window.
//
// Format: Windows-1251 text, lines ended by CR LF (a bare LF ends a line too).
//  - The first line may be a style line: at least 2 characters long and
//    beginning with "#". It is never shown. A style line longer than 7
//    characters is split at each space; its first six pieces are settings,
//    "<key><value>" where the key runs up to and including the first "=":
//      #color=<colour name>    background of the note
//      #fcolor=<colour name>   colour of the text
//      #clear=<0 | 1..254>     0: opaque, 1..254: translucent with that opacity
//      #fname=<font family>    #fsize=<1..79> points    #style=<bold | italic>
//    Keys and values are case-sensitive. Pieces of 7 characters or fewer,
//    unknown keys or colour names and numbers out of range change nothing,
//    and pieces after the sixth are ignored; later settings win.
//  - A first line of 0 or 1 characters is skipped.
//  - Every other line is a line of the note, shown with two blanks on each
//    side. An empty file gives one blank line (four blanks); a missing one
//    gives no text at all.
// Only the first kMaxBytes of the file are read: a note is a few lines, and a
// larger file would take seconds to lay out as one label.

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace notefile {

constexpr qint64 kMaxBytes = 1024 * 1024;

// Colours are 0xRRGGBB.
struct Style
{
    std::optional<quint32> background; // "#color="
    std::optional<quint32> textColor; // "#fcolor="
    int opacity = 255; // "#clear=": 255 is opaque
    QString fontFamily; // "#fname=", empty: the note's own font
    int pointSize = 0; // "#fsize=", 0: the note's own size
    bool bold = false; // "#style="
    bool italic = false;
};

struct Note
{
    Style style;
    QStringList lines; // the lines shown, each with its pads

    // The label text: the lines joined by line ends.
    QString text() const { return lines.join(QLatin1Char('\n')); }
};

// The colour a colour name of the style line stands for.
std::optional<quint32> colorByName(QStringView name);

// Parses the bytes of an existing file.
Note parse(const QByteArray& bytes);
// Reads the file at path (its first kMaxBytes); a file that cannot be opened
// gives an empty note.
Note read(const QString& path);

// Where the parts of the note window go, given the size of the label sized to
// its text, the size of the close picture and the room the window has (see
// room()). The text goes into a scrolled field of 400 x 200 instead of the
// label when the label is at least 200 wide and 400 high, and also when the
// window around the label would be wider or taller than the room; the field
// shrinks when the room is too small for it. So the whole note, its close
// picture included, always fits into the room. The room is at most
// kLargestWindow on each side, the most an X server can hold.
constexpr int kLargestWindow = 32767;
struct Layout
{
    bool longText = false; // the text goes into a scrolled field instead of the label
    QSize client; // the window's client area
    QPoint label; // top left of the label
    QRect field; // the scrolled field, when longText
    QPoint closePicture; // top left of the close picture
};
Layout layout(QSize labelSize, QSize closePictureSize, QSize room = QSize(kLargestWindow, kLargestWindow));

// The room for a note on a screen: the screen less the 4 pixels that place()
// keeps from each edge.
QSize room(const QRect& screen);

// Top left of a window of the given size opened by the pointer: 4 pixels to
// the right of and below it, or, where it would cross the screen's right or
// bottom edge, 4 pixels inside that edge. A window larger than the screen
// keeps its top left corner on the screen.
QPoint place(QPoint pointer, QSize window, const QRect& screen);

} // namespace notefile
