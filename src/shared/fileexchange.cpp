/*
 * Runs the import and export steps for a file format, with the dialogs, the messages and the
 * question supplied from outside. An import goes importFile, then readFile reads the bytes on a
 * worker, then runPlan either refuses, warns or asks and applies. Every way an import ends emits
 * importDone. An export goes exportFile, then writeFile, and emits nothing.
 */
#include "shared/fileexchange.h"

#include "core/backgroundjob.h"
#include "core/savemessage.h"
#include "core/textfile.h"

#include <QFileInfo>

namespace {

// What the worker hands back: whether the read succeeded, the file's bytes, and the reason for a
// failure.
struct ReadResult
{
    bool ok = false;
    QByteArray bytes;
    QString why;
};

} // namespace

FileExchange::FileExchange(Talk talk, QString filter, QString ending, QString unchanged, QObject* parent)
    : QObject(parent)
    , m_talk(std::move(talk))
    , m_filter(std::move(filter))
    , m_ending(std::move(ending))
    , m_unchanged(std::move(unchanged))
{
}

void FileExchange::importFile(std::function<ImportPlan(const QString& path, const QByteArray& bytes)> plan)
{
    // With no open dialog set there is nothing to ask, so the import ends at once and listeners
    // still get importDone.
    if (!openFileDialog) {
        emit importDone();
        return;
    }
    openFileDialog(m_filter, [this, makePlan = std::move(plan)](const QString& path) { readFile(path, makePlan); });
}

void FileExchange::readFile(
    const QString& path, const std::function<ImportPlan(const QString& path, const QByteArray& bytes)>& plan)
{
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) {
        emit importDone();
        return;
    }
    runInBackground<ReadResult>(
        this,
        [path](ProgressSink*) {
            ReadResult r;
            r.ok = readFileBytes(path, &r.bytes, &r.why);
            return r;
        },
        [this, path, makePlan = plan](const ReadResult& read) {
            if (!read.ok) {
                m_talk.tell(readFailedMessage(path, read.why), Tone::Failure);
                emit importDone();
                return;
            }
            runPlan(makePlan(path, read.bytes));
        });
}

void FileExchange::runPlan(const ImportPlan& plan)
{
    if (!plan.refusal.isEmpty()) {
        m_talk.tell(plan.refusal, Tone::Failure);
        emit importDone();
        return;
    }
    // A plan with no records changes nothing: its report is shown as a warning.
    if (plan.count == 0) {
        m_talk.tell(plan.report, Tone::Warning);
        emit importDone();
        return;
    }
    m_talk.ask(
        plan.unencodable, plan.count,
        [this, plan] {
            QString failed;
            QString error;
            // When apply fails with no failed file, nothing is told, but importDone is still
            // emitted below.
            if (plan.apply(&failed, &error)) {
                m_talk.tell(plan.report
                        + QStringLiteral("\n\rПрежний файл сохранён как \"%1.before-import\".")
                              .arg(QFileInfo(plan.dataFile).fileName()),
                    Tone::Report);
            } else if (!failed.isEmpty()) {
                m_talk.tell(saveFailedMessage(failed, error) + QStringLiteral("\n\rИмпорт не выполнен: ") + m_unchanged
                        + QLatin1Char('.'),
                    Tone::Failure);
            }
            emit importDone();
        },
        [this] { emit importDone(); });
}

void FileExchange::exportFile(std::function<ExportFile(const QString& path)> make)
{
    // With no save dialog set, the export does nothing and reports nothing.
    if (saveFileDialog)
        saveFileDialog(m_filter, [this, write = std::move(make)](const QString& path) { writeFile(path, write); });
}

void FileExchange::writeFile(QString path, const std::function<ExportFile(const QString& path)>& make)
{
    if (path.isEmpty())
        return;
    // The ending is added only when the name has no suffix at all: "book" becomes "book.vcf",
    // while "book.txt" is kept as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += m_ending;
    // make gets the final path, ending included.
    const ExportFile file = make(path);
    QString error;
    if (!saveTextFile(path, file.bytes, &error)) {
        m_talk.tell(saveFailedMessage(path, error), Tone::Failure);
        return;
    }
    m_talk.tell(file.report, file.tone);
}
