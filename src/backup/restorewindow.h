#pragma once
// The window "Восстановить из резервной копии": the days that have a set of
// copies, the copies of the chosen day with their size and records, and the
// restore of one of them. The question before a restore is asked through
// the confirmation box (tag "restoreBackup", registered by the feature);
// the work runs on a worker thread and its result reaches the user.

#include "core/dailybackup.h"

#include <QDialog>
#include <optional>

struct AppContext;
class RestorableFiles;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

class RestoreWindow : public QDialog
{
    Q_OBJECT
public:
    RestoreWindow(AppContext& ctx, RestorableFiles& files, QWidget* owner);

    // Reads the sets again and shows the newest.
    void refresh();
    // "Восстановить": asks about the chosen copy.
    void askRestore();
    // "Да" to the question: keeps the current file, puts the copy in its
    // place and has its feature read it again.
    void restoreConfirmed();

    QListWidget* dates; // the days, newest first
    QTableWidget* copies; // file, size, records
    QLabel* info;
    QPushButton* restoreButton;
    QPushButton* closeButton;

signals:
    // The records of the shown copies are counted.
    void recordsCounted();
    // A restore ended (with `ok` false when it failed).
    void restoreDone(const QString& dataFile, bool ok);

private:
    void showDay(int row);
    QDate chosenDay() const;

    AppContext& m_ctx;
    RestorableFiles& m_files;
    QList<QDate> m_days;
    QList<backupfiles::Copy> m_copies;
    std::optional<backupfiles::Copy> m_pending; // asked about
    quint64 m_shown = 0; // counts the days shown, to drop late counts
};
