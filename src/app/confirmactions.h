#pragma once
// What the confirmation box does for each question tag.
//
// A feature registers the action of its own tag; the box knows no feature.
// "Да" runs the tag's action and then closes and resets the box (unless the
// tag is registered as keeping the box open, like the shutdown countdown);
// a tag with no action leaves the box open and unchanged. "Нет" runs the
// tag's optional refusal step and always closes and resets the box.

#include <QHash>
#include <QString>
#include <functional>

class ConfirmActions
{
public:
    enum class AfterYes { CloseAndReset, KeepOpen };
    enum class YesOutcome { NoAction, Closed, KeptOpen };

    void registerYes(const QString& tag, std::function<void()> action, AfterYes after = AfterYes::CloseAndReset);
    void registerNo(const QString& tag, std::function<void()> action);

    bool hasYes(const QString& tag) const { return m_yes.contains(tag); }

    // Runs the "Да" action of the tag (exact, case-sensitive match).
    YesOutcome yes(const QString& tag) const;
    // Runs the refusal step of the tag, if any.
    void no(const QString& tag) const;

private:
    struct Yes
    {
        std::function<void()> action;
        AfterYes after;
    };
    QHash<QString, Yes> m_yes;
    QHash<QString, std::function<void()>> m_no;
};
