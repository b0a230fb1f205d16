#pragma once
// The RSS tree's OPML menu items: "Импортировать OPML..." and "Сохранить как
// OPML..." under "&Программа|RSS - новости". The work is in opml.h; the
// steps around it (the file, the question about characters the code page
// lacks, the report) are FileExchange's.

#include "app/importquestion.h"
#include "shared/fileexchange.h"

#include <functional>

class TFRSS;
struct AppContext;

class OpmlActions
{
public:
    OpmlActions(AppContext& ctx, std::function<TFRSS*()> window);

    // The code-page question's tag "opmlT".
    Registration registerTag() { return m_question.registerTag(); }

    void importFile();
    void exportFile();

    // The steps of the items; tests replace its file dialogs and wait for
    // its importDone().
    FileExchange& files() { return m_files; }

private:
    AppContext& m_ctx;
    std::function<TFRSS*()> m_window;
    ImportQuestion m_question;
    FileExchange m_files;
};
