#pragma once
// A second reader of the iCalendar files the organizer writes, independent
// of libical: Python's icalendar module (Debian's python3-icalendar). It
// prints one line per VTIMEZONE ("VTIMEZONE <tzid>") and per event or to-do
// ("VEVENT <DTSTART> <TZID or -> <RRULE or -> <SUMMARY>").

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace icalcheck {

// The lines, or an empty list with *why when the module is missing (a skip)
// or the file does not read (*failed set).
inline QStringList readWithPython(const QByteArray& ics, QString* why, bool* failed)
{
    static const char* const script = R"(import sys
try:
    import icalendar
except ImportError:
    sys.exit(77)
cal = icalendar.Calendar.from_ical(sys.stdin.buffer.read())
for c in cal.walk():
    if c.name == 'VTIMEZONE':
        print('VTIMEZONE', c.get('TZID'))
    elif c.name in ('VEVENT', 'VTODO'):
        s = c.get('DTSTART')
        r = c.get('RRULE')
        print(c.name, s.to_ical().decode() if s is not None else '-',
              s.params.get('TZID', '-') if s is not None else '-',
              r.to_ical().decode() if r is not None else '-', c.get('SUMMARY'))
)";
    *failed = false;
    // Debian's own interpreter, where the Debian module is.
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
    QProcess p;
    p.start(python, { QStringLiteral("-c"), QString::fromLatin1(script) });
    if (!p.waitForStarted()) {
        *why = QStringLiteral("no python3");
        return {};
    }
    p.write(ics);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    if (p.exitCode() == 77) {
        *why = QStringLiteral("python3-icalendar is not installed");
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *failed = true;
        *why = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace icalcheck
