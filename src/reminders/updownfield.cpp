/*
 * Pairs a caller's line edit with two stacked, auto-repeating arrow buttons that step an integer
 * through the range from minimum to maximum, wrapping at both ends. Every change goes through
 * setPosition(), which clamps the value, writes the text and emits changed().
 */
#include "reminders/updownfield.h"

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

UpDownField::UpDownField(QLineEdit* field, int minimum, int maximum, bool padded, QWidget* parent)
    : QWidget(parent)
    , m_field(field)
    , m_min(minimum)
    , m_max(maximum)
    , m_padded(padded)
    , m_position(minimum)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    m_up = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_up->setAutoRepeat(true);
    m_down = new QToolButton(this);
    m_down->setArrowType(Qt::DownArrow);
    m_down->setAutoRepeat(true);
    for (QToolButton* b : { m_up, m_down }) {
        b->setFixedSize(16, 11);
        // With no focus policy, clicking an arrow leaves keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        box->addWidget(b);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
    m_field->setReadOnly(true);
    m_field->setText(QStringLiteral("00"));
}

void UpDownField::setPosition(int value)
{
    // Out-of-range values are clamped, not rejected. changed() is emitted even when the value did
    // not change.
    m_position = qBound(m_min, value, m_max);
    m_field->setText(
        m_padded ? QStringLiteral("%1").arg(m_position, 2, 10, QLatin1Char('0')) : QString::number(m_position));
    emit changed(m_position);
}

void UpDownField::stepBy(int steps)
{
    const int span = m_max - m_min + 1;
    // The remainder is taken twice because C++ keeps the sign of a negative remainder. With
    // minimum 1 and maximum 12, span is 12. Stepping down from 1 gives (0 - 1) % 12 = -1, then (-1
    // + 12) % 12 = 11, so the position becomes 12. Stepping up from 12 gives 12 % 12 = 0, so the
    // position becomes 1.
    setPosition(m_min + (((m_position - m_min + steps) % span) + span) % span);
}

void UpDownField::changeEvent(QEvent* e)
{
    // The field is not made a child here, so its enabled state is copied over by hand.
    if (e->type() == QEvent::EnabledChange)
        m_field->setEnabled(isEnabled());
    QWidget::changeEvent(e);
}
