#pragma once
// The reminders' iCalendar menu items: "Сохранить как iCalendar (*.ics)" and
// "Импортировать iCalendar (*.ics)" under "&Календарь|Напоминания". The work
// is in remindersical.h; this asks for the file, asks about characters the
// code page lacks before anything is saved, and reports the result.

#include "app/importquestion.h"

#include "reminders/remindersical.h"

#include <QList>
#include <functional>

class RemindersTab;
struct AppContext;

class ReminderExchange
{
public:
    ReminderExchange(AppContext& ctx, std::function<RemindersTab*()> tab);

    // The code-page question's tag "icsT".
    Registration registerTag() { return m_question.registerTag(); }

    void importFile();
    void exportFile();

    // The file dialogs; tests replace them.
    std::function<QString(const QString& filter)> openFileDialog = chooseImportFile;
    std::function<QString(const QString& filter)> saveFileDialog = chooseExportFile;

private:
    void applyImport(const QList<ReminderEntry>& entries, const QString& report);

    AppContext& m_ctx;
    std::function<RemindersTab*()> m_tab;
    ImportQuestion m_question;
};
