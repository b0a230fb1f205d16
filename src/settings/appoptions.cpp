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
    if (const std::function<void()> waiting = m_waitingForLook.take(tag))
        waiting();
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
