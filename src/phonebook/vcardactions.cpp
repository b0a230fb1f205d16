#include "phonebook/vcardactions.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "core/programpaths.h"
#include "core/savemessage.h"
#include "core/storewriter.h"
#include "core/textfile.h"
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
{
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
    const QString path = tab->openFileDialog(kFilter);
    if (path.isEmpty())
        return;
    QByteArray bytes;
    QString why;
    if (!readFileBytes(path, &bytes, &why)) {
        m_ctx.confirm.showMessage(readFailedMessage(path, why));
        return;
    }
    const ContactImportPlan plan = planVCardImport(tab->store().lines(), bytes);
    const QString report = plan.summary.text(kWhat);
    if (plan.newLines.isEmpty()) {
        m_ctx.confirm.showMessage(report, ConfirmPicture::Warning);
        return;
    }
    m_question.confirmThenRun(plan.summary.unencodable, plan.newLines.size(), kWhat, [this, plan, report] {
        PhoneBookTab* page = m_tab();
        if (!page->isLoaded()) {
            // The book was read again while the question was up: ask anew
            // against what is in it now.
            page->whenLoaded([this] { importFile(); });
            return;
        }
        applyImport(plan.newLines, report);
    });
}

void VCardActions::applyImport(const QStringList& newLines, const QString& report)
{
    PhoneBookTab* page = m_tab();
    if (page->writer().isWriting()) {
        // The import keeps the file as it was before it: the file must hold
        // the book first, and no write of an older book may follow.
        page->writer().whenWritten([this, newLines, report](bool) { applyImport(newLines, report); });
        return;
    }
    if (page->mode() == PhoneBookTab::Mode::Adding || page->mode() == PhoneBookTab::Mode::Editing)
        page->cancel();
    QString error;
    const QString book = page->storePath();
    m_ctx.paths.ensureSavesDir();
    const bool ok = applyContactImport(page->store(), book, newLines, &error);
    page->refreshNames();
    page->AllTel();
    if (!ok) {
        m_ctx.confirm.showMessage(
            saveFailedMessage(book, error) + QStringLiteral("\n\rИмпорт не выполнен: телефонная книга не изменилась."));
        return;
    }
    m_ctx.confirm.showMessage(
        report + QStringLiteral("\n\rПрежний файл сохранён как \"%1.before-import\".").arg(QFileInfo(book).fileName()),
        ConfirmPicture::None);
}

void VCardActions::exportFile()
{
    PhoneBookTab* tab = m_tab();
    if (!tab->isLoaded()) {
        tab->whenLoaded([this] { exportFile(); });
        return;
    }
    emit tab->showTabRequested();
    QString path = tab->saveFileDialog(kFilter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".vcf");
    QString error;
    if (!saveTextFile(path, contactsAsVCards(tab->store().lines()), &error)) {
        m_ctx.confirm.showMessage(saveFailedMessage(path, error));
        return;
    }
    m_ctx.confirm.showMessage(
        QStringLiteral("Контакты (%1) сохранены в \"%2\".").arg(tab->store().size()).arg(path), ConfirmPicture::None);
}
