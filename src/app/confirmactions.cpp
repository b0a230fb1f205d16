#include "app/confirmactions.h"

void ConfirmActions::registerYes(const QString& tag, std::function<void()> action, AfterYes after)
{
    m_yes.insert(tag, Yes { std::move(action), after });
}

void ConfirmActions::registerNo(const QString& tag, std::function<void()> action)
{
    m_no.insert(tag, std::move(action));
}

ConfirmActions::YesOutcome ConfirmActions::yes(const QString& tag) const
{
    const auto it = m_yes.constFind(tag);
    if (it == m_yes.constEnd())
        return YesOutcome::NoAction;
    if (it->action)
        it->action();
    return it->after == AfterYes::KeepOpen ? YesOutcome::KeptOpen : YesOutcome::Closed;
}

void ConfirmActions::no(const QString& tag) const
{
    const auto it = m_no.constFind(tag);
    if (it != m_no.constEnd() && *it)
        (*it)();
}
