#pragma once
// What the confirmation box does for each question tag.
//
// A feature registers the action of its own tag; the box knows no feature.
// "Да" runs the tag's action and then closes and resets the box (unless the
// tag is registered as keeping the box open, like the shutdown countdown);
// a tag with no action leaves the box open and unchanged. "Нет" runs the
// tag's optional refusal step and always closes and resets the box.
//
// A tag belongs to one feature: registering a tag that is already taken is
// refused and noted in errors(), so two features cannot fight over a tag.

#include "core/registration.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class ConfirmActions
{
public:
    enum class AfterYes { CloseAndReset, KeepOpen };
    enum class YesOutcome { NoAction, Closed, KeptOpen };

    // Registers the tag's "Да" action, and optionally its refusal step. The
    // registration lasts as long as the handle.
    Registration add(const QString& tag, std::function<void()> yes, std::function<void()> no = {},
        AfterYes after = AfterYes::CloseAndReset);

    bool hasYes(const QString& tag) const { return m_tags.contains(tag); }

    // Runs the "Да" action of the tag (exact, case-sensitive match).
    YesOutcome yes(const QString& tag) const;
    // Runs the refusal step of the tag, if any.
    void no(const QString& tag) const;

    // Registrations refused so far ("tag X registered twice").
    const QStringList& errors() const { return m_errors; }

private:
    struct Tag
    {
        std::function<void()> yes;
        std::function<void()> no;
        AfterYes after;
        quint64 id;
    };
    QHash<QString, Tag> m_tags;
    QStringList m_errors;
    quint64 m_nextId = 1;
};
