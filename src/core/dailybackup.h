#pragma once
// The daily copies of the data files: at the first save of a day of a data
// file ("dorvek.ini" and the lists in "saves"), the file as it was before
// that save goes to "saves/backup/<yyyy-MM-dd>/<name>". Sets older than the
// last 7 daily and 4 weekly ones are removed.
//
// Every save reaches it through AtomicFile, just before the new file takes
// the old one's place: the old file is opened there (nothing more), and the
// copy is made from that open file on a worker thread, so the save neither
// waits for it nor fails because of it. A copy that fails is told once per
// run through the failure handler.

#include <QDate>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThreadPool>

#include <functional>

class Clock;

namespace backuprules {

// "2026-12-17".
QString setName(const QDate& day);
// The day of a set's folder name; invalid for any other name.
QDate setDay(const QString& name);
// The sets to keep of `days` (in any order): the 7 newest, and the newest
// of each of the 4 newest weeks (Monday to Sunday) that have a set.
QList<QDate> keptSets(QList<QDate> days);

// The name of a data file's copy in a set: "dorvek.ini" for the settings
// file, the file's own name for a list in "saves"; empty for every other
// file (the error log, the note handed to the note program, the feed cache
// below "saves/rss", the copies themselves).
QString copyName(const QString& relativePath);
// The data file a copy in a set stands for ("saves/blocknot.sav" for
// "blocknot.sav" and for the copy kept before a restore,
// "blocknot.sav.14-05-33"); empty for a name that is no copy.
QString dataFileOf(const QString& copyName);

} // namespace backuprules

// The sets on disk and what a restore does with them.
namespace backupfiles {

// "<data folder>/saves/backup".
QString folder(const QString& dataDir);
// The folder of the set of `day`.
QString setFolder(const QString& dataDir, const QDate& day);
// The days that have a set, newest first.
QList<QDate> sets(const QString& dataDir);

// One file of a set.
struct Copy
{
    QString name; // in the set: "blocknot.sav", "blocknot.sav.14-05-33"
    QString path;
    QString dataFile; // the data file it stands for: "saves/blocknot.sav"
    qint64 size = 0;
};
// The copies of the set of `day`, by name; files that stand for no data
// file are left out.
QList<Copy> copies(const QString& dataDir, const QDate& day);

// Copies the data file `relativePath` as it is now into the set of `now`,
// as "<name>", or "<name>.HH-mm-ss" when the set has that file already. A
// missing file keeps nothing (`keptAs` empty). False with the reason when
// the copy could not be written.
bool keepCurrent(
    const QString& dataDir, const QString& relativePath, const QDateTime& now, QString* keptAs, QString* error);

// Puts `copy` back in place of its data file: the file as it is now is kept
// first (keepCurrent), then replaced whole. False with the reason when
// either step failed; the data file is then as it was.
bool restore(const QString& dataDir, const Copy& copy, const QDateTime& now, QString* keptAs, QString* error);

} // namespace backupfiles

class DailyBackup
{
public:
    DailyBackup(QString dataDir, const Clock& clock);
    ~DailyBackup(); // waits for the copies on their way

    // Makes this the backup that every save reaches, until it is destroyed.
    void install();
    // Called (on a worker thread) with a message for the user when a copy
    // fails, once per run.
    void setFailureHandler(std::function<void(const QString& message)> handler);

    QString folder() const { return backupfiles::folder(m_dataDir); }
    QString setFolder(const QDate& day) const { return backupfiles::setFolder(m_dataDir, day); }

    // Waits until every copy on its way is made and old sets removed.
    void waitForDone();

    // A save is about to replace `target` (the file, links followed).
    // Called by AtomicFile.
    static void beforeReplace(const QString& target);

private:
    void queueCopy(int fd, const QString& name, const QDate& day);
    void copyFrom(int fd, const QString& name, const QDate& day);
    void removeOldSets();
    void fail(const QString& file, const QString& reason);
    QString relativeOf(const QString& target) const;

    const QString m_dataDir;
    const Clock& m_clock;
    QMutex m_lock;
    QHash<QString, QDate> m_done; // copy name -> day of its last copy
    std::function<void(const QString&)> m_onFailure;
    bool m_failureTold = false;
    QThreadPool m_worker; // one thread: copies and removals in order
};
