#include "rss/opmlactions.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "core/clock.h"
#include "core/importbackup.h"
#include "core/programpaths.h"
#include "core/savemessage.h"
#include "core/textfile.h"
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
{
}

void OpmlActions::importFile()
{
    // A large tree file is read on a worker: merge into the whole tree, once it is in.
    if (TFRSS* w = m_window(); !w->isTreeLoaded()) {
        QObject::connect(
            w, &TFRSS::treeLoaded, w, [this] { importFile(); }, Qt::SingleShotConnection);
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
    const OpmlRead read = readOpml(bytes);
    if (!read.ok) {
        m_ctx.confirm.showMessage(
            QStringLiteral("Файл \"%1\" не является списком лент OPML:\n\r%2").arg(path, read.error));
        return;
    }
    const OpmlMerge merge = mergeOpml(m_window()->tree().nodes(), read);
    QString report = merge.summary.text(kWhat);
    if (merge.foldersAdded > 0)
        report += QStringLiteral("\nНовых папок: %1.").arg(merge.foldersAdded);
    if (merge.summary.added == 0) {
        m_ctx.confirm.showMessage(report, ConfirmPicture::Warning);
        return;
    }
    m_question.confirmThenRun(merge.summary.unencodable, merge.summary.added, kWhat, [this, merge, report] {
        const QString file = m_ctx.paths.file(kFile);
        QString error;
        m_ctx.paths.ensureSavesDir();
        if (!importbackup::keep(file, &error)) {
            m_ctx.confirm.showMessage(saveFailedMessage(importbackup::backupPath(file), error)
                + QStringLiteral("\n\rИмпорт не выполнен: список лент не изменился."));
            return;
        }
        TFRSS* w = m_window();
        w->setTree(merge.nodes);
        // A failed save has told the user already; the new channels stay in
        // the tree until the next save.
        if (!w->saveTree())
            return;
        m_ctx.confirm.showMessage(report
                + QStringLiteral("\n\rПрежний файл сохранён как \"%1.before-import\".").arg(QFileInfo(file).fileName()),
            ConfirmPicture::None);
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
    QString path = saveFileDialog(kFilter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".opml");
    const QList<RssTreeNode> nodes = m_window()->tree().nodes();
    QString error;
    if (!saveTextFile(path, writeOpml(nodes, m_ctx.clock.now()), &error)) {
        m_ctx.confirm.showMessage(saveFailedMessage(path, error));
        return;
    }
    const auto channels
        = std::count_if(nodes.begin(), nodes.end(), [](const RssTreeNode& n) { return isRssChannel(n.text); });
    m_ctx.confirm.showMessage(
        QStringLiteral("Список лент (%1) сохранён в \"%2\".").arg(channels).arg(path), ConfirmPicture::None);
}
