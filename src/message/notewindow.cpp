/*
 * Builds and runs the note window. The constructor takes background, opacity, font and text colour
 * from the note's style, measures the text, and lets notefile::layout place the label, the close
 * picture and, for a long text, a scrolled read-only field; it then fixes the client size and cuts
 * its corners with a mask. A right click opens PColor, whose background items recolour the
 * window's palette and whose last item keeps the window above the others. A left press drags the
 * window, by the window manager when it accepts startSystemMove, else by following the pointer.
 * ClosePicture turns a left press and release on it into clicked, which closes the window, and
 * closeEvent then emits closed.
 */
#include "message/notewindow.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWindow>

namespace note {

namespace {

// Default background and the value of the "Желтый" item, so choosing that item brings back the
// look a note without its own background gets.
constexpr quint32 kCream = 0xFFFBF0;
// Side of the close picture; the disc and cross coordinates in its paintEvent are laid out for
// this size.
constexpr int kClosePictureSize = 32;
constexpr int kCornerEllipse = 20;

// Stored colours carry no alpha; OR-ing in a full alpha byte makes them opaque, so 0x123456
// becomes 0xFF123456.
QColor rgb(quint32 value)
{
    return QColor::fromRgb(QRgb(0xFF000000u | value));
}

// The client rectangle with rounded corners (corner ellipse 20 × 20).
QRegion roundedShape(QSize size)
{
    const int w = size.width();
    const int h = size.height();
    const int d = kCornerEllipse;
    const int r = d / 2;
    // Two overlapping rectangles, one inset by r left and right, one inset by r top and bottom,
    // cover all but the four d × d corner squares, which the ellipses then round off: for 100 × 60
    // these are x 10..90 by full height and y 10..50 by full width.
    QRegion shape(r, 0, w - d, h);
    shape += QRegion(0, r, w, h - d);
    shape += QRegion(0, 0, d, d, QRegion::Ellipse);
    shape += QRegion(w - d, 0, d, d, QRegion::Ellipse);
    shape += QRegion(0, h - d, d, d, QRegion::Ellipse);
    shape += QRegion(w - d, h - d, d, d, QRegion::Ellipse);
    return shape;
}

// The label's size for its text: the widest line (its trailing blanks
// included) by the lines' height. An empty label measures one blank.
QSize labelSizeFor(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    // With an empty QRect and no word-wrap flag, lines break only at newlines, and tabs count at
    // their expanded width.
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextIncludeTrailingSpaces;
    return fm.boundingRect(QRect(), flags, text.isEmpty() ? QStringLiteral(" ") : text).size();
}

// The screen the note opens on: the one under the mouse pointer.
QRect screenAtPointer(QSize fallback)
{
    const QPoint pointer = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(pointer);
    // The primary screen when the pointer is on none; the fallback size at the origin only when no
    // screen is known at all.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(QPoint(0, 0), fallback);
}

} // namespace

ClosePicture::ClosePicture(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(kClosePictureSize, kClosePictureSize);
}

void ClosePicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 19-pixel disc at 6.5 has its centre at 16, the middle of the 32 × 32 picture, and the
    // half-pixel offset puts its 1-pixel outline on pixel centres.
    const QRectF disc(6.5, 6.5, 19, 19);
    p.setPen(QPen(QColor(0x9A, 0x3B, 0x2E), 1));
    p.setBrush(QColor(0xD9, 0x5B, 0x43));
    p.drawEllipse(disc);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    // The cross runs from 12 to 20 on both axes, so it is also centred on 16.
    const qreal a = 12.0;
    const qreal b = 20.0;
    p.drawLine(QPointF(a, a), QPointF(b, b));
    p.drawLine(QPointF(a, b), QPointF(b, a));
}

void ClosePicture::mousePressEvent(QMouseEvent* event)
{
    // Only a left press arms the click; a press of any other button disarms it.
    m_pressed = event->button() == Qt::LeftButton;
}

void ClosePicture::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs the left press to have started here and the left release to land inside the
    // picture; releasing elsewhere cancels it.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

TForm1::TForm1(const notefile::Note& note, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Вы просили напомнить..."));
    setAutoFillBackground(true);
    setBackground(note.style.background.value_or(kCream));
    // An opacity of 255 leaves the window untouched; below that it is scaled to 0..1, so 128 gives
    // about 0.5.
    if (note.style.opacity < 255)
        setWindowOpacity(note.style.opacity / 255.0);

    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(16);
    if (!note.style.fontFamily.isEmpty())
        font.setFamily(note.style.fontFamily);
    // A point size from the style replaces the 16-pixel size set above.
    if (note.style.pointSize > 0)
        font.setPointSize(note.style.pointSize);
    font.setBold(note.style.bold);
    font.setItalic(note.style.italic);
    const QColor textColor = rgb(note.style.textColor.value_or(0x000000));

    const QString text = note.text();
    msg = new QLabel(this);
    msg->setObjectName(QStringLiteral("msg"));
    // Plain text, so markup in a note is shown as written.
    msg->setTextFormat(Qt::PlainText);
    msg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Presses and the popup go to the window, which moves with the pointer.
    msg->setAttribute(Qt::WA_TransparentForMouseEvents);
    msg->setFont(font);
    QPalette textPalette = msg->palette();
    textPalette.setColor(QPalette::WindowText, textColor);
    msg->setPalette(textPalette);
    msg->setText(text);

    Fclose = new ClosePicture(this);
    Fclose->setObjectName(QStringLiteral("Fclose"));
    Fclose->setToolTip(QStringLiteral("Закрыть"));
    // A click closes the window, and closeEvent then emits closed.
    connect(Fclose, &ClosePicture::clicked, this, &QWidget::close);

    const QSize labelSize = labelSizeFor(font, text);
    // A text too large for the screen goes into the scrolled field too, so
    // the close picture stays within reach.
    const QRect screen = screenAtPointer(QSize(notefile::kLargestWindow, notefile::kLargestWindow));
    // The layout gets the measured text, the close picture's size and the room on the pointer's
    // screen, and returns every position, the client size and whether the text is too long for the
    // label.
    const notefile::Layout l = notefile::layout(labelSize, Fclose->size(), notefile::room(screen));
    msg->setGeometry(QRect(l.label, labelSize));
    if (l.longText) {
        // The label keeps its geometry but is hidden; the field shows the same text in the same
        // font and colour, unwrapped, with both scroll bars always shown.
        msg->hide();
        m_field = new QPlainTextEdit(this);
        m_field->setReadOnly(true);
        m_field->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_field->setFont(font);
        QPalette fieldPalette = m_field->palette();
        fieldPalette.setColor(QPalette::Text, textColor);
        m_field->setPalette(fieldPalette);
        m_field->setPlainText(text);
        m_field->setGeometry(l.field);
    }
    Fclose->move(l.closePicture);
    setFixedSize(l.client);
    // The mask is cut from the same client size just fixed, so the rounded corners match the
    // window's edges.
    setMask(roundedShape(l.client));

    PColor = new QMenu(this);
    PColor->setObjectName(QStringLiteral("PColor"));
    QMenu* background = PColor->addMenu(QStringLiteral("Фон"));
    // Each row names the action field it fills, so the loop below sets N1 to N6 in the submenu's
    // order, with N6 third.
    const struct
    {
        QAction** action;
        const char* name;
        QString caption;
        quint32 color;
    } items[] = {
        { &N1, "N1", QStringLiteral("Красный"), 0xFF0000 },
        { &N2, "N2", QStringLiteral("Зеленый"), 0xC0DCC0 },
        { &N6, "N6", QStringLiteral("Синий"), 0xA6CAF0 },
        { &N3, "N3", QStringLiteral("Желтый"), kCream },
        { &N4, "N4", QStringLiteral("Серый"), 0x808080 },
        { &N5, "N5", QStringLiteral("Фиолетовый"), 0x800080 },
    };
    for (const auto& item : items) {
        QAction* a = background->addAction(item.caption);
        a->setObjectName(QLatin1String(item.name));
        const quint32 color = item.color;
        // The colour is captured by value, so each action keeps its own row's colour after the
        // loop.
        connect(a, &QAction::triggered, this, [this, color] { setBackground(color); });
        *item.action = a;
    }
    N7 = PColor->addSeparator();
    N7->setObjectName(QStringLiteral("N7"));
    N8 = PColor->addAction(QStringLiteral("Поверх всех окон"));
    N8->setObjectName(QStringLiteral("N8"));
    N8->setCheckable(true);
    connect(N8, &QAction::triggered, this, &TForm1::keepAboveAll);
}

void TForm1::placeByPointer()
{
    // Uses the size the constructor fixed to keep the whole window on the pointer's screen.
    move(notefile::place(QCursor::pos(), size(), screenAtPointer(size())));
}

void TForm1::setBackground(quint32 color)
{
    // With autoFillBackground set, the Window role of the palette is what fills the window.
    QPalette p = palette();
    p.setColor(QPalette::Window, rgb(color));
    setPalette(p);
}

void TForm1::keepAboveAll()
{
    // Checked for good: a second use changes nothing.
    N8->setChecked(true);
    if (windowFlags() & Qt::WindowStaysOnTopHint)
        return;
    // Changing the window flags hides a shown window, so it is shown again only if it was visible
    // before.
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, true); // hides a shown window
    if (wasVisible)
        show();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The base handler accepts the event before closed is emitted.
    QWidget::closeEvent(event);
    emit closed();
}

void TForm1::contextMenuEvent(QContextMenuEvent* event)
{
    // The label lets mouse events through, so right clicks on the text also reach this popup.
    PColor->popup(event->globalPos());
}

void TForm1::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The window manager moves the window where it can; otherwise the window
    // follows the pointer itself.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    m_dragging = true;
    // Offset from the window's corner to the pointer: a window at (100, 100) pressed at (130, 110)
    // keeps (30, 10), so a pointer at (200, 200) moves it to (170, 190).
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void TForm1::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
}

void TForm1::mouseReleaseEvent(QMouseEvent* event)
{
    // A release of another button leaves a left drag running.
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

} // namespace note
