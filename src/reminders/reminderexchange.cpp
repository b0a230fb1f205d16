#include "reminders/reminderexchange.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "core/clock.h"
#include "core/programpaths.h"
#include "core/savemessage.h"
#include "core/storewriter.h"
#include "core/textfile.h"
#include "reminders/remindersical.h"
#include "reminders/reminderstab.h"

#include <QFileInfo>

namespace {

const QString kFilter = QStringLiteral("Файлы iCalendar (*.ics)");
const QString kWhat = QStringLiteral("напоминаний");
const QString kFile = QStringLiteral("saves/Napomnit.sav");

} // namespace

ReminderExchange::ReminderExchange(AppContext& ctx, std::function<RemindersTab*()> tab)
    : m_ctx(ctx)
    , m_tab(std::move(tab))
    , m_question(ctx.confirm, QStringLiteral("icsT"))
{
}

void ReminderExchange::importFile()
{
    // A large file is read on a worker: work on the whole list, once it is in.
    if (RemindersTab* tab = m_tab(); !tab->isLoaded()) {
        QObject::connect(
            tab, &RemindersTab::loaded, tab, [this] { importFile(); }, Qt::SingleShotConnection);
        return;
    }
    const QString path = openFileDialog(kFilter);
    if (path.isEmpty())
        return;
    QByteArray bytes;
    QString why;
    if (!readFileBytes(path, &bytes, &why)) {
        m_ctx.confirm.showMessage(readFailedMessage(path, why));
        return;
    }
    RemindersTab* tab = m_tab();
    const QDateTime now = m_ctx.clock.now().toTimeZone(QTimeZone::systemTimeZone());
    const ReminderImportPlan plan = planICalImport(tab->store().lines(), bytes, now);
    if (!plan.parsed) {
        m_ctx.confirm.showMessage(QStringLiteral("Файл \"%1\" не является календарём iCalendar.").arg(path));
        return;
    }
    const QString report = plan.summary.text(kWhat);
    if (plan.entries.isEmpty()) {
        m_ctx.confirm.showMessage(report, ConfirmPicture::Warning);
        return;
    }
    m_question.confirmThenRun(plan.summary.unencodable, plan.entries.size(), kWhat,
        [this, entries = plan.entries, report] { applyImport(entries, report); });
}

void ReminderExchange::applyImport(const QList<ReminderEntry>& entries, const QString& report)
{
    RemindersTab* page = m_tab();
    if (page->writer().isWriting()) {
        // The import keeps the file as it was before it: the file must hold
        // the list first, and no write of an older list may follow.
        page->writer().whenWritten([this, entries, report](bool) { applyImport(entries, report); });
        return;
    }
    QString error;
    const QString file = m_ctx.paths.file(kFile);
    m_ctx.paths.ensureSavesDir();
    const bool ok = applyReminderImport(page->store(), file, entries, &error);
    page->load(); // the list as the file has it now
    if (!ok) {
        m_ctx.confirm.showMessage(
            saveFailedMessage(file, error) + QStringLiteral("\n\rИмпорт не выполнен: напоминания не изменились."));
        return;
    }
    m_ctx.confirm.showMessage(
        report + QStringLiteral("\n\rПрежний файл сохранён как \"%1.before-import\".").arg(QFileInfo(file).fileName()),
        ConfirmPicture::None);
}

void ReminderExchange::exportFile()
{
    // A large file is read on a worker: work on the whole list, once it is in.
    if (RemindersTab* tab = m_tab(); !tab->isLoaded()) {
        QObject::connect(
            tab, &RemindersTab::loaded, tab, [this] { exportFile(); }, Qt::SingleShotConnection);
        return;
    }
    QString path = saveFileDialog(kFilter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ics");
    const QDateTime now = m_ctx.clock.now();
    QStringList skipped;
    const QList<ical::Item> items
        = reminderItems(m_tab()->store().lines(), now.date(), QTimeZone::systemTimeZone(), &skipped);
    QString error;
    if (!saveTextFile(path, ical::writeCalendar(items, QTimeZone::systemTimeZone(), now), &error)) {
        m_ctx.confirm.showMessage(saveFailedMessage(path, error));
        return;
    }
    QString text = QStringLiteral("Напоминания (%1) сохранены в \"%2\".").arg(items.size()).arg(path);
    if (!skipped.isEmpty())
        text += QStringLiteral("\n\rНе сохранены (нет такой даты или времени): ") + skipped.join(QStringLiteral("; "));
    m_ctx.confirm.showMessage(text, skipped.isEmpty() ? ConfirmPicture::None : ConfirmPicture::Warning);
}
