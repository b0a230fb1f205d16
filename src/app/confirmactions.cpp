/*
 * Keeps, per question tag, the "Да" step, an optional refusal step and whether the box stays open
 * after "Да". add refuses a tag that is taken. The handle it returns removes the entry only while
 * the entry still carries the id given at registration, so an old handle cannot remove a later
 * owner's tag.
 */
#include "app/confirmactions.h"

Registration ConfirmActions::add(
    const QString& tag, std::function<void()> yes, std::function<void()> no, AfterYes after)
{
    if (m_tags.contains(tag)) {
        m_errors << QStringLiteral("question tag \"%1\" registered twice").arg(tag);
        return {};
    }
    const quint64 id = m_nextId++;
    m_tags.insert(tag, Tag { std::move(yes), std::move(no), after, id });
    return Registration([this, tag, id] {
        const auto it = m_tags.constFind(tag);
        if (it != m_tags.constEnd() && it->id == id)
            m_tags.remove(tag);
    });
}

ConfirmActions::YesOutcome ConfirmActions::yes(const QString& tag) const
{
    const auto it = m_tags.constFind(tag);
    if (it == m_tags.constEnd())
        return YesOutcome::NoAction;
    // The action may take its own registration back: keep what is needed.
    const AfterYes after = it->after;
    const std::function<void()> action = it->yes;
    if (action)
        action();
    // A registered tag whose "Да" function is empty still reports Closed or KeptOpen; only an
    // unregistered tag gives NoAction.
    return after == AfterYes::KeepOpen ? YesOutcome::KeptOpen : YesOutcome::Closed;
}

void ConfirmActions::no(const QString& tag) const
{
    const auto it = m_tags.constFind(tag);
    if (it == m_tags.constEnd() || !it->no)
        return;
    // Copied before the call for the same reason as in yes: the refusal step may drop its own
    // registration and remove the hash entry.
    const std::function<void()> action = it->no;
    action();
}
