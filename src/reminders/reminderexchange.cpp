/*
 * Connects the reminders to the shared file exchange for iCalendar import and export. Both actions
 * wait until the reminders tab has its list in, then hand FileExchange a callback: import builds a
 * plan from the current lines and the file's bytes, with an apply step run only after the
 * questions; export writes the list as a calendar and reports the records it skipped.
 */
#include "reminders/reminderexchange.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "core/clock.h"
#include "core/programpaths.h"
#include "core/storewriter.h"
#include "reminders/remindersical.h"
#include "reminders/reminderstab.h"

#include <QFileInfo>

namespace {

const QString kFilter = QStringLiteral("Файлы iCalendar (*.ics)");
// The noun used in the exchange's questions and in the import summary.
const QString kWhat = QStringLiteral("напоминаний");
// Relative to the program's folder; resolved through paths.file() when an import is planned.
const QString kFile = QStringLiteral("saves/Napomnit.sav");

} // namespace

ReminderExchange::ReminderExchange(AppContext& ctx, std::function<RemindersTab*()> tab)
    : m_ctx(ctx)
    , m_tab(std::move(tab))
    , m_question(ctx.confirm, QStringLiteral("icsT"))
    , m_files(FileExchange::talkThrough(
                  ctx.confirm, m_question, kWhat, ConfirmPicture::Error, ConfirmPicture::Warning, ConfirmPicture::None),
          kFilter, QStringLiteral(".ics"), QStringLiteral("напоминания не изменились"))
{
    // The exchange's dialog hooks go to the shared choosers, which answer through `chosen` once
    // the user has picked a file.
    m_files.openFileDialog = [this](const QString& filter, std::function<void(const QString&)> chosen) {
        chooseImportFile(&m_files, filter, std::move(chosen));
    };
    m_files.saveFileDialog = [this](const QString& filter, std::function<void(const QString&)> chosen) {
        chooseExportFile(&m_files, filter, std::move(chosen));
    };
}

void ReminderExchange::importFile()
{
    // A large file is read on a worker: work on the whole list, once it is in.
    if (RemindersTab* tab = m_tab(); !tab->isLoaded()) {
        // Single-shot: the import runs again once the list has loaded, and only once per wait.
        QObject::connect(
            tab, &RemindersTab::loaded, tab, [this] { importFile(); }, Qt::SingleShotConnection);
        return;
    }
    m_files.importFile([this](const QString& path, const QByteArray& bytes) {
        // The plan is made in the system's local time, the time the reminders are written in.
        const QDateTime now = m_ctx.clock.now().toTimeZone(QTimeZone::systemTimeZone());
        const ReminderImportPlan plan = planICalImport(m_tab()->store().lines(), bytes, now);
        FileExchange::ImportPlan steps;
        // A file that is not a calendar gets only a refusal, with no apply step, so nothing is
        // written.
        if (!plan.parsed) {
            steps.refusal = QStringLiteral("Файл \"%1\" не является календарём iCalendar.").arg(path);
            return steps;
        }
        steps.report = plan.summary.text(kWhat);
        steps.unencodable = plan.summary.unencodable;
        steps.count = plan.entries.size();
        steps.dataFile = m_ctx.paths.file(kFile);
        // Captures a copy of the entries and the path, because it runs later, after the user has
        // answered.
        steps.apply = [this, entries = plan.entries, file = steps.dataFile](QString* failed, QString* error) {
            RemindersTab* page = m_tab();
            // The import keeps the file as it was before it: the file must
            // hold the list first, and no write of an older list may follow.
            if (page->writer().isWriting())
                page->writer().finishNow();
            m_ctx.paths.ensureSavesDir();
            const bool ok = applyReminderImport(page->store(), file, entries, error);
            // Reloads whether or not the apply succeeded, so the page matches whatever the file
            // now holds; on failure the file's path goes to `failed`.
            page->load(); // the list as the file has it now
            if (!ok)
                *failed = file;
            return ok;
        };
        return steps;
    });
}

void ReminderExchange::exportFile()
{
    // A large file is read on a worker: work on the whole list, once it is in.
    if (RemindersTab* tab = m_tab(); !tab->isLoaded()) {
        QObject::connect(
            tab, &RemindersTab::loaded, tab, [this] { exportFile(); }, Qt::SingleShotConnection);
        return;
    }
    m_files.exportFile([this](const QString& path) {
        // Only the date decides which records can be exported; `skipped` collects the others by
        // name.
        const QDateTime now = m_ctx.clock.now();
        QStringList skipped;
        const QList<ical::Item> items
            = reminderItems(m_tab()->store().lines(), now.date(), QTimeZone::systemTimeZone(), &skipped);
        FileExchange::ExportFile file;
        file.bytes = ical::writeCalendar(items, QTimeZone::systemTimeZone(), now);
        file.report = QStringLiteral("Напоминания (%1) сохранены в \"%2\".").arg(items.size()).arg(path);
        if (!skipped.isEmpty()) {
            // Skipped records are listed in the report and make it a warning rather than a plain
            // notice.
            file.report += QStringLiteral("\n\rНе сохранены (нет такой даты или времени): ")
                + skipped.join(QStringLiteral("; "));
            file.tone = FileExchange::Tone::Warning;
        }
        return file;
    });
}
