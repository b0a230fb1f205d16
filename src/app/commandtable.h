#pragma once
// The organizer's named commands: the rows of the main menu (their texts,
// shortcuts and fixed names, in menu order) and the handler each feature
// binds to a name.
//
// Only names that a menu row has can be bound, and each by one feature at a
// time; anything else is refused and noted in errors(), which a test checks
// with every feature in place. A command with no handler is shown disabled.

#include "core/registration.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// One row of the main menu: where it goes, its text, its shortcut and the
// fixed name. A row with an empty name is a separator.
struct MenuRow
{
    const char* menu; // top-level menu text, or "menu|submenu"
    const char* text;
    const char* shortcut;
    const char* name;
};

// The whole main menu, in order.
const std::vector<MenuRow>& mainMenuRows();

class CommandTable : public QObject
{
    Q_OBJECT
public:
    // The names of the menu's rows are the commands there are.
    explicit CommandTable(QObject* parent = nullptr);

    bool exists(const QString& name) const { return m_known.contains(name); }
    bool isBound(const QString& name) const { return m_handlers.contains(name); }

    // Binds the handler to the name for as long as the handle lives.
    Registration bind(const QString& name, std::function<void()> handler);
    // Runs the command's handler; false when none is bound.
    bool run(const QString& name) const;

    const QStringList& errors() const { return m_errors; }

signals:
    void boundChanged(const QString& name, bool bound);

private:
    struct Handler
    {
        quint64 id;
        std::function<void()> fn;
    };
    QSet<QString> m_known;
    QHash<QString, Handler> m_handlers;
    QStringList m_errors;
    quint64 m_nextId = 1;
};
