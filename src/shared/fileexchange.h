#pragma once
// The steps every import and export item of a menu takes, whatever the file
// format:
//   import: ask for the file -> read it on a worker -> plan the change ->
//           the code-page question -> apply -> report;
//   export: ask for the file (the format's ending added when it has none)
//           -> write it -> report.
// The feature gives what differs: the plan, the change and the file's
// contents; how a text reaches the user and how the question is asked come
// from the feature too (the confirmation box), so this needs no window.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class FileExchange : public QObject
{
    Q_OBJECT
public:
    // How a text is told: a failure, a warning (nothing changed) or a plain
    // report.
    enum class Tone { Failure, Warning, Report };
    // The tone in the teller's own terms.
    template <typename T> static T pick(Tone tone, T failure, T warning, T report)
    {
        return tone == Tone::Failure ? failure : tone == Tone::Warning ? warning : report;
    }

    struct Talk
    {
        std::function<void(const QString& text, Tone tone)> tell;
        // Asks about the characters the code page lacks before `count`
        // records are imported; runs `apply` on "Да" (at once without such
        // characters), `refused` on "Нет".
        std::function<void(const QStringList& unencodable, qsizetype count, std::function<void()> apply,
            std::function<void()> refused)>
            ask;
    };
    // The talk through a message box (showMessage(text, picture)) and an
    // import question (confirmThenRun(unencodable, count, what, apply,
    // refused)) about `what` ("контактов"); both outlive the talk.
    template <typename Box, typename Question, typename Picture>
    static Talk talkThrough(
        Box& box, Question& question, const QString& what, Picture failure, Picture warning, Picture report)
    {
        return { [&box, failure, warning, report](
                     const QString& text, Tone tone) { box.showMessage(text, pick(tone, failure, warning, report)); },
            [&question, what](const QStringList& unencodable, qsizetype count, std::function<void()> apply,
                std::function<void()> refused) {
                question.confirmThenRun(unencodable, count, what, std::move(apply), std::move(refused));
            } };
    }

    // What an import of one file would do.
    struct ImportPlan
    {
        QString refusal; // not empty: the file is no such list; told, nothing changes
        QString report; // the counts, told at the end
        QStringList unencodable;
        qsizetype count = 0; // 0: the report is told as a warning, nothing changes
        QString dataFile; // the file the import changes; its old copy is named in the report
        // Makes the change. False with the file that could not be written and
        // why; false with no file when there is nothing more to tell.
        std::function<bool(QString* failedFile, QString* error)> apply;
    };

    // What an export writes and says.
    struct ExportFile
    {
        QByteArray bytes;
        QString report;
        Tone tone = Tone::Report;
    };

    // `filter`: the file dialogs' filter; `ending`: added to an exported
    // file's name without one (".vcf"); `unchanged`: what the report of a
    // failed import says stayed ("телефонная книга не изменилась").
    FileExchange(Talk talk, QString filter, QString ending, QString unchanged, QObject* parent = nullptr);

    // The file dialogs; tests replace them. Each shows its dialog and
    // returns; `chosen` gets the file, or an empty text on cancel.
    using FileDialog = std::function<void(const QString& filter, std::function<void(const QString& path)> chosen)>;
    FileDialog openFileDialog;
    FileDialog saveFileDialog;

    // Asks for a file and reads it off the window's thread; `plan` makes the
    // plan from its bytes on the window's thread.
    void importFile(std::function<ImportPlan(const QString& path, const QByteArray& bytes)> plan);
    // Asks for a file and writes what `make` gives for it.
    void exportFile(std::function<ExportFile(const QString& path)> make);

signals:
    // An import ended: told, refused, answered "Нет", or cancelled.
    void importDone();

private:
    void readFile(
        const QString& path, const std::function<ImportPlan(const QString& path, const QByteArray& bytes)>& plan);
    void runPlan(const ImportPlan& plan);
    void writeFile(QString path, const std::function<ExportFile(const QString& path)>& make);

    Talk m_talk;
    QString m_filter;
    QString m_ending;
    QString m_unchanged;
};
