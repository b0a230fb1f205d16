#include "phonebook/vcardactions.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "core/programpaths.h"
#include "core/storewriter.h"
#include "phonebook/contactexchange.h"
#include "phonebook/phonebooktab.h"

#include <QFileInfo>

namespace {

const QString kFilter = QStringLiteral("Файлы vCard (*.vcf *.vcard)");
const QString kWhat = QStringLiteral("контактов");

} // namespace

VCardActions::VCardActions(AppContext& ctx, std::function<PhoneBookTab*()> tab)
    : m_ctx(ctx)
    , m_tab(std::move(tab))
    , m_question(ctx.confirm, QStringLiteral("vcfT"))
    , m_files(FileExchange::talkThrough(
                  ctx.confirm, m_question, kWhat, ConfirmPicture::Error, ConfirmPicture::Warning, ConfirmPicture::None),
          kFilter, QStringLiteral(".vcf"), QStringLiteral("телефонная книга не изменилась"))
{
    // The tab's dialogs, which tests replace.
    m_files.openFileDialog
        = [this](const QString& filter, PathChosen chosen) { m_tab()->openFileDialog(filter, std::move(chosen)); };
    m_files.saveFileDialog
        = [this](const QString& filter, PathChosen chosen) { m_tab()->saveFileDialog(filter, std::move(chosen)); };
}

void VCardActions::importFile()
{
    PhoneBookTab* tab = m_tab();
    // The plan is made against the whole book: wait until it is read.
    if (!tab->isLoaded()) {
        tab->whenLoaded([this] { importFile(); });
        return;
    }
    emit tab->showTabRequested();
    m_files.importFile([this](const QString&, const QByteArray& bytes) {
        PhoneBookTab* current = m_tab();
        const ContactImportPlan plan = planVCardImport(current->store().lines(), bytes);
        FileExchange::ImportPlan steps;
        steps.report = plan.summary.text(kWhat);
        steps.unencodable = plan.summary.unencodable;
        steps.count = plan.newLines.size();
        steps.dataFile = current->storePath();
        steps.apply = [this, newLines = plan.newLines](QString* failed, QString* error) {
            PhoneBookTab* page = m_tab();
            if (!page->isLoaded()) {
                // The book was read again while the question was up: ask
                // anew against what is in it now.
                page->whenLoaded([this] { importFile(); });
                return false;
            }
            if (page->mode() == PhoneBookTab::Mode::Adding || page->mode() == PhoneBookTab::Mode::Editing)
                page->cancel();
            // The import keeps the file as it was before it: the file must
            // hold the book first, and no write of an older book may follow.
            if (page->writer().isWriting())
                page->writer().finishNow();
            const QString book = page->storePath();
            m_ctx.paths.ensureSavesDir();
            const bool ok = applyContactImport(page->store(), book, newLines, error);
            page->refreshNames();
            page->AllTel();
            if (!ok)
                *failed = book;
            return ok;
        };
        return steps;
    });
}

void VCardActions::exportFile()
{
    PhoneBookTab* tab = m_tab();
    if (!tab->isLoaded()) {
        tab->whenLoaded([this] { exportFile(); });
        return;
    }
    emit tab->showTabRequested();
    m_files.exportFile([this](const QString& path) {
        const ContactStore& store = m_tab()->store();
        return FileExchange::ExportFile { contactsAsVCards(store.lines()),
            QStringLiteral("Контакты (%1) сохранены в \"%2\".").arg(store.size()).arg(path),
            FileExchange::Tone::Report };
    });
}
