/*
 * Builds and runs the about box: a fixed 277 x 134 dialog with a sunken panel that holds a drawn
 * logo and six labels, three of them links. One event filter serves the logo and the links.
 * Hovering a link makes it bold and red, and leaving makes it plain blue again. A left release on
 * a link calls mailAuthor, checkUpdate or openSite, and a left release on the logo closes the box.
 * m_showing is set by showAbout and cleared by the finished signal, so a second call does not
 * reopen a box that is already up.
 */
#include "app/aboutbox.h"

#include "app/colors.h"
#include "app/helpmenu.h"
#include "core/buildsettings.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kLinkColor(Qt::blue);
const QColor kHotColor(Qt::red);

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->move(x, y);
    // The label is sized to its text, so it needs no width of its own.
    l->adjustSize();
    return l;
}
} // namespace

TForm3::TForm3(AppContext& ctx, QWidget* owner)
    : QDialog(owner,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Записная книжка \"") + QStringLiteral(DORVEK_VERSION_TEXT) + QLatin1Char('"'));
    setModal(true);
    setFixedSize(277, 134);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(4, 4, 269, 125);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAutoFillBackground(true);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(10, 10, 65, 65);
    // Drawn at the label's own 65 pixels, so no scaling is needed.
    Image1->setPixmap(logo(65));
    Image1->setCursor(Qt::PointingHandCursor);

    Label1 = label(Panel1, "Label1", QStringLiteral("Автор программы:"), 86, 8);
    Label2 = label(Panel1, "Label2", QStringLiteral(DORVEK_AUTHOR_NAME), 86, 24);
    QFont nameFont = Label2->font();
    nameFont.setPixelSize(16);
    nameFont.setBold(true);
    Label2->setFont(nameFont);
    // Sized again because the first adjustSize measured the text in the default font.
    Label2->adjustSize();
    Label3 = label(Panel1, "Label3", QStringLiteral("e-mail:"), 86, 50);
    Label4 = label(Panel1, "Label4", QStringLiteral(DORVEK_SUPPORT_EMAIL), 86, 66);
    Label6 = label(Panel1, "Label6", QStringLiteral(DORVEK_SITE_URL), 86, 84);
    Label5 = label(Panel1, "Label5", QStringLiteral("Проверить обновление"), 86, 102);

    for (QLabel* link : { Label4, Label5, Label6 }) {
        link->setCursor(Qt::PointingHandCursor);
        link->setAttribute(Qt::WA_Hover);
        // Starts each link in its plain blue look.
        setHot(link, false);
        link->installEventFilter(this);
    }
    Image1->installEventFilter(this);
    // finished follows both done() from the logo and closing by the title-bar button, so m_showing
    // is cleared either way.
    connect(this, &QDialog::finished, this, [this] { m_showing = false; });
}

void TForm3::showAbout()
{
    if (m_showing)
        return;
    m_showing = true;
    // Centres the box on the owner's frame by moving its top-left corner to the owner's centre
    // minus half its own size. Without a visible owner it keeps its position.
    if (parentWidget() && parentWidget()->isVisible())
        move(parentWidget()->frameGeometry().center() - rect().center());
    // Modal to the whole program (setModal), without an event loop of its
    // own: the main tick goes on while the box is up.
    show();
    raise();
    activateWindow();
}

void TForm3::setThemeColors(const QColor& background, const QColor& panel)
{
    applyThemeColors(this, Panel1, background, panel);
    // The links keep their own colours over the panel's palette.
    for (QLabel* link : { Label4, Label5, Label6 })
        setHot(link, link->font().bold());
}

QPixmap TForm3::logo(int size)
{
    // A closed notebook: dark red cover, white page edges, a ring binding.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is drawn in a 65-unit square and scaled, so logo(130) draws the same
    // picture twice as large.
    const qreal s = size / 65.0;
    p.scale(s, s);
    p.setPen(Qt::NoPen);
    // The page edges are drawn first and the cover over them, shifted left, so the white edges
    // show along the right and bottom. The darker strip is the spine.
    p.setBrush(QColor(245, 245, 240));
    p.drawRoundedRect(QRectF(14, 6, 46, 54), 4, 4);
    p.setBrush(QColor(150, 30, 30));
    p.drawRoundedRect(QRectF(8, 4, 46, 56), 4, 4);
    p.setBrush(QColor(120, 20, 20));
    p.drawRect(QRectF(8, 4, 8, 56));
    p.setPen(QPen(QColor(200, 200, 200), 2));
    // Six ring lines, at y 10, 18, 26, 34, 42 and 50.
    for (int y = 10; y <= 54; y += 8)
        p.drawLine(QPointF(4, y), QPointF(14, y));
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(16, 4, 38, 56), Qt::AlignCenter, QStringLiteral("D"));
    return pm;
}

void TForm3::setHot(QLabel* link, bool hot)
{
    QFont f = link->font();
    f.setBold(hot);
    link->setFont(f);
    QPalette p = link->palette();
    p.setColor(QPalette::WindowText, hot ? kHotColor : kLinkColor);
    link->setPalette(p);
    // Resized because bold text is wider than plain.
    link->adjustSize();
}

void TForm3::linkClicked(QLabel* link)
{
    if (link == Label4)
        mailAuthor(m_ctx);
    else if (link == Label5)
        checkUpdate(m_ctx);
    else if (link == Label6)
        openSite(m_ctx);
}

bool TForm3::eventFilter(QObject* watched, QEvent* event)
{
    // A left-button release is computed once, for the logo and for the links.
    const bool release
        = event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (watched == Image1) {
        if (release)
            done(QDialog::Accepted);
        // Events are not consumed; the logo's release still reaches the base filter after done().
        return QDialog::eventFilter(watched, event);
    }
    auto* link = qobject_cast<QLabel*>(watched);
    if (link && (link == Label4 || link == Label5 || link == Label6)) {
        switch (event->type()) {
        case QEvent::Enter:
            setHot(link, true);
            break;
        case QEvent::Leave:
            setHot(link, false);
            break;
        case QEvent::MouseButtonRelease:
            // Releases of other mouse buttons do not open a link.
            if (release)
                linkClicked(link);
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
