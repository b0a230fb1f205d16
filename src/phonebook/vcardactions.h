#pragma once
// The phone book's vCard menu items: "Импортировать контакты vCard" and
// " vCard (*.vcf)" under "Сохранить как...". The work is in
// contactexchange.h; this asks for the file, asks about characters the code
// page lacks before anything is saved, and reports the result.

#include "app/importquestion.h"

#include <QStringList>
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

private:
    void applyImport(const QStringList& newLines, const QString& report);

    AppContext& m_ctx;
    std::function<PhoneBookTab*()> m_tab;
    ImportQuestion m_question;
};
