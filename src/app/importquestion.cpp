/*
 * Runs an import at once, or holds it back behind a confirmation question. confirmThenRun stores
 * the apply and refused callbacks and asks in the box. When the box answers, the tag from
 * registerTag runs one callback and drops the other. Each instance holds one pending question;
 * asking again replaces the stored callbacks.
 */
#include "app/importquestion.h"

#include "app/confirmactions.h"
#include "app/confirmbox.h"
#include "core/codepagecheck.h"

#include "shared/filechoice.h"

ImportQuestion::ImportQuestion(TForm6& box, QString tag)
    : m_box(box)
    , m_tag(std::move(tag))
{
}

Registration ImportQuestion::registerTag()
{
    return m_box.actions().add(
        m_tag,
        [this] {
            m_refused = {};
            // std::exchange empties the stored callback before it runs. A second answer, or an
            // apply that asks again, therefore cannot rerun the old one.
            if (auto apply = std::exchange(m_pending, {}))
                apply();
        },
        [this] {
            m_pending = {};
            if (auto refused = std::exchange(m_refused, {}))
                refused();
        });
}

void ImportQuestion::confirmThenRun(const QStringList& unencodable, qsizetype count, const QString& what,
    std::function<void()> apply, std::function<void()> refused)
{
    if (unencodable.isEmpty()) {
        apply();
        return;
    }
    m_pending = std::move(apply);
    m_refused = std::move(refused);
    m_box.askQuestion(codePageWarning(unencodable.join(QString()))
            + QStringLiteral("\n\rИмпортировать (%1: %2)?").arg(what).arg(count),
        m_tag, ConfirmPicture::Warning);
}

void chooseImportFile(QObject* context, const QString& filter, std::function<void(const QString& path)> chosen)
{
    askForFile(context, nullptr, FileChoice::open(filter), std::move(chosen));
}

void chooseExportFile(QObject* context, const QString& filter, std::function<void(const QString& path)> chosen)
{
    askForFile(context, nullptr,
        FileChoice::save(filter, QString(), QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite),
        std::move(chosen));
}
