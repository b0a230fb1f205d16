#include "app/linefield.h"

#include <QLineEdit>

LineFieldValidator::LineFieldValidator(QLineEdit* field, int typingLimit, const QString& refused)
    : QValidator(field)
    , m_field(field)
    , m_limit(typingLimit)
    , m_refused(refused)
    , m_text(field->text())
{
}

QString LineFieldValidator::withoutBreaks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue; // CR LF is one break
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            out += QLatin1Char(' ');
        else
            out += c;
    }
    return out;
}

QValidator::State LineFieldValidator::validate(QString& input, int& pos) const
{
    // A text the program set (the field is not modified since) is taken as
    // it is; so is an edit undone back to it.
    if (!m_field->isModified()) {
        m_text = input;
        return Acceptable;
    }
    // The edit replaced the middle of the old text: find what it inserted.
    const qsizetype common = qMin(m_text.size(), input.size());
    qsizetype head = 0;
    while (head < common && m_text.at(head) == input.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < common - head && m_text.at(m_text.size() - 1 - tail) == input.at(input.size() - 1 - tail))
        ++tail;
    const QString inserted = input.mid(head, input.size() - head - tail);
    QString clean = withoutBreaks(inserted);
    for (const QChar c : m_refused)
        clean.remove(c);
    if (m_limit > 0) {
        const qsizetype room = qMax(qsizetype(m_limit), m_text.size()) - (input.size() - inserted.size());
        if (clean.size() > room)
            clean.truncate(qMax(qsizetype(0), room));
    }
    if (clean != inserted) {
        input = input.left(head) + clean + input.right(tail);
        pos = int(head + clean.size());
    }
    m_text = input;
    return Acceptable;
}

void makeLineField(QLineEdit* field, int typingLimit, const QString& refused)
{
    field->setMaxLength(32767);
    field->setValidator(new LineFieldValidator(field, typingLimit, refused));
}
