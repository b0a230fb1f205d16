/*
 * Keeps the offers that features register and answers callers with a default, an empty value or
 * false when nothing is offered. Each offer returns a Registration whose closure removes that
 * entry. Where an id is stored beside an entry, the closure removes the entry only if the id still
 * matches. So an older handle that dies after a newer offer to the same key leaves the newer offer
 * in place.
 */
#include "app/capabilities.h"

#include <algorithm>

void LiveOptions::setGeneral(const GeneralState& state)
{
    // An equal state emits nothing, so listeners hear only real changes.
    if (state == m_general)
        return;
    m_general = state;
    emit generalChanged();
}

void LiveOptions::setTray(const QByteArray& picture, const QString& tip)
{
    if (picture == m_trayPicture && tip == m_trayTip)
        return;
    m_trayPicture = picture;
    m_trayTip = tip;
    emit trayChanged();
}

Registration TextViews::addLookTarget(const QString& tag, LookTarget target)
{
    m_looks.insert(tag, std::move(target));
    // take() removes the waiting work as it fetches it, so it runs only once, after the new target
    // is already stored.
    if (const std::function<void()> waiting = m_waitingForLook.take(tag))
        waiting();
    return Registration([this, tag] { m_looks.remove(tag); });
}

void TextViews::whenLookTarget(const QString& tag, std::function<void()> work)
{
    if (m_looks.contains(tag))
        work();
    else
        m_waitingForLook.insert(tag, std::move(work));
}

ListLook TextViews::currentLook(const QString& tag) const
{
    const auto it = m_looks.constFind(tag);
    // A missing tag or an empty current function both give the default ListLook.
    return it != m_looks.cend() && it->current ? it->current() : ListLook();
}

bool TextViews::applyLook(const QString& tag, const ListLook& look)
{
    const auto it = m_looks.constFind(tag);
    if (it == m_looks.cend() || !it->apply)
        return false;
    it->apply(look);
    return true;
}

Registration SettingsPages::addPage(int order, const QString& caption, std::function<void(QWidget* sheet)> build)
{
    // A duplicate order is refused with an empty handle, which leaves the orders unique.
    if (std::any_of(m_pages.begin(), m_pages.end(), [order](const auto& p) { return p.second.order == order; }))
        return {};
    const quint64 id = m_nextId++;
    // Pages are kept in offer order; only pages() sorts, and it sorts a copy.
    m_pages.push_back({ id, Page { order, caption, std::move(build) } });
    return Registration([this, id] { std::erase_if(m_pages, [id](const auto& p) { return p.first == id; }); });
}

std::vector<SettingsPages::Page> SettingsPages::pages() const
{
    std::vector<Page> out;
    for (const auto& p : m_pages)
        out.push_back(p.second);
    // The orders are unique, so it does not matter that std::sort is not stable.
    std::sort(out.begin(), out.end(), [](const Page& a, const Page& b) { return a.order < b.order; });
    return out;
}

Registration TrayEntries::addAction(const QString& entry, std::function<void(const QRect& popup)> act)
{
    const quint64 id = m_nextId++;
    // A second action for the same entry replaces the first. The first handle then finds a
    // different id and leaves the new action alone.
    m_actions.insert(entry, { id, std::move(act) });
    return Registration([this, entry, id] {
        const auto it = m_actions.constFind(entry);
        if (it != m_actions.cend() && it->first == id)
            m_actions.remove(entry);
    });
}

bool TrayEntries::run(const QString& entry, const QRect& popup) const
{
    const auto it = m_actions.constFind(entry);
    if (it == m_actions.cend() || !it->second)
        return false;
    it->second(popup);
    return true;
}

void TrayEntries::setCaption(const QString& entry, const QString& caption)
{
    // contains() is checked because value() gives an empty string for a missing entry. An empty
    // caption for a new entry is therefore still stored and announced.
    if (m_captions.value(entry) == caption && m_captions.contains(entry))
        return;
    m_captions.insert(entry, caption);
    emit captionChanged(entry);
}

void TrayEntries::setLaunchList(const QStringList& entries)
{
    // This emits on every call, even with the same list.
    m_launchList = entries;
    emit launchListChanged();
}

bool NotesInbox::add(const QStringList& lines, const QString& refusal) const
{
    if (!m_adder)
        return false;
    m_adder.get()(lines, refusal);
    return true;
}

bool CurrentEditor::insertText(const QString& text) const
{
    if (!m_editor || !m_editor.get().insert)
        return false;
    m_editor.get().insert(text);
    return true;
}

QWidget* CurrentEditor::view() const
{
    return m_editor && m_editor.get().view ? m_editor.get().view() : nullptr;
}

Registration FeedUpdates::offer(Source source)
{
    // Pre-increment makes the first id 1 and keeps 0 for "no source", which is what the closure
    // resets to.
    const quint64 id = ++m_id;
    m_source = std::move(source);
    m_sourceId = id;
    emit changed();
    return Registration([this, id] {
        if (m_sourceId == id) {
            m_source = {};
            m_sourceId = 0;
        }
    });
}

void FeedUpdates::remove(qsizetype index) const
{
    // With no source offered, remove and apply do nothing.
    if (m_source.remove)
        m_source.remove(index);
}

void FeedUpdates::apply(int minutes) const
{
    if (m_source.apply)
        m_source.apply(minutes);
}

Registration RestorableFiles::offer(const QString& relativePath, Store store)
{
    // Paths are lower-cased, so "Saves/Blocknot.sav" and "saves/blocknot.sav" name the same store.
    const QString key = relativePath.toLower();
    const quint64 id = m_nextId++;
    m_stores.insert(key, { id, std::move(store) });
    return Registration([this, key, id] {
        const auto it = m_stores.constFind(key);
        if (it != m_stores.cend() && it->first == id)
            m_stores.remove(key);
    });
}

std::function<qsizetype(const QString& path)> RestorableFiles::counter(const QString& relativePath) const
{
    // value() gives a default pair for an unknown path, so the returned function is empty.
    return m_stores.value(relativePath.toLower()).second.records;
}

bool RestorableFiles::reload(const QString& relativePath) const
{
    const auto it = m_stores.constFind(relativePath.toLower());
    if (it == m_stores.cend() || !it->second.reload)
        return false;
    it->second.reload();
    // True only when the reload counts at once. A settings file that was reloaded still reports
    // false.
    return it->second.takesEffectNow;
}

Registration SearchSources::offer(Source source)
{
    // A name already offered is refused with an empty handle, so names stay unique and open() can
    // match on the name alone.
    if (std::any_of(m_sources.begin(), m_sources.end(), [&](const auto& s) { return s.second.name == source.name; }))
        return {};
    const quint64 id = m_nextId++;
    m_sources.push_back({ id, std::move(source) });
    return Registration([this, id] { std::erase_if(m_sources, [id](const auto& s) { return s.first == id; }); });
}

QStringList SearchSources::names() const
{
    QStringList out;
    for (const auto& s : m_sources)
        out << s.second.name;
    return out;
}

SearchSnapshots SearchSources::snapshot() const
{
    SearchSnapshots out;
    for (const auto& s : m_sources)
        out.append({ s.second.name, s.second.snapshot ? s.second.snapshot() : QList<SearchChunk>() });
    return out;
}

bool SearchSources::open(const QString& source, const QString& key, qsizetype line) const
{
    for (const auto& s : m_sources) {
        // The first source with the name and an open function handles the request.
        if (s.second.name == source && s.second.open) {
            s.second.open(key, line);
            return true;
        }
    }
    return false;
}
