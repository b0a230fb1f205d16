/*
 * Runs the desktop clock window. Five scaled labels side by side mirror the main clock's pictures,
 * which TM2 copies in. Its place and translucency live in the SettingsStore under the four Time.*
 * keys. placeFromSettings and applyStartOptions read those keys at start; setTranslucent, setLevel
 * and moveEvent write them in memory as they change; saveOnExit writes the last place and saves.
 * An event filter on the labels hides the window on a double click and drags it on a press,
 * through the window manager or by following the pointer.
 */
#include "alarms/desktopclock.h"

#include "core/option.h"
#include "core/settingsstore.h"
#include "core/values.h"
#include "shared/sharedoptions.h"

#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

namespace {
constexpr TextOption kLeft { "Time.Left" };
constexpr TextOption kTop { "Time.Top" };
constexpr TextOption kBlend { "Time.Blend" }; // "1": translucent
constexpr TextOption kBlendVal { "Time.BlendVal" }; // the opacity, 0..255
} // namespace

TFormTime::TFormTime(SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("TFormTime"));
    setWindowTitle(QStringLiteral("Часы"));
    // The labels below fill the 153-pixel width at x 0..33, 32..65, 64..89, 88..121 and 120..153,
    // so neighbours overlap by one pixel.
    setFixedSize(153, 49);
    const struct
    {
        QLabel** label;
        const char* name;
        int x;
        int width;
    } places[] = { { &Image1, "Image1", 0, 33 }, { &Image2, "Image2", 32, 33 }, { &Image3, "Image3", 64, 25 },
        { &Image4, "Image4", 88, 33 }, { &Image5, "Image5", 120, 33 } };
    // The order of `places` is the order of m_slots, which TM2 pairs index by index with the main
    // window's slots, so the separator must stay third.
    for (const auto& p : places) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(p.name));
        l->setGeometry(p.x, 0, p.width, 49);
        // Whatever picture is copied in is stretched to the label's size.
        l->setScaledContents(true);
        l->installEventFilter(this);
        *p.label = l;
        m_slots << l;
    }
}

void TFormTime::placeFromSettings()
{
    // Starting from the current position, a missing key leaves that coordinate as it was.
    QPoint p = pos();
    const QString left = kLeft.stored(m_settings);
    const QString top = kTop.stored(m_settings);
    if (left != SettingsStore::NoValue)
        p.setX(ParseInt(left));
    if (top != SettingsStore::NoValue)
        p.setY(ParseInt(top));
    move(p);
}

void TFormTime::applyStartOptions()
{
    const QString start = kClockStart.stored(m_settings);
    // With no stored Time.Start nothing is written and the window stays hidden.
    if (start != SettingsStore::NoValue) {
        if (start == QLatin1String("1")) {
            // The page's box ticks and stores its "1" again; the save need
            // not hold up the start.
            kClockStart.writeSoon(m_settings, start);
            show();
        } else {
            // Any stored value other than "1" is stored back as "0".
            kClockStart.writeSoon(m_settings, QStringLiteral("0"));
        }
    }
    const QString blend = kBlend.stored(m_settings);
    // An absent Time.Blend leaves the window opaque and writes nothing; any value other than "1"
    // is stored as "0" and the level is never read.
    if (blend == SettingsStore::NoValue)
        return;
    if (blend != QLatin1String("1")) {
        kBlend.write(m_settings, QStringLiteral("0"));
        return;
    }
    // setTranslucent applies the level held in m_level, 0 at first, until setLevel replaces it
    // with the stored one.
    setTranslucent(true);
    const QString level = kBlendVal.stored(m_settings);
    if (level != SettingsStore::NoValue)
        setLevel(ParseInt(level));
}

void TFormTime::setTranslucent(bool on)
{
    m_translucent = on;
    kBlend.write(m_settings, on ? QStringLiteral("1") : QStringLiteral("0"));
    applyOpacity();
}

void TFormTime::setLevel(int level)
{
    // Out-of-range levels are clamped before they are stored: 300 becomes 255 and -5 becomes 0.
    m_level = qBound(0, level, 255);
    kBlendVal.write(m_settings, QString::number(m_level));
    applyOpacity();
}

void TFormTime::applyOpacity()
{
    // Level 128 gives an opacity of about 0.502; with translucency off the level is ignored and
    // the window is opaque.
    setWindowOpacity(m_translucent ? m_level / 255.0 : 1.0);
}

void TFormTime::saveOnExit()
{
    if (!m_everShown && kLeft.stored(m_settings) == SettingsStore::NoValue)
        return;
    kLeft.write(m_settings, QString::number(x()));
    kTop.write(m_settings, QString::number(y()));
    m_settings.saveIfChanged();
}

void TFormTime::TM2(const QList<QLabel*>& from)
{
    // Stops early when `from` has fewer than five labels.
    for (int i = 0; i < 5 && i < from.size(); ++i)
        m_slots[i]->setPixmap(from[i]->pixmap());
}

bool TFormTime::eventFilter(QObject* watched, QEvent* e)
{
    auto* label = qobject_cast<QLabel*>(watched);
    // Events of any other object go to the base filter untouched.
    if (!label || !m_slots.contains(label))
        return QWidget::eventFilter(watched, e);
    // Only the mouse events below are read as mouse events.
    auto mouse = [e] { return static_cast<QMouseEvent*>(e); };
    switch (e->type()) {
    case QEvent::MouseButtonDblClick:
        hide();
        return true;
    case QEvent::MouseButtonPress:
        // The window manager moves the window when it can; otherwise the
        // window follows the pointer itself.
        if (windowHandle() && windowHandle()->startSystemMove())
            return true;
        // Fallback drag: the pointer's offset from the window corner is kept, so the window does
        // not jump under the pointer.
        m_dragging = true;
        m_dragOffset = mouse()->globalPosition().toPoint() - pos();
        return true;
    case QEvent::MouseMove:
        if (m_dragging)
            move(mouse()->globalPosition().toPoint() - m_dragOffset);
        // Moves are consumed only during a fallback drag.
        return m_dragging;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        return true;
    default:
        return QWidget::eventFilter(watched, e);
    }
}

void TFormTime::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    m_everShown = true;
}

void TFormTime::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    // Moves while the window is hidden write nothing.
    if (isVisible()) {
        kLeft.write(m_settings, QString::number(x()));
        kTop.write(m_settings, QString::number(y()));
    }
}
