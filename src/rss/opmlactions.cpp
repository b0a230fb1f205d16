/*
 * Wires the RSS window's OPML import and export to a FileExchange, which drives the file dialogs,
 * questions and reports through the app's confirm box. Both actions first wait for the window's
 * tree to finish loading. Import merges the chosen file into a copy of the tree and hands
 * FileExchange an apply step that backs up the tree file, then installs and saves the result.
 * Export writes the whole tree stamped with the clock's current time.
 */
#include "rss/opmlactions.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "core/clock.h"
#include "core/importbackup.h"
#include "core/programpaths.h"
#include "rss/opml.h"
#include "rss/rsswindow.h"

#include <QFileInfo>

namespace {

const QString kFilter = QStringLiteral("Файлы OPML (*.opml *.xml)");
const QString kWhat = QStringLiteral("каналов");
const QString kFile = QStringLiteral("saves/rss_list.ini");

} // namespace

OpmlActions::OpmlActions(AppContext& ctx, std::function<TFRSS*()> window)
    : m_ctx(ctx)
    , m_window(std::move(window))
    , m_question(ctx.confirm, QStringLiteral("opmlT"))
    , m_files(FileExchange::talkThrough(
                  ctx.confirm, m_question, kWhat, ConfirmPicture::Error, ConfirmPicture::Warning, ConfirmPicture::None),
          kFilter, QStringLiteral(".opml"), QStringLiteral("список лент не изменился"))
{
    // Both dialogs go through the shared import and export choosers, which are given this
    // FileExchange and the filter it passes.
    m_files.openFileDialog = [this](const QString& filter, std::function<void(const QString&)> chosen) {
        chooseImportFile(&m_files, filter, std::move(chosen));
    };
    m_files.saveFileDialog = [this](const QString& filter, std::function<void(const QString&)> chosen) {
        chooseExportFile(&m_files, filter, std::move(chosen));
    };
}

void OpmlActions::importFile()
{
    // A large tree file is read on a worker: merge into the whole tree, once it is in.
    if (TFRSS* w = m_window(); !w->isTreeLoaded()) {
        // The connection is single-shot, so the retry runs once when the tree arrives and the
        // action then starts again from the top.
        QObject::connect(
            w, &TFRSS::treeLoaded, w, [this] { importFile(); }, Qt::SingleShotConnection);
        return;
    }
    m_files.importFile([this](const QString& path, const QByteArray& bytes) {
        FileExchange::ImportPlan steps;
        const OpmlRead read = readOpml(bytes);
        if (!read.ok) {
            steps.refusal = QStringLiteral("Файл \"%1\" не является списком лент OPML:\n\r%2").arg(path, read.error);
            return steps;
        }
        // The merge is computed against the tree as it is now. apply later installs that captured
        // result whole, replacing the tree rather than merging again.
        const OpmlMerge merge = mergeOpml(m_window()->tree().nodes(), read);
        steps.report = merge.summary.text(kWhat);
        if (merge.foldersAdded > 0)
            steps.report += QStringLiteral("\nНовых папок: %1.").arg(merge.foldersAdded);
        steps.unencodable = merge.summary.unencodable;
        steps.count = merge.summary.added;
        steps.dataFile = m_ctx.paths.file(kFile);
        steps.apply = [this, nodes = merge.nodes, file = steps.dataFile](QString* failed, QString* error) {
            m_ctx.paths.ensureSavesDir();
            // The current tree file is backed up first. If the backup fails, its path is reported
            // and the tree is left untouched.
            if (!importbackup::keep(file, error)) {
                *failed = importbackup::backupPath(file);
                return false;
            }
            TFRSS* w = m_window();
            w->setTree(nodes);
            // A failed save has told the user already; the new channels stay
            // in the tree until the next save.
            return w->saveTree();
        };
        return steps;
    });
}

void OpmlActions::exportFile()
{
    // A large tree file is read on a worker: merge into the whole tree, once it is in.
    if (TFRSS* w = m_window(); !w->isTreeLoaded()) {
        QObject::connect(
            w, &TFRSS::treeLoaded, w, [this] { exportFile(); }, Qt::SingleShotConnection);
        return;
    }
    m_files.exportFile([this](const QString& path) {
        const QList<RssTreeNode> nodes = m_window()->tree().nodes();
        const auto channels
            = std::count_if(nodes.begin(), nodes.end(), [](const RssTreeNode& n) { return isRssChannel(n.text); });
        // The count in the report covers channels only, not folders.
        return FileExchange::ExportFile { writeOpml(nodes, m_ctx.clock.now()),
            QStringLiteral("Список лент (%1) сохранён в \"%2\".").arg(channels).arg(path), FileExchange::Tone::Report };
    });
}
