/*
 * Keeps the notes as a list of whole note lines and applies each add, edit, removal, move, load
 * and save to that list. replace and removeAt ignore an index outside the list, and the two moves
 * return -1 for one. load replaces the list only after a successful read.
 */
#include "notes/notestore.h"

#include "core/clock.h"
#include "core/textfile.h"

NoteCells noteCells(const QString& line)
{
    const qsizetype n = line.size();
    // A 30-character line gives its first 9 characters as the text and characters 8 to 29 as the
    // stamp, so character 8 falls in both. A line of 21 characters or fewer has no text part; a
    // line of 22 or fewer is its own stamp.
    return { n > 21 ? line.left(n - 21) : QString(), n > 22 ? line.right(22) : line };
}

qsizetype NoteStore::add(const QString& text, const QDateTime& when)
{
    m_lines.append(noteLine(text, when));
    return m_lines.size() - 1;
}

void NoteStore::replace(qsizetype index, const QString& line)
{
    if (index >= 0 && index < m_lines.size())
        m_lines[index] = line;
}

void NoteStore::removeAt(qsizetype index)
{
    if (index >= 0 && index < m_lines.size())
        m_lines.removeAt(index);
}

qsizetype NoteStore::moveUp(qsizetype index)
{
    if (index <= 0 || index >= m_lines.size())
        return -1;
    m_lines.swapItemsAt(index, index - 1);
    return index - 1;
}

qsizetype NoteStore::moveDown(qsizetype index)
{
    if (index < 0 || index + 1 >= m_lines.size())
        return -1;
    m_lines.swapItemsAt(index, index + 1);
    return index + 1;
}

NoteStore::LoadResult NoteStore::load(const QString& path, QString* error)
{
    QByteArray bytes;
    // A failed read is Missing when no regular file is at the path and Failed otherwise; in both
    // cases m_lines keeps its old lines.
    if (!readFileBytes(path, &bytes, error))
        return isRegularFile(path) ? LoadResult::Failed : LoadResult::Missing;
    m_lines = text1251::splitLines(bytes);
    return LoadResult::Loaded;
}

bool NoteStore::save(const QString& path, QString* error) const
{
    return writeTextLines(path, m_lines, error);
}
