/*
 * Builds the two tray menu windows as frameless top-level widgets that take no focus. TFPopup has
 * six fixed entries, and TFQM is its quick-launch submenu, whose rows are rebuilt on each
 * showEntries(). Rows come from makeRow() widgets that let mouse events pass to the window, so all
 * hit testing goes through popupEntryAt() and quickMenuRow(). While shown, TFPopup holds the
 * keyboard grab and polls the pointer every 200 ms in watch(). The poll lights entries, counts the
 * hover that opens the quick menu, and hides both menus once the pointer leaves them. TFQM polls
 * every 100 ms to follow the pointer and scroll. Choices leave through the entryChosen and
 * rowChosen signals.
 */
#include "traymenu/traypopup.h"

#include "desktop/picture.h"
#include "shared/coffeecup.h"
#include "shared/launchentry.h"

#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

namespace {

// Since the windows never take focus, TFPopup gets keys through grabKeyboard() instead.
constexpr Qt::WindowFlags kMenuFlags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
    | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus;

// The captions are indexed by entry number minus one, the same as kPopupEntryTop, and are read
// with fromUtf8.
const char* const kCaptions[kPopupEntries]
    = { "Быстрый запуск", "Буфер обмена", "RSS", "Календарь", "Кофе", "Найти везде" };

QFont menuFont(const QFont& base)
{
    QFont f = base;
    f.setBold(true);
    f.setPixelSize(13);
    return f;
}

// The pictures of the entries.
QPixmap entryPicture(int n)
{
    if (n == 4) {
        const QPixmap calendar = pictureFile(QStringLiteral(":/icons/tab-calendar.png"));
        // A picture that fails to load is returned null instead of being scaled.
        return calendar.isNull() ? calendar : calendar.scaled(33, 33, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (n == 5)
        return coffeeCupPicture(33);
    // Entries 1, 2 and 6 are painted here at 32 x 32, and every other number gets the feed sign.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (n == 1) {
        // A lightning bolt: start at once.
        QPainterPath bolt;
        bolt.moveTo(19, 2);
        bolt.lineTo(7, 18);
        bolt.lineTo(15, 18);
        bolt.lineTo(11, 30);
        bolt.lineTo(25, 12);
        bolt.lineTo(17, 12);
        bolt.closeSubpath();
        p.setPen(QPen(QColor(160, 110, 0), 1));
        p.setBrush(QColor(255, 200, 40));
        p.drawPath(bolt);
    } else if (n == 2) {
        // A clipboard with a sheet.
        p.setPen(QPen(QColor(90, 60, 30), 1));
        p.setBrush(QColor(190, 140, 80));
        p.drawRoundedRect(QRectF(5, 4, 22, 26), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 8, 16, 19));
        p.setBrush(QColor(150, 150, 150));
        p.drawRoundedRect(QRectF(11, 2, 10, 5), 1, 1);
        p.setPen(QPen(QColor(120, 120, 200), 1));
        for (int y : { 12, 16, 20, 24 })
            p.drawLine(10, y, 22, y);
    } else if (n == 6) {
        // A magnifying glass.
        p.setPen(QPen(QColor(90, 60, 30), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
        p.setPen(QPen(QColor(70, 70, 70), 2.5));
        p.setBrush(QColor(200, 225, 250));
        p.drawEllipse(QRectF(4, 4, 17, 17));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree, so the highlight spans 70 degrees starting
        // at 100.
        p.drawArc(QRectF(8, 8, 9, 9), 100 * 16, 70 * 16);
    } else {
        // The feed sign.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 130, 20));
        p.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(7, 21, 5, 5));
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(Qt::NoBrush);
        // Both arcs are centred at (11, 23) and run from 0 to 90 degrees, giving two concentric
        // quarter rings.
        p.drawArc(QRectF(-1, 11, 24, 24), 0, 90 * 16);
        p.drawArc(QRectF(-9, 3, 40, 40), 0, 90 * 16);
    }
    return pm;
}

// Where the arrow begins in its picture.
constexpr int kArrowLeft = 8;

QPixmap arrowPicture()
{
    QPixmap pm(24, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 80, 80));
    // The triangle's left side sits at kArrowLeft, which the constructor uses to end the first
    // label where the arrow begins.
    p.drawPolygon(QPolygonF({ QPointF(kArrowLeft, 10), QPointF(16, 16), QPointF(kArrowLeft, 22) }));
    return pm;
}

MenuRowWidgets makeRow(
    QWidget* parent, const QRect& shape, const QRect& icon, const QRect& label, int n, const QString& prefix)
{
    MenuRowWidgets r;
    r.shape = new QFrame(parent);
    // Object names join the prefix with the one-based row number, for example "SMenu3" for the
    // third entry's frame.
    r.shape->setObjectName(QStringLiteral("S%1%2").arg(prefix).arg(n));
    r.shape->setGeometry(shape);
    r.shape->setFrameShape(QFrame::Box);
    r.shape->setAutoFillBackground(true);
    r.icon = new QLabel(parent);
    r.icon->setObjectName(QStringLiteral("I%1%2").arg(prefix).arg(n));
    r.icon->setGeometry(icon);
    r.label = new QLabel(parent);
    r.label->setObjectName(QStringLiteral("L%1%2").arg(prefix).arg(n));
    r.label->setGeometry(label);
    r.label->setTextFormat(Qt::PlainText);
    r.label->setAlignment(Qt::AlignCenter);
    r.label->setWordWrap(true);
    r.label->setFont(menuFont(parent->font()));
    // The window takes the pointer's messages for all three.
    for (QWidget* w : { static_cast<QWidget*>(r.shape), static_cast<QWidget*>(r.icon), static_cast<QWidget*>(r.label) })
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every row starts unlit.
    lightRow(r, false);
    return r;
}

QRect screenOf(QPoint p)
{
    const QScreen* s = QGuiApplication::screenAt(p);
    if (!s)
        s = QGuiApplication::primaryScreen();
    // If no screen contains the point, the primary screen is used. With no screen at all, a 1024 x
    // 768 rectangle at the origin is used.
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace

void lightRow(const MenuRowWidgets& row, bool lit)
{
    QPalette pal = row.shape->palette();
    // Colours come from each widget's own palette: Highlight and HighlightedText when lit, Base
    // and Text when unlit.
    pal.setColor(QPalette::Window, lit ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    row.shape->setPalette(pal);
    QPalette text = row.label->palette();
    text.setColor(QPalette::WindowText, lit ? text.color(QPalette::HighlightedText) : text.color(QPalette::Text));
    row.label->setPalette(text);
}

TFQM::TFQM(QWidget* owner)
    : QWidget(owner, kMenuFlags)
{
    setObjectName(QStringLiteral("TFQM"));
    setWindowTitle(QStringLiteral("Меню"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    // Until rows are shown, the window is one row high.
    resize(kQuickMenuWidth, kQuickRowStep + 1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TFQM::follow);
}

bool TFQM::showEntries(const QStringList& entries, QPoint topLeft)
{
    // An empty list leaves the current rows and visibility untouched.
    if (entries.isEmpty())
        return false;
    for (const MenuRowWidgets& r : m_rows) {
        // Old row widgets are deleted directly, since they are children of this window and would
        // otherwise pile up.
        delete r.shape;
        delete r.icon;
        delete r.label;
    }
    m_rows.clear();
    m_paths.clear();
    // Resetting the highlight keeps highlight() from skipping a new row that has the same index as
    // before.
    m_highlighted = -1;
    const int k = int(entries.size());
    // Example: three entries make the window 3 x 39 + 1 = 118 high. Each 40-high row overlaps the
    // next by one pixel.
    resize(kQuickMenuWidth, k * kQuickRowStep + 1);
    for (int i = 0; i < k; ++i) {
        // Each entry string gives a display name and a path. m_paths keeps the paths in row order
        // for choose().
        const QuickEntry e = QuikMenuName(entries.at(i));
        const int y = i * kQuickRowStep;
        MenuRowWidgets r = makeRow(this, QRect(0, y, width(), 40), QRect(4, y + 4, 32, 32),
            QRect(46, y + 2, width() - 52, 36), i + 1, QStringLiteral("Quick"));
        r.label->setText(e.name);
        // Without an iconOf callback, rows get no picture.
        if (iconOf)
            r.icon->setPixmap(iconOf(e.path).pixmap(32, 32));
        r.shape->show();
        r.icon->show();
        r.label->show();
        m_rows.push_back(r);
        m_paths << e.path;
    }
    move(topLeft);
    show();
    raise();
    // The follow timer restarts on each show and stops itself once the window is hidden.
    Timer1->start();
    return true;
}

void TFQM::highlight(int row)
{
    // Returning early when nothing changed keeps mouse moves and timer ticks from re-colouring
    // every row.
    if (row == m_highlighted)
        return;
    m_highlighted = row;
    for (int i = 0; i < rowCount(); ++i)
        lightRow(m_rows[size_t(i)], i == row);
}

QString TFQM::rowText(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)].label->text() : QString();
}

QRect TFQM::rowRect(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)].shape->geometry() : QRect();
}

void TFQM::mouseMoveEvent(QMouseEvent* e)
{
    // -1 below the rows unlights them all.
    highlight(quickMenuRow(e->position().toPoint().y(), rowCount()));
}

void TFQM::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const int row = quickMenuRow(e->position().toPoint().y(), rowCount());
    if (row >= 0)
        choose(row);
}

void TFQM::choose(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    const QString path = m_paths.value(row);
    // The menu hides before rowChosen is emitted, so the receiver acts with the menu already gone.
    hide();
    emit rowChosen(row, path);
}

void TFQM::follow()
{
    if (!isVisible()) {
        Timer1->stop();
        return;
    }
    const QPoint pointer = QCursor::pos();
    // With the pointer outside the menu, neither the highlight nor the position changes.
    if (!frameGeometry().contains(pointer))
        return;
    const int row = quickMenuRow(mapFromGlobal(pointer).y(), rowCount());
    highlight(row);
    const int dy = quickMenuScroll(pointer.y(), row, rowCount(), screenOf(pointer));
    // Resting near a screen edge moves the window 20 pixels per tick, so a list taller than the
    // screen can be walked through.
    if (dy != 0)
        move(x(), y() + dy);
}

TFPopup::TFPopup()
    : QWidget(nullptr, kMenuFlags)
{
    setObjectName(QStringLiteral("TFPopup"));
    setWindowTitle(QStringLiteral("Меню"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    setFixedSize(kPopupWidth, kPopupHeight);
    for (int n = 1; n <= kPopupEntries; ++n) {
        const int top = kPopupEntryTop[n - 1];
        // The calendar and coffee pictures are 33 pixels, matching entryPicture().
        const int iconSize = n == 4 || n == 5 ? 33 : 32;
        MenuRowWidgets r = makeRow(this, QRect(0, top, kPopupWidth, kPopupEntryHeight),
            QRect(4, top + 4, iconSize, iconSize), QRect(40, top + 2, kPopupWidth - 50, 36), n, QStringLiteral("Menu"));
        r.label->setText(QString::fromUtf8(kCaptions[n - 1]));
        r.icon->setPixmap(entryPicture(n));
        m_entries[n - 1] = r;
    }
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(144, 4, 24, 32);
    Image1->setPixmap(arrowPicture());
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The lower entries lie over the upper ones' last line.
    for (int n = 1; n <= kPopupEntries; ++n) {
        // Raising in entry order stacks each lower entry over the shared pixel line of the one
        // above, which matches popupEntryAt() preferring the lower entry.
        m_entries[n - 1].shape->raise();
        m_entries[n - 1].icon->raise();
        m_entries[n - 1].label->raise();
    }
    Image1->raise();
    // "Быстрый запуск" ends where its arrow begins, wrapping onto a second
    // line rather than running under the arrow.
    QLabel* quick = m_entries[0].label;
    // Example: the label starts at x 40 and the arrow at 144 + 8 = 152, so the label becomes 112
    // wide.
    quick->setGeometry(quick->x(), quick->y(), Image1->x() + kArrowLeft - quick->x(), quick->height());

    // The quick menu is a child of the popup, so it is destroyed with it.
    m_quickMenu = new TFQM(this);
    TimVis = new QTimer(this);
    TimVis->setObjectName(QStringLiteral("TimVis"));
    TimVis->setInterval(200);
    connect(TimVis, &QTimer::timeout, this, [this] { watch(QCursor::pos()); });
    // screenAt is a replaceable callback. By default it takes the screen under the point.
    screenAt = [](QPoint p) { return screenOf(p); };
}

TFPopup::~TFPopup() = default;

void TFPopup::popUpAt(QPoint pointer, const QRect& screen)
{
    move(popupPosition(pointer, size(), screen));
    // Forgetting the last pointer makes the first watch() tick count as a move.
    m_lastPointer.reset();
    show();
    raise();
    // The window takes no focus; the keys come to it all the same.
    grabKeyboard();
    // The watch timer stops itself in watch() or in hideEvent().
    TimVis->start();
}

void TFPopup::MenuActiv(int n)
{
    // 0 means no entry is lit, and hideEvent() resets to it.
    m_active = n;
    for (int i = 1; i <= kPopupEntries; ++i)
        lightRow(m_entries[i - 1], i == n);
    // Leaving entry 1 closes the quick menu and restarts the hover count, so coming back needs a
    // new rest.
    if (n != 1) {
        if (m_quickMenu->isVisible())
            m_quickMenu->hide();
        m_hover.reset();
    }
}

void TFPopup::setCoffeeCaption(const QString& caption)
{
    // CR LF line breaks in the stored caption become plain LF for the label.
    m_entries[4].label->setText(QString(caption).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void TFPopup::openQuickMenu()
{
    if (m_quick.isEmpty())
        return;
    // The size is computed the same way showEntries() resizes, so quickMenuPosition() places the
    // window at its final size.
    const QSize size(kQuickMenuWidth, int(m_quick.size()) * kQuickRowStep + 1);
    const QRect screen = screenAt(frameGeometry().center());
    m_quickMenu->showEntries(m_quick, quickMenuPosition(frameGeometry(), size, screen));
}

void TFPopup::watch(QPoint pointer)
{
    if (!isVisible()) {
        TimVis->stop();
        return;
    }
    const QPoint local = mapFromGlobal(pointer);
    const int n = popupEntryAt(local);
    // The entry under a pointer that has not moved since the menu came; a
    // pointer resting since the last tick leaves the light where the keys put it.
    const bool moved = m_lastPointer != pointer;
    m_lastPointer = pointer;
    // A resting pointer lights nothing, so arrow-key choices survive the ticks.
    if (moved && n != 0 && n != m_active)
        MenuActiv(n);
    // The count rises on every tick with the pointer on entry 1, moving or not, and the fourth
    // tick in a row opens the quick menu.
    if (n == 1 && m_hover.tick())
        openQuickMenu();
    // While the pointer is over the popup or the visible quick menu, both stay. Anywhere else,
    // both hide on this tick.
    if (rect().contains(local))
        return;
    if (m_quickMenu->isVisible() && m_quickMenu->frameGeometry().contains(pointer))
        return;
    m_quickMenu->hide();
    hide();
}

void TFPopup::mouseMoveEvent(QMouseEvent* e)
{
    const int n = popupEntryAt(e->position().toPoint());
    // Between entries or outside them, the current light stays.
    if (n != 0 && n != m_active)
        MenuActiv(n);
}

void TFPopup::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const int n = popupEntryAt(e->position().toPoint());
    // Clicking entry 1 opens the quick menu and never emits entryChosen.
    if (n == 1) {
        if (!m_quickMenu->isVisible())
            openQuickMenu();
        return;
    }
    if (n != 0)
        emit entryChosen(n);
}

void TFPopup::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    // While the quick menu is shown, every key goes to it, because the popup holds the keyboard
    // grab.
    if (m_quickMenu->isVisible()) {
        quickMenuKey(key);
        return;
    }
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = key == Qt::Key_Down ? 1 : -1;
        MenuActiv(
            m_active == 0 ? (step > 0 ? 1 : kPopupEntries) : (m_active - 1 + step + kPopupEntries) % kPopupEntries + 1);
        break;
    }
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_active == 1) {
            openQuickMenu();
            // openQuickMenu() shows nothing for an empty list, so the check keeps highlight(0) off
            // a hidden menu.
            if (m_quickMenu->isVisible())
                m_quickMenu->highlight(0);
        } else if (m_active != 0 && key != Qt::Key_Right) {
            // Hiding resets m_active through hideEvent(), so the entry is copied first.
            const int n = m_active;
            hide();
            emit entryChosen(n);
        }
        break;
    case Qt::Key_Escape:
        hide();
        break;
    default:
        QWidget::keyPressEvent(e);
    }
}

void TFPopup::quickMenuKey(int key)
{
    TFQM* q = m_quickMenu;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int count = q->rowCount();
        const int step = key == Qt::Key_Down ? 1 : -1;
        const int row = q->highlighted();
        // Rows wrap like the main entries but counted from zero, so Up with nothing lit goes to
        // the last row.
        q->highlight(row < 0 ? (step > 0 ? 0 : count - 1) : (row + step + count) % count);
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (q->highlighted() >= 0) {
            const int row = q->highlighted();
            // Hiding the popup also hides the quick menu through MenuActiv(0), but choose() still
            // emits rowChosen from the kept paths.
            hide();
            q->choose(row);
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Escape:
        // Left and Escape close only the quick menu, which hands the keys back to the popup's
        // entries.
        q->hide();
        break;
    default:
        break;
    }
}

void TFPopup::hideEvent(QHideEvent* e)
{
    // Every hide passes here. Releasing the grab returns the keys, MenuActiv(0) unlights the
    // entries, hides the quick menu and resets the hover count, and the watch timer stops.
    releaseKeyboard();
    MenuActiv(0);
    TimVis->stop();
    QWidget::hideEvent(e);
}
