/*
 * Holds the quick-launch entries as raw "name=path" lines, with room for one entry set aside while
 * it is being edited. takeOut() sets the entry aside, and add() or putBackTakenOut() ends that
 * state. load() clears the aside entry as well.
 */
#include "quicklaunch/quicklaunchlist.h"

#include "core/textfile.h"

#include <QFileInfo>

bool QuickLaunchList::load(const QString& path, QString* error)
{
    m_entries.clear();
    m_aside.clear();
    m_takenOut = false;
    const QFileInfo info(path);
    // A dangling symlink does not exist by QFileInfo's test, but it is still read. The read then
    // fails and returns false.
    if (!info.exists() && !info.isSymLink())
        return true;
    QByteArray bytes;
    if (!readFileBytes(path, &bytes, error))
        return false;
    m_entries = text1251::splitLines(bytes);
    return true;
}

bool QuickLaunchList::save(const QString& path, QString* error) const
{
    return writeTextLines(path, m_entries, error);
}

bool QuickLaunchList::add(const QString& name, const QString& path)
{
    if (name.isEmpty() || path.isEmpty() || name.contains(QLatin1Char('=')))
        return false;
    m_entries.append(name + QLatin1Char('=') + path);
    // The new entry stands for the taken-out one, so the aside text is dropped.
    m_aside.clear();
    m_takenOut = false;
    return true;
}

bool QuickLaunchList::takeOut(qsizetype i, QuickEntry* entry)
{
    if (i < 0 || i >= m_entries.size())
        return false;
    // A second entry taken out while one is aside: the first goes back.
    putBackTakenOut();
    m_aside = m_entries.takeAt(i);
    m_takenOut = true;
    if (entry)
        *entry = QuikMenuName(m_aside);
    return true;
}

bool QuickLaunchList::putBackTakenOut()
{
    if (!m_takenOut)
        return false;
    m_entries.append(std::exchange(m_aside, QString()));
    m_takenOut = false;
    return true;
}

bool QuickLaunchList::remove(qsizetype i)
{
    if (i < 0 || i >= m_entries.size())
        return false;
    m_entries.removeAt(i);
    return true;
}

bool QuickLaunchList::moveUp(qsizetype i)
{
    // Entry 0 has nothing above it, and a negative i is rejected here too.
    if (i <= 0 || i >= m_entries.size())
        return false;
    m_entries.swapItemsAt(i, i - 1);
    return true;
}

bool QuickLaunchList::moveDown(qsizetype i)
{
    if (i < 0 || i + 1 >= m_entries.size())
        return false;
    m_entries.swapItemsAt(i, i + 1);
    return true;
}
