/*
 * Implements the restore dialog: the days that have copies, the copies of one day, and the restore
 * of one copy. refresh() reads the sets and selects the newest day, which fills the table through
 * showDay(); the record counts then arrive from a worker. askRestore() stores the chosen copy and
 * asks through the confirmation box, and the feature calls restoreConfirmed() on "Да". The restore
 * then runs on a worker, and its result is shown before the lists are read again.
 */
#include "backup/restorewindow.h"

#include "app/appcontext.h"
#include "app/capabilities.h"
#include "app/confirmbox.h"
#include "core/backgroundjob.h"
#include "core/clock.h"
#include "core/programpaths.h"
#include "core/savemessage.h"
#include "core/textfile.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Lines of a file nobody counts for itself: a record a line.
qsizetype countLines(const QString& path)
{
    // An unreadable file gives -1, which the table shows as "?".
    QByteArray bytes;
    if (!readFileBytes(path, &bytes))
        return -1;
    // The last line is counted even without a final newline: "a\nb" gives 1 + 1 = 2, "a\nb\n"
    // gives 2, and an empty file gives 0.
    qsizetype lines = bytes.count('\n');
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        ++lines;
    return lines;
}

QString sizeText(qint64 bytes)
{
    // Digits are grouped as the default locale does.
    return QLocale().toString(bytes) + QStringLiteral(" байт");
}

} // namespace

RestoreWindow::RestoreWindow(AppContext& ctx, RestorableFiles& files, QWidget* owner)
    : QDialog(owner)
    , m_ctx(ctx)
    , m_files(files)
{
    setObjectName(QStringLiteral("RestoreBackup"));
    setWindowTitle(QStringLiteral("Восстановить из резервной копии"));
    dates = new QListWidget(this);
    dates->setObjectName(QStringLiteral("BackupDates"));
    copies = new QTableWidget(0, 3, this);
    copies->setObjectName(QStringLiteral("BackupFiles"));
    copies->setHorizontalHeaderLabels({ QStringLiteral("Файл"), QStringLiteral("Размер"), QStringLiteral("Записей") });
    copies->setSelectionBehavior(QAbstractItemView::SelectRows);
    copies->setSelectionMode(QAbstractItemView::SingleSelection);
    copies->setEditTriggers(QAbstractItemView::NoEditTriggers);
    copies->verticalHeader()->hide();
    copies->horizontalHeader()->setStretchLastSection(true);
    info = new QLabel(this);
    info->setObjectName(QStringLiteral("BackupInfo"));
    info->setTextFormat(Qt::PlainText);
    info->setWordWrap(true);
    restoreButton = new QPushButton(QStringLiteral("Восстановить"), this);
    restoreButton->setObjectName(QStringLiteral("RestoreButton"));
    // Stays off until a row is selected (see the itemSelectionChanged connection below).
    restoreButton->setEnabled(false);
    closeButton = new QPushButton(QStringLiteral("Закрыть"), this);
    closeButton->setObjectName(QStringLiteral("CloseButton"));

    auto* lists = new QHBoxLayout;
    dates->setMaximumWidth(120);
    lists->addWidget(dates);
    lists->addWidget(copies, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(restoreButton);
    buttons->addWidget(closeButton);
    auto* box = new QVBoxLayout(this);
    box->addLayout(lists, 1);
    box->addWidget(info);
    box->addLayout(buttons);
    resize(520, 320);

    // Picking a day rebuilds the table. refresh() blocks this signal and calls showDay() itself,
    // so each refresh fills the table once.
    connect(dates, &QListWidget::currentRowChanged, this, &RestoreWindow::showDay);
    connect(copies, &QTableWidget::itemSelectionChanged, this,
        [this] { restoreButton->setEnabled(!copies->selectedItems().isEmpty()); });
    connect(restoreButton, &QPushButton::clicked, this, &RestoreWindow::askRestore);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}

void RestoreWindow::refresh()
{
    m_days = backupfiles::sets(m_ctx.paths.dataDir());
    // Without the blocker, clear(), addItem() and setCurrentRow() would each fire
    // currentRowChanged and start a count for every row they pass through.
    const QSignalBlocker quiet(dates);
    dates->clear();
    for (const QDate& day : std::as_const(m_days))
        dates->addItem(shortDateText(day));
    // The hint about where copies appear shows only when there are no days; otherwise the label is
    // cleared.
    info->setText(m_days.isEmpty() ? QStringLiteral("Резервных копий пока нет: они появляются при первом сохранении "
                                                    "каждого дня в папке ")
                + QDir::toNativeSeparators(backupfiles::folder(m_ctx.paths.dataDir()))
                                   : QString());
    // With no days the row is -1, and showDay(-1) leaves an empty table.
    dates->setCurrentRow(m_days.isEmpty() ? -1 : 0);
    showDay(dates->currentRow());
}

QDate RestoreWindow::chosenDay() const
{
    const int row = dates->currentRow();
    return row >= 0 && row < m_days.size() ? m_days[row] : QDate();
}

void RestoreWindow::showDay(int row)
{
    // Each call takes a new number. The count callback compares it with m_shown so that it only
    // writes into the table it was started for.
    const quint64 shown = ++m_shown;
    copies->setRowCount(0);
    restoreButton->setEnabled(false);
    // An out-of-range row, such as -1, gives an empty list, so the loop adds no rows and an empty
    // job list is counted.
    m_copies = row >= 0 && row < m_days.size() ? backupfiles::copies(m_ctx.paths.dataDir(), m_days[row])
                                               : QList<backupfiles::Copy>();
    copies->setRowCount(int(m_copies.size()));
    using Job = std::pair<QString, std::function<qsizetype(const QString&)>>;
    QList<Job> jobs;
    for (int i = 0; i < m_copies.size(); ++i) {
        const backupfiles::Copy& copy = m_copies[i];
        copies->setItem(i, 0, new QTableWidgetItem(copy.name));
        auto* size = new QTableWidgetItem(sizeText(copy.size));
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        copies->setItem(i, 1, size);
        auto* records = new QTableWidgetItem(QStringLiteral("…"));
        records->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        copies->setItem(i, 2, records);
        // A data file whose feature gives no counter gets an empty function, and the worker then
        // counts lines instead.
        jobs.append({ copy.path, m_files.counter(copy.dataFile) });
    }
    copies->resizeColumnToContents(0);
    // Which rows fall back to line counting is worked out here on the GUI thread and handed to the
    // callback, so the callback needs nothing from the worker but the numbers.
    QList<bool> lineCounted;
    for (const Job& job : std::as_const(jobs))
        lineCounted.append(!job.second);
    // A large copy takes a moment to count: the window does not wait.
    runInBackground<QList<qsizetype>>(
        this,
        [jobs](ProgressSink*) {
            QList<qsizetype> counts;
            for (const Job& job : jobs)
                counts.append(job.second ? job.second(job.first) : countLines(job.first));
            return counts;
        },
        [this, shown, lineCounted](const QList<qsizetype>& counts) {
            // Example: day 1 is shown (m_shown 1), then day 2 (m_shown 2) before day 1's count
            // ends. Day 1's result carries 1 and is dropped.
            if (shown != m_shown)
                return;
            // Both bounds are checked, so a table that no longer matches the number of counts is
            // not read past its end.
            for (int i = 0; i < counts.size() && i < copies->rowCount(); ++i) {
                // A file no feature counts shows its lines.
                const QString number = counts[i] < 0 ? QStringLiteral("?") : QLocale().toString(counts[i]);
                // A line-counted file shows, for instance, "строк: " followed by 1500 grouped by
                // locale; a feature's count shows the bare number.
                copies->item(i, 2)->setText(lineCounted[i] ? QStringLiteral("строк: ") + number : number);
            }
            emit recordsCounted();
        });
}

void RestoreWindow::askRestore()
{
    const int row = copies->currentRow();
    if (row < 0 || row >= m_copies.size())
        return;
    // The copy is kept by value, so changing the selection while the question is open does not
    // change what "Да" restores.
    m_pending = m_copies[row];
    m_ctx.confirm.askQuestion(QStringLiteral("Восстановить файл %1 из резервной копии от %2?\n"
                                             "Текущий файл будет сначала сохранён в резервную копию, "
                                             "несохранённые изменения в нём будут потеряны.")
                                  .arg(QDir::toNativeSeparators(m_pending->dataFile), shortDateText(chosenDay())),
        QStringLiteral("restoreBackup"));
}

void RestoreWindow::restoreConfirmed()
{
    // An answer with no question pending, such as a second "Да", does nothing.
    if (!m_pending)
        return;
    const backupfiles::Copy copy = *m_pending;
    // Cleared before the work starts, so a repeated answer cannot start a second restore.
    m_pending.reset();
    const QString dataDir = m_ctx.paths.dataDir();
    // The time and the day text are taken on the GUI thread; the worker gets copies by value.
    const QDateTime now = m_ctx.clock.now();
    const QString day = shortDateText(chosenDay());
    // Re-enabled only when the refresh() in the callback rebuilds the table and a row is selected
    // again.
    restoreButton->setEnabled(false);
    struct Result
    {
        bool ok = false;
        QString keptAs;
        QString error;
    };
    runInBackground<Result>(
        this,
        [dataDir, copy, now](ProgressSink*) {
            Result r;
            r.ok = backupfiles::restore(dataDir, copy, now, &r.keptAs, &r.error);
            return r;
        },
        [this, copy, day](const Result& r) {
            // The target path is built in the callback on the GUI thread, from the same copy the
            // worker restored.
            const QString target = m_ctx.paths.file(copy.dataFile);
            if (!r.ok) {
                m_ctx.confirm.showMessage(saveFailedMessage(target, r.error));
                emit restoreDone(copy.dataFile, false);
                // On failure, listeners hear the result before the lists are re-read; on success
                // the order is the reverse.
                refresh();
                return;
            }
            QString text = QStringLiteral("Файл %1 восстановлен из резервной копии от %2.")
                               .arg(QDir::toNativeSeparators(target), day);
            if (!r.keptAs.isEmpty())
                text += QStringLiteral("\nПрежний файл сохранён как %1.").arg(QDir::toNativeSeparators(r.keptAs));
            // When the owning feature cannot reload the file now, the message says the restored
            // file counts from the next start.
            if (!m_files.reload(copy.dataFile))
                text += QStringLiteral("\nИзменения вступят в силу при следующем запуске программы.");
            m_ctx.confirm.showMessage(text, TForm6::Picture::None);
            refresh();
            emit restoreDone(copy.dataFile, true);
        });
}
