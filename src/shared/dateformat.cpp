/*
 * Expands a date and time format for the notepad's stamp by replacing each token once, at its
 * first occurrence, in a fixed order, using Russian month and weekday names. expandTimeFormat pads
 * a one-character format and then hands it to expandTokens, which calls ReplaceToken once per
 * token.
 */
#include "shared/dateformat.h"

#include <array>

namespace {

// The nominative month names, indexed by month minus one, so January is index 0.
const std::array<QString, 12> kMonths = {
    QStringLiteral("январь"),
    QStringLiteral("февраль"),
    QStringLiteral("март"),
    QStringLiteral("апрель"),
    QStringLiteral("май"),
    QStringLiteral("июнь"),
    QStringLiteral("июль"),
    QStringLiteral("август"),
    QStringLiteral("сентябрь"),
    QStringLiteral("октябрь"),
    QStringLiteral("ноябрь"),
    QStringLiteral("декабрь"),
};
// The genitive forms, used by the token M1 ("18 декабря").
const std::array<QString, 12> kMonthsGenitive = {
    QStringLiteral("января"),
    QStringLiteral("февраля"),
    QStringLiteral("марта"),
    QStringLiteral("апреля"),
    QStringLiteral("мая"),
    QStringLiteral("июня"),
    QStringLiteral("июля"),
    QStringLiteral("августа"),
    QStringLiteral("сентября"),
    QStringLiteral("октября"),
    QStringLiteral("ноября"),
    QStringLiteral("декабря"),
};
// Qt numbers the weekdays from Monday = 1 to Sunday = 7.
const std::array<QString, 7> kWeekdays = {
    QStringLiteral("понедельник"),
    QStringLiteral("вторник"),
    QStringLiteral("среда"),
    QStringLiteral("четверг"),
    QStringLiteral("пятница"),
    QStringLiteral("суббота"),
    QStringLiteral("воскресенье"),
};

// Pads to two digits with leading zeros: 5 gives "05", 42 stays "42".
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString ReplaceToken(const QString& text, const QString& token, const QString& value)
{
    // Finds only the first occurrence, so a token that appears twice keeps its second copy as
    // literal text.
    const qsizetype at = text.indexOf(token, 0, Qt::CaseSensitive);
    // The empty token is checked here because indexOf of an empty text returns 0, which would
    // splice the value in at the front.
    if (token.isEmpty() || at < 0)
        return text;
    return text.left(at) + value + text.mid(at + token.size());
}

QString expandTokens(const QString& format, const QDateTime& now)
{
    const QTime t = now.time();
    const QDate d = now.date();
    // Hour 0 and hour 12 both give 12; 13 gives 1.
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const int year = d.year();

    QString s = format;
    // The order matters: "mm" and "MM" go before "M", and "yy" before "y", so the longer tokens
    // claim their letters first. The inserted values are digits or Cyrillic names, so no later
    // Latin token can match inside them. For "H:mm" at 09:05, this step gives "H:05" and then H
    // gives "9:05".
    s = ReplaceToken(s, QStringLiteral("mm"), twoDigits(t.minute()));
    s = ReplaceToken(s, QStringLiteral("ss"), twoDigits(t.second()));
    s = ReplaceToken(s, QStringLiteral("MM"), kMonths[d.month() - 1]);
    s = ReplaceToken(s, QStringLiteral("M1"), kMonthsGenitive[d.month() - 1]);
    s = ReplaceToken(s, QStringLiteral("DD"), kWeekdays[d.dayOfWeek() - 1]);
    s = ReplaceToken(s, QStringLiteral("yy"), QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')));
    s = ReplaceToken(s, QStringLiteral("d"), twoDigits(d.day()));
    s = ReplaceToken(s, QStringLiteral("M"), twoDigits(d.month()));
    s = ReplaceToken(s, QStringLiteral("h"), QString::number(hour12));
    s = ReplaceToken(s, QStringLiteral("H"), QString::number(t.hour()));
    s = ReplaceToken(s, QStringLiteral("y"), twoDigits(year % 100));
    return s;
}

// An empty format becomes a single blank, which still fails the size check, so it returns false
// and *sample is left as it was. "x" becomes "x " and expands.
bool expandTimeFormat(const QString& format, const QDateTime& now, QString* sample)
{
    QString f = format;
    if (f.size() <= 1)
        f += QLatin1Char(' ');
    if (f.size() <= 1)
        return false;
    *sample = expandTokens(f, now);
    return true;
}
