#pragma once
// The phone book's vCard menu items: "Импортировать контакты vCard" and
// " vCard (*.vcf)" under "Сохранить как...". The work is in
// contactexchange.h; the steps around it (the file, the question about
// characters the code page lacks, the report) are FileExchange's.

#include "app/importquestion.h"
#include "shared/fileexchange.h"

#include <functional>

class PhoneBookTab;
struct AppContext;

class VCardActions
{
public:
    VCardActions(AppContext& ctx, std::function<PhoneBookTab*()> tab);

    // The code-page question's tag "vcfT".
    Registration registerTag() { return m_question.registerTag(); }

    void importFile();
    void exportFile();

    // The steps of the items; tests wait for its importDone().
    FileExchange& files() { return m_files; }

private:
    AppContext& m_ctx;
    std::function<PhoneBookTab*()> m_tab;
    ImportQuestion m_question;
    FileExchange m_files;
};
