#pragma once
// The date and time stamp the notepad inserts ("Вставить дату\время").
//
// A format is literal text with tokens (case-sensitive):
//   H hour 0-23 without leading zero   h hour 1-12 without leading zero
//   mm minute, two digits              ss second, two digits
//   d day, two digits                  M month, two digits
//   MM month name                      M1 month name, genitive
//   DD weekday name                    y year, two digits   yy year, four digits
// Each token is replaced once, at its first occurrence, in the fixed order
// mm ss MM M1 DD yy d M h H y; so longer tokens win over shorter ones that
// share letters, and letters of the literal text that form a token are
// replaced when they come first.

#include <QDateTime>
#include <QString>

// The text with the first occurrence of the token replaced by the value;
// unchanged when the token does not occur.
QString ReplaceToken(const QString& text, const QString& token, const QString& value);

// The eleven replacements applied to the format for the moment `now`.
QString expandTokens(const QString& format, const QDateTime& now);

// The sample of the format for `now`, as the format field's sample shows it:
// a format of one character gets a blank appended; an empty format has no
// sample (false, *sample unchanged).
bool expandTimeFormat(const QString& format, const QDateTime& now, QString* sample);

// The format used when "B.Time.Format" is missing, and the sample text shown
// before any expansion.
inline const QString kDefaultTimeFormat = QStringLiteral("d M1 yyг. DD - H:mm:ss");
inline const QString kTimeSampleDesign = QStringLiteral("Пример");
