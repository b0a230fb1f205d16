/*
 * Turns stored texts into the start values of the break reminder and coffee timer, and steps both
 * counters once per minute change; the feature then reads caption for the tray entry.
 */
#include "breaks/breakrules.h"

#include "core/values.h"

#include <QRegularExpression>

namespace {

bool isWholeNumber(const QString& s)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    return number.match(s).hasMatch();
}

} // namespace

// Example: stored "45" gives "45" and sets *upDown to 45; stored "5" keeps the text "5" but
// *upDown is clamped to 10; "700" gives "001" and leaves *upDown untouched.
QString storedPausarText(const QString& stored, int* upDown)
{
    if (stored == SettingsStore::NoValue || !isWholeNumber(stored))
        return QString::fromLatin1(kDefaultPausarText);
    const int n = ParseInt(stored);
    if (n < 1 || n > kPausarMax)
        return QString::fromLatin1(kDefaultPausarText);
    if (upDown)
        *upDown = qBound(kPausarMin, n, kPausarMax);
    return stored;
}

int storedKofeMinutes(const QString& stored)
{
    if (stored == SettingsStore::NoValue)
        return kKofeDefault;
    const int n = ParseInt(stored);
    if (n == 0)
        return 5;
    return n < kKofeMin || n > kKofeMax ? kKofeDefault : n;
}

bool BreakReminder::minuteStep(const QString& intervalText)
{
    if (!m_on)
        return false;
    // The count is 16 bits wide; the interval is at most 600.
    if (m_count < 0xffff)
        ++m_count;
    // Example: with "30" the steps count 1 to 30; the thirtieth returns true and resets the count
    // to 0. With "001" every step is due.
    if (m_count < ParseInt(intervalText))
        return false;
    m_count = 0;
    return true;
}

void CoffeeTimer::toggle(const QString& minutesText)
{
    if (m_on) {
        m_on = false;
        return;
    }
    m_on = true;
    m_left = qMax(0, ParseInt(minutesText));
}

// Started with 7, seven steps bring m_left to 0 and the eighth, if ready, is Done; while not ready
// it stays at 0 and returns Counted.
CoffeeTimer::Step CoffeeTimer::minuteStep(bool ready)
{
    if (!m_on)
        return Step::Idle;
    if (ready && m_left == 0) {
        m_on = false;
        return Step::Done;
    }
    if (m_left > 0)
        --m_left;
    return Step::Counted;
}

QString CoffeeTimer::caption(const QString& name) const
{
    if (!m_on)
        return name;
    return name + QStringLiteral("\r\n") + QString::number(m_left) + QStringLiteral(" мин.");
}
