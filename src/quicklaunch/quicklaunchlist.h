#pragma once
// The quick-launch list: named programs, in the user's order; the first
// fifteen are the main menu's slots N111 ... N1115.
//
// File "saves/quick_start.sav" (Windows-1251, CR LF, no header): one entry
// a line, "name=path", the name ending at the first "=". The file is read
// line for line without checks (a line without "=" or an empty line is an
// entry too) and rewritten whole after every change.

#include "shared/launchentry.h"

#include <QString>
#include <QStringList>

// The slots of the main menu.
inline constexpr int kQuickMenuSlots = 15;
// The longest name the name field takes.
inline constexpr int kQuickNameLength = 30;

class QuickLaunchList
{
public:
    const QStringList& entries() const { return m_entries; }
    qsizetype size() const { return m_entries.size(); }

    // Replaces the list with the file's lines; an absent file gives an empty
    // list. False, with the reason, when the file exists but cannot be read
    // (the list is then empty).
    bool load(const QString& path, QString* error = nullptr);
    // List_save: writes the list (atomically); false with the reason.
    bool save(const QString& path, QString* error = nullptr) const;

    // Appends name "=" path; only when both are non-empty and the name holds
    // no "=" (it would end the name early). Ends a taking-out.
    bool add(const QString& name, const QString& path);
    // "Редактировать": takes entry i out of the list, to come back through
    // add(); false for no entry. The entry is kept aside until then.
    bool takeOut(qsizetype i, QuickEntry* entry);
    bool isTakenOut() const { return m_takenOut; }
    // The settings window closes with an entry still taken out: it goes back
    // to the end of the list as it was (true), so no entry is lost.
    bool putBackTakenOut();
    bool remove(qsizetype i);
    // Swaps entry i with the one above (below); false at the first (last).
    bool moveUp(qsizetype i);
    bool moveDown(qsizetype i);

private:
    QStringList m_entries;
    QString m_aside; // the entry taken out, as it was
    bool m_takenOut = false;
};
