#include "reminders/reminderstore.h"

#include "core/biglist.h"
#include "core/textfile.h"

const QString ReminderStore::EndLine = QStringLiteral("&END&;");

namespace {

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString hourMinute(const ReminderStore::Fields& f)
{
    return QString::number(f.hour) + QLatin1Char(':') + two(f.minute);
}

} // namespace

QStringList ReminderStore::modeNames()
{
    return { QStringLiteral("В заданное время"), QStringLiteral("Каждые 5 минут"), QStringLiteral("Каждые 10 минут"),
        QStringLiteral("Каждый час"), QStringLiteral("Ежедневно"), QStringLiteral("Еженедельно"),
        QStringLiteral("Ежемесячно"), QStringLiteral("При включении программы") };
}

QStringList ReminderStore::dayCodes()
{
    return { QStringLiteral("Mo"), QStringLiteral("Tu"), QStringLiteral("We"), QStringLiteral("Th"),
        QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("Su") };
}

QStringList ReminderStore::headerLines(Mode mode, const Fields& f)
{
    const QString dollar = QStringLiteral("$");
    switch (mode) {
    case AtTime:
        return { two(f.day) + QLatin1Char('.') + two(f.month), hourMinute(f) };
    case Every5Minutes:
        return { dollar, QStringLiteral("time05") };
    case Every10Minutes:
        return { dollar, QStringLiteral("timet") + two(f.minute).right(1) };
    case Hourly:
        return { dollar, QStringLiteral("hour ") + two(f.minute) };
    case Daily:
        return { dollar, QStringLiteral("day ") + hourMinute(f) };
    case Weekly: {
        const QString code = dayCodes().contains(f.dayCode) ? f.dayCode : QStringLiteral("Mo");
        return { dollar, QStringLiteral("dayw ") + code + QLatin1Char(' ') + hourMinute(f) };
    }
    case Monthly:
        return { dollar, QStringLiteral("mes ") + two(f.day) + QLatin1Char(' ') + hourMinute(f) };
    case AtProgramStart:
        return { dollar, QStringLiteral("com_on") };
    }
    return {};
}

QStringList ReminderStore::escapeText(const QStringList& text, const Fields& f)
{
    const QString ownDate = two(f.day) + QLatin1Char('.') + two(f.month);
    QStringList out;
    out.reserve(text.size());
    for (const QString& line : text) {
        if (line == EndLine || line == QLatin1String("$"))
            out << QLatin1Char(' ') + line;
        else if (line == ownDate)
            out << QLatin1Char(' ') + line + QLatin1Char(' ');
        else
            out << line;
    }
    return out;
}

QString ReminderStore::listLine(const QString& header1, const QString& header2, const QStringList& text)
{
    QString s = header1 + QLatin1Char(' ') + header2 + QStringLiteral(" - ");
    for (const QString& line : text) {
        if (s.size() > ListLineCut)
            break; // the rest is cut off anyway
        s += QLatin1Char(' ');
        s += QStringView(line).left(ListLineCut + 1);
    }
    if (s.size() > ListLineCut)
        s.truncate(ListLineCut);
    return s + QStringLiteral("...");
}

QList<ReminderStore::Span> ReminderStore::spans(const QStringList& lines, qsizetype from)
{
    QList<Span> out;
    const qsizetype count = lines.size();
    qsizetype i = from;
    while (i < count - 1) {
        qsizetype j = i + 2;
        while (j < count - 1 && lines.at(j) != EndLine)
            ++j;
        Span s;
        s.first = i;
        s.last = qMin(j, count - 1);
        s.terminated = j < count && lines.at(j) == EndLine;
        out << s;
        i = j + 1;
    }
    return out;
}

QString ReminderStore::listLineOf(const QStringList& lines, const Span& s)
{
    // The text runs up to the terminator; without one it stops before the
    // very last line of the file.
    const qsizetype textEnd = s.terminated ? s.last : qMin(s.last, lines.size() - 1);
    const qsizetype textBegin = s.first + 2;
    const QStringList text = textEnd > textBegin ? lines.mid(textBegin, textEnd - textBegin) : QStringList();
    return listLine(lines.at(s.first), lines.at(s.first + 1), text);
}

QStringList ReminderStore::buildListLines(const QStringList& lines)
{
    QStringList out;
    const QList<Span> all = spans(lines);
    out.reserve(all.size());
    for (const Span& s : all)
        out << listLineOf(lines, s);
    return out;
}

void ReminderStore::setLines(const QStringList& lines)
{
    m_lines = lines;
    m_spans.clear();
    m_list.clear();
    relistFrom(0);
}

void ReminderStore::relistFrom(qsizetype record)
{
    // The walk is the same from any record's first line as from the top, so
    // the records before `record` keep their places and list lines.
    m_spans.resize(record);
    m_list.resize(record);
    const qsizetype from = record == 0 ? 0 : m_spans.last().last + 1;
    const QList<Span> tail = spans(m_lines, from);
    if (record == 0) {
        // Only a whole list is reserved for: a reserve beyond the capacity
        // copies every line there is.
        m_spans.reserve(tail.size());
        m_list.reserve(tail.size());
    }
    for (const Span& s : tail) {
        m_spans << s;
        m_list << listLineOf(m_lines, s);
    }
}

void ReminderStore::closeLastRecord()
{
    // A new record must not be read as the text of an unterminated last one,
    // nor pair up with a single stray line as its header.
    const qsizetype covered = m_spans.isEmpty() ? 0 : m_spans.last().last + 1;
    if (!m_spans.isEmpty() && !m_spans.last().terminated)
        m_lines << EndLine;
    else if (covered < m_lines.size())
        m_lines << QString() << EndLine; // a lone last line becomes a record of its own
}

bool ReminderStore::add(Mode mode, const Fields& fields, const QStringList& text)
{
    if (mode == AtTime && text.isEmpty())
        return false;
    // A mode without header lines would make a record that is never due.
    if (mode < AtTime || mode >= ModeCount)
        return false;
    closeLastRecord();
    m_lines << headerLines(mode, fields) << escapeText(text, fields) << EndLine;
    // Only the end is listed again: the last record may have been closed.
    relistFrom(qMax<qsizetype>(0, m_spans.size() - 1));
    return true;
}

bool ReminderStore::removeAt(int index)
{
    if (index < 0 || index >= m_spans.size())
        return false;
    const Span s = m_spans.at(index);
    const qsizetype count = s.last - s.first + 1;
    takeOut(m_lines, s.first, count);
    takeOut(m_spans, index);
    takeOut(m_list, index);
    // The records after it move up by its lines.
    for (auto it = m_spans.begin() + index; it != m_spans.end(); ++it) {
        it->first -= count;
        it->last -= count;
    }
    return true;
}

bool ReminderStore::load(const QString& path, QString* error)
{
    QStringList lines;
    if (!isRegularFile(path)) {
        setLines({});
        return true;
    }
    if (!readTextLines(path, &lines, error)) {
        setLines({});
        return false;
    }
    setLines(lines);
    return true;
}

bool ReminderStore::write(const QString& path, QString* error) const
{
    return writeTextLines(path, m_lines, error);
}
