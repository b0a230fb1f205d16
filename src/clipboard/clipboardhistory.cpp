/*
 * Text helpers for the history's line form, plus ClipboardHistory itself. forEachLine is the one
 * line splitter that historyLines, escapeMarkers and text share, so they agree on where lines end.
 * offer escapes a text and prepends it as a record. lines() flattens the records into
 * marker-separated lines, and AddBuffer reads one record back out of that form.
 */
#include "clipboard/clipboardhistory.h"

#include "shared/noteline.h"

#include <QDateTime>

namespace {

const QString kMarker = QString::fromLatin1(kBufferMarker);

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Calls fn(start, length) for each line of text in order (see historyLines()).
template <typename Fn> void forEachLine(const QString& text, Fn fn)
{
    // "a\r\nb\n" gives (0,1) and (3,1) and nothing after the final LF. "\r\r" gives two empty
    // lines, because a CR not followed by LF ends a line alone.
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && !isLineEnd(text.at(end)))
            ++end;
        fn(start, end - start);
        if (end < n && text.at(end) == u'\r')
            ++end;
        if (end < n && text.at(end) == u'\n')
            ++end;
        start = end;
    }
}

} // namespace

QStringList historyLines(const QString& text)
{
    QStringList out;
    forEachLine(text, [&](qsizetype start, qsizetype length) { out << text.mid(start, length); });
    return out;
}

QString escapeMarkers(const QString& text, bool* changed)
{
    if (changed)
        *changed = false;
    // A large text seldom holds the marker at all: look before walking lines.
    if (!text.contains(kMarker))
        return text;
    QList<qsizetype> at; // where a blank goes in
    forEachLine(text, [&](qsizetype start, qsizetype length) {
        // The length test comes first, so most lines are rejected without a comparison of
        // characters.
        if (length == kMarker.size() && QStringView(text).mid(start, length) == kMarker)
            at << start;
    });
    if (at.isEmpty())
        return text;
    if (changed)
        *changed = true;
    QString out;
    // One extra character for each blank inserted.
    out.reserve(text.size() + at.size());
    qsizetype from = 0;
    for (qsizetype pos : at) {
        out += QStringView(text).mid(from, pos - from);
        out += QLatin1Char(' ');
        // from stays at the marker, so the marker line itself is copied right after its blank in
        // the next piece.
        from = pos;
    }
    out += QStringView(text).mid(from);
    return out;
}

QString withoutLeadingEmptyLines(const QString& text)
{
    // Empty lines at the start are line ends at the start.
    qsizetype i = 0;
    // Any run of CR and LF counts: "\r\n\nabc" gives "abc", and a text made only of line ends
    // gives "".
    while (i < text.size() && isLineEnd(text.at(i)))
        ++i;
    return i == 0 ? text : text.mid(i);
}

QString AddBuffer(const QStringList& lines, int index)
{
    if (index < 0)
        return {};
    qsizetype i = 0;
    // Stops just past the index-th marker. For [a, #buffer, b, #buffer] and index 1, i ends at 2.
    for (int markers = 0; markers < index; ++i) {
        if (i >= lines.size())
            return {};
        if (lines.at(i) == kMarker)
            ++markers;
    }
    // Skip the empty lines before the first non-empty one of the record.
    while (i < lines.size() && lines.at(i).isEmpty())
        ++i;
    QString out;
    // The record ends at the next marker or at the end of the list.
    for (bool first = true; i < lines.size() && lines.at(i) != kMarker; ++i, first = false) {
        if (!first)
            out += QLatin1String("\r\n");
        out += lines.at(i);
    }
    return out;
}

QString bufferPreview(const QString& text)
{
    return text.left(kPreviewLength);
}

bool ClipboardHistory::offer(const QString& clipboardText, QString* writeBack)
{
    if (writeBack)
        writeBack->clear();
    if (clipboardText.isEmpty())
        return false;
    bool changed = false;
    const QString escaped = escapeMarkers(clipboardText, &changed);
    // The escaped text is the one recorded and put back on the clipboard:
    // compared so, the same text copied again is not recorded twice,
    // escaped or not.
    if (m_hasLast && escaped == m_last)
        return false;
    m_last = escaped;
    m_hasLast = true;
    // Prepending keeps the newest record at index 0.
    m_records.prepend(escaped);
    if (changed && writeBack)
        *writeBack = escaped;
    return true;
}

QString ClipboardHistory::preview(qsizetype i) const
{
    return bufferPreview(m_records.at(i));
}

QString ClipboardHistory::clipboardText(qsizetype i) const
{
    return withoutLeadingEmptyLines(m_records.at(i));
}

QString ClipboardHistory::text(qsizetype i) const
{
    const QString trimmed = withoutLeadingEmptyLines(m_records.at(i));
    QString out;
    out.reserve(trimmed.size() + trimmed.size() / 32);
    bool first = true;
    forEachLine(trimmed, [&](qsizetype start, qsizetype length) {
        if (!first)
            out += QLatin1String("\r\n");
        first = false;
        out += QStringView(trimmed).mid(start, length);
    });
    return out;
}

QStringList ClipboardHistory::lines() const
{
    QStringList out;
    for (const QString& r : m_records) {
        out += historyLines(r);
        out << kMarker;
    }
    return out;
}

bool ClipboardHistory::remove(qsizetype i)
{
    // The newest record at 0 and any index out of range are refused.
    if (!isOlderEntry(i))
        return false;
    m_records.removeAt(i);
    return true;
}

void ClipboardHistory::clear()
{
    m_records.clear();
    // With the last text forgotten, the text still on the clipboard can be recorded again.
    m_last.clear();
    m_hasLast = false;
}

ClipboardNote clipboardNote(const QString& addBufferText, const QDateTime& when)
{
    ClipboardNote note;
    note.line = noteLine(addBufferText, when);
    // The limit applies to the whole note with its lines joined by CR LF.
    note.fits = note.line.size() <= kMaxNoteLine;
    note.noteLines = historyLines(note.line);
    return note;
}
