#pragma once
// The reminders' iCalendar menu items: "Сохранить как iCalendar (*.ics)" and
// "Импортировать iCalendar (*.ics)" under "&Календарь|Напоминания". The work
// is in remindersical.h; the steps around it (the file, the question about
// characters the code page lacks, the report) are FileExchange's.

#include "app/importquestion.h"
#include "shared/fileexchange.h"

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

    // The steps of the items; tests replace its file dialogs and wait for
    // its importDone().
    FileExchange& files() { return m_files; }

private:
    AppContext& m_ctx;
    std::function<RemindersTab*()> m_tab;
    ImportQuestion m_question;
    FileExchange m_files;
};
