/*
 * Holds the live option values along with the registries through which features offer look
 * targets, settings pages, tray actions and a notes adder to one another. The setters for the
 * general state, the tray and the coffee caption emit their change signal only when the value
 * differs; setQuickLaunch emits every time. Each add or set call returns a Registration whose
 * callback undoes the entry. Tray actions and the notes adder are stamped with ids from m_nextId,
 * so an older handle cannot remove a newer registration under the same key.
 */
#include "settings/appoptions.h"

void AppOptions::setGeneral(const GeneralState& state)
{
    if (state == m_general)
        return;
    m_general = state;
    emit generalChanged();
}

void AppOptions::setTray(const QByteArray& picture, const QString& tip)
{
    if (picture == m_trayPicture && tip == m_trayTip)
        return;
    m_trayPicture = picture;
    m_trayTip = tip;
    emit trayChanged();
}

Registration AppOptions::addLookTarget(const QString& tag, LookTarget target)
{
    m_looks.insert(tag, std::move(target));
    // Work that is waiting for this tag runs once and is removed; whenLookTarget's insert keeps
    // only the latest waiting work for each tag.
    if (const std::function<void()> waiting = m_waitingForLook.take(tag))
        waiting();
    // The handle removes the tag's entry by tag alone.
    return Registration([this, tag] { m_looks.remove(tag); });
}

void AppOptions::whenLookTarget(const QString& tag, std::function<void()> work)
{
    if (m_looks.contains(tag))
        work();
    else
        m_waitingForLook.insert(tag, std::move(work));
}

ListLook AppOptions::currentLook(const QString& tag) const
{
    const auto it = m_looks.constFind(tag);
    // Also falls back to the default look when the target has no current function.
    return it != m_looks.cend() && it->current ? it->current() : ListLook();
}

bool AppOptions::applyLook(const QString& tag, const ListLook& look)
{
    const auto it = m_looks.constFind(tag);
    if (it == m_looks.cend() || !it->apply)
        return false;
    it->apply(look);
    return true;
}

Registration AppOptions::addSettingsPage(int page, std::function<void(QWidget* sheet)> build)
{
    // Ids are unique within one AppOptions, so the handle erases only its own builder even when
    // several builders share a page.
    const quint64 id = m_nextId++;
    m_pageBuilders.push_back({ id, page, std::move(build) });
    return Registration(
        [this, id] { std::erase_if(m_pageBuilders, [id](const PageBuilder& b) { return b.id == id; }); });
}

void AppOptions::buildSettingsPage(int page, QWidget* sheet) const
{
    for (const PageBuilder& b : m_pageBuilders) {
        if (b.page == page)
            b.build(sheet);
    }
}

Registration AppOptions::addTrayAction(TrayEntry entry, std::function<void(const QRect& popup)> act)
{
    const int key = int(entry);
    const quint64 id = m_nextId++;
    // insert replaces an earlier action for the same entry; the id check in the handle keeps the
    // replaced registration from removing the newer one.
    m_trayActions.insert(key, { id, std::move(act) });
    return Registration([this, key, id] {
        const auto it = m_trayActions.constFind(key);
        if (it != m_trayActions.cend() && it->first == id)
            m_trayActions.remove(key);
    });
}

bool AppOptions::runTrayAction(TrayEntry entry, const QRect& popup) const
{
    const auto it = m_trayActions.constFind(int(entry));
    if (it == m_trayActions.cend() || !it->second)
        return false;
    it->second(popup);
    return true;
}

Registration AppOptions::setNotesAdder(NotesAdder add)
{
    const quint64 id = m_nextId++;
    // The same id check applies here: a handle clears the adder only while its own adder is the
    // one installed.
    m_notesAdder = { id, std::move(add) };
    return Registration([this, id] {
        if (m_notesAdder.first == id)
            m_notesAdder = {};
    });
}

bool AppOptions::addNotes(const QStringList& lines, const QString& refusal) const
{
    if (!m_notesAdder.second)
        return false;
    m_notesAdder.second(lines, refusal);
    return true;
}

void AppOptions::setCoffeeCaption(const QString& caption)
{
    if (caption == m_coffeeCaption)
        return;
    m_coffeeCaption = caption;
    emit coffeeCaptionChanged();
}

void AppOptions::setQuickLaunch(const QStringList& entries)
{
    // Emits even when the list is unchanged.
    m_quickLaunch = entries;
    emit quickLaunchChanged();
}
