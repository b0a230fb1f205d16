/*
 * Keeps a dated backup set of the data files. AtomicFile calls beforeReplace() just before its
 * rename; the installed DailyBackup opens the old file and, for the first replace of that name
 * today, queues a copy on a one-thread pool. The copy goes to saves/backup/yyyy-MM-dd/<name>, and
 * old sets are then pruned by keptSets(). The backupfiles functions list the sets and their
 * copies, and restore a copy after keeping the current file.
 */
#include "core/dailybackup.h"

#include "core/atomicfile.h"
#include "core/clock.h"
#include "core/savemessage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The newest seven days are kept; four more slots keep the newest set of each of up to four
// calendar weeks.
constexpr int kDailySets = 7;
constexpr int kWeeklySets = 4;

// Guards g_installed. beforeReplace() holds it while it queues, and the destructor takes it to
// unregister.
QMutex g_installedLock;
DailyBackup* g_installed = nullptr;

bool isSavesFolder(const QString& name)
{
    return name.compare(QLatin1String("saves"), Qt::CaseInsensitive) == 0;
}

// Copies the file behind `fd`, from its start, to `path` (atomically), a
// piece at a time: a notepad of 60 MB is never held whole.
bool copyOpenFile(int fd, const QString& path, QString* error)
{
    // A folder that cannot be made is reported in the system's words for EACCES.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = systemErrorText(EACCES);
        return false;
    }
    AtomicFile copy(path);
    if (!copy.open(QIODevice::WriteOnly)) {
        *error = copy.errorString();
        return false;
    }
    static constexpr qsizetype kPiece = 1024 * 1024;
    QByteArray piece(kPiece, Qt::Uninitialized);
    off_t at = 0;
    for (;;) {
        // pread reads at its own offset, so the fd's file position plays no part and the copy
        // always starts at byte 0.
        const ssize_t n = ::pread(fd, piece.data(), size_t(kPiece), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *error = systemErrorText(errno);
            return false;
        }
        if (n == 0)
            break;
        if (copy.write(piece.constData(), n) != n)
            break; // commit() says why
        at += n;
    }
    if (copy.commit())
        return true;
    *error = copy.errorString();
    return false;
}

// Unlike copyOpenFile(), the caller holds the whole content in memory.
bool writeCopy(const QString& path, const QByteArray& bytes, QString* error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = systemErrorText(EACCES);
        return false;
    }
    AtomicFile copy(path);
    if (copy.open(QIODevice::WriteOnly) && copy.write(bytes) == bytes.size() && copy.commit())
        return true;
    *error = copy.errorString();
    return false;
}

} // namespace

namespace backuprules {

QString setName(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate setDay(const QString& name)
{
    // The strict form rejects folder names such as "2005-3-5" or "old". QDate::fromString then
    // also rejects impossible days like "2005-02-30", returning an invalid date.
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!form.match(name).hasMatch())
        return {};
    return QDate::fromString(name, QStringLiteral("yyyy-MM-dd"));
}

// Days are sorted newest first and deduplicated. With one set a day for 30 days, the seven newest
// are kept. The weekly pass then takes the first (newest) day of each new ISO week. Its first week
// or two already lie among those seven, so the four weeks reach back three to four weeks.
QList<QDate> keptSets(QList<QDate> days)
{
    std::sort(days.begin(), days.end(), std::greater<>());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    QList<QDate> kept = days.mid(0, kDailySets);
    QSet<qint64> weeks;
    for (const QDate& day : std::as_const(days)) {
        if (weeks.size() == kWeeklySets)
            break;
        int year = 0;
        const int week = day.weekNumber(&year);
        // The ISO week-year is used, so a week that spans the new year gets one key.
        const qint64 key = qint64(year) * 100 + week;
        if (weeks.contains(key))
            continue;
        weeks.insert(key);
        if (!kept.contains(day))
            kept.append(day);
    }
    std::sort(kept.begin(), kept.end(), std::greater<>());
    return kept;
}

QString copyName(const QString& relativePath)
{
    // Only dorvek.ini at the top, or a file directly inside saves, has a copy name.
    // "saves/notes.dat" gives "notes.dat", while "saves/backup/..." has three parts and gives
    // nothing, so backup copies are never backed up themselves.
    const QStringList parts = QDir::fromNativeSeparators(relativePath).split(QLatin1Char('/'));
    if (parts.size() == 1)
        return parts[0].compare(QLatin1String("dorvek.ini"), Qt::CaseInsensitive) == 0 ? QStringLiteral("dorvek.ini")
                                                                                       : QString();
    if (parts.size() != 2 || !isSavesFolder(parts[0]))
        return {};
    const QString& name = parts[1];
    static const QStringList notData = { QStringLiteral("error.sav"), QStringLiteral("message.msg") };
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1String(".before-import"))
        || notData.contains(name, Qt::CaseInsensitive))
        return {};
    return name;
}

QString dataFileOf(const QString& copyName)
{
    // Strips the ".HH-mm-ss" suffix that keepCurrent() adds: "notes.dat.09-05-07" becomes
    // "saves/notes.dat". The name is then checked against copyName() again.
    static const QRegularExpression kept(QStringLiteral("\\.\\d{2}-\\d{2}-\\d{2}$"));
    QString name = copyName;
    name.remove(kept);
    if (name.compare(QLatin1String("dorvek.ini"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("dorvek.ini");
    const QString relative = QStringLiteral("saves/") + name;
    return backuprules::copyName(relative).isEmpty() ? QString() : relative;
}

} // namespace backuprules

namespace backupfiles {

QString folder(const QString& dataDir)
{
    return QDir::cleanPath(dataDir) + QStringLiteral("/saves/backup");
}

QString setFolder(const QString& dataDir, const QDate& day)
{
    return folder(dataDir) + QLatin1Char('/') + backuprules::setName(day);
}

QList<QDate> sets(const QString& dataDir)
{
    QList<QDate> days;
    // Folders whose names are not a valid yyyy-MM-dd day are left out.
    const QStringList names = QDir(folder(dataDir)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QDate day = backuprules::setDay(name);
        if (day.isValid())
            days.append(day);
    }
    std::sort(days.begin(), days.end(), std::greater<>());
    return days;
}

QList<Copy> copies(const QString& dataDir, const QDate& day)
{
    QList<Copy> out;
    const QFileInfoList files = QDir(setFolder(dataDir, day)).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString dataFile = backuprules::dataFileOf(file.fileName());
        if (!dataFile.isEmpty())
            out.append({ file.fileName(), file.filePath(), dataFile, file.size() });
    }
    return out;
}

// Returns true with an empty keptAs when the path is no data file or the file does not exist. A
// name already taken in today's set gets the time appended.
bool keepCurrent(
    const QString& dataDir, const QString& relativePath, const QDateTime& now, QString* keptAs, QString* error)
{
    const QString name = backuprules::copyName(relativePath);
    const QString source = QDir::cleanPath(dataDir) + QLatin1Char('/') + relativePath;
    if (keptAs)
        keptAs->clear();
    if (name.isEmpty() || !QFileInfo(source).isFile())
        return true;
    QString path = setFolder(dataDir, now.date()) + QLatin1Char('/') + name;
    if (QFileInfo::exists(path))
        path += QLatin1Char('.') + now.time().toString(QStringLiteral("HH-mm-ss"));
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    QString why;
    if (!writeCopy(path, bytes, &why)) {
        if (error)
            *error = why;
        return false;
    }
    if (keptAs)
        *keptAs = path;
    return true;
}

// The copy is read before the current file is kept, so a copy that cannot be read changes nothing.
bool restore(const QString& dataDir, const Copy& copy, const QDateTime& now, QString* keptAs, QString* error)
{
    QFile file(copy.path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (!keepCurrent(dataDir, copy.dataFile, now, keptAs, error))
        return false;
    AtomicFile target(QDir::cleanPath(dataDir) + QLatin1Char('/') + copy.dataFile);
    if (target.open(QIODevice::WriteOnly) && target.write(bytes) == bytes.size() && target.commit())
        return true;
    if (error)
        *error = target.errorString();
    return false;
}

} // namespace backupfiles

// The absolute, cleaned folder is what relativeOf() compares paths against. One thread runs the
// copies and prunings one at a time, in the order they were queued.
DailyBackup::DailyBackup(QString dataDir, const Clock& clock)
    : m_dataDir(QDir::cleanPath(QFileInfo(dataDir).absoluteFilePath()))
    , m_clock(clock)
{
    m_worker.setMaxThreadCount(1);
}

// Unregisters first so that no new copy is queued, then waits for queued copies that use this
// object.
DailyBackup::~DailyBackup()
{
    {
        const QMutexLocker hold(&g_installedLock);
        if (g_installed == this)
            g_installed = nullptr;
    }
    m_worker.waitForDone();
}

// The last DailyBackup installed is the one beforeReplace() uses.
void DailyBackup::install()
{
    const QMutexLocker hold(&g_installedLock);
    g_installed = this;
}

void DailyBackup::setFailureHandler(std::function<void(const QString& message)> handler)
{
    const QMutexLocker hold(&m_lock);
    m_onFailure = std::move(handler);
}

QString DailyBackup::relativeOf(const QString& target) const
{
    const QString path = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    // The appended '/' keeps a sibling folder such as "<dataDir>2" from counting as inside.
    if (!path.startsWith(m_dataDir + QLatin1Char('/')))
        return {};
    return path.mid(m_dataDir.size() + 1);
}

void DailyBackup::beforeReplace(const QString& target)
{
    // The lock stays held while the copy is queued, so that the backup is
    // not destroyed meanwhile; queueing takes no time.
    const QMutexLocker hold(&g_installedLock);
    DailyBackup* self = g_installed;
    if (!self)
        return;
    const QString name = backuprules::copyName(self->relativeOf(target));
    if (name.isEmpty())
        return;
    const QDate today = self->m_clock.now().date();
    {
        const QMutexLocker own(&self->m_lock);
        // m_done keeps each name's last day. The mark is set before the open, so a failed open is
        // not retried that day.
        if (self->m_done.value(name) == today)
            return;
        self->m_done.insert(name, today);
    }
    // The open file keeps the old version readable after the rename.
    const int fd = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOENT means there is no old version yet, so there is nothing to keep.
        if (errno != ENOENT)
            self->fail(target, systemErrorText(errno));
        return;
    }
    // The fd passes to the worker, which closes it on every path of copyFrom().
    self->queueCopy(fd, name, today);
}

void DailyBackup::queueCopy(int fd, const QString& name, const QDate& day)
{
    // The task uses this, so it relies on the destructor waiting for the pool.
    m_worker.start([this, fd, name, day] {
        copyFrom(fd, name, day);
        removeOldSets();
    });
}

void DailyBackup::copyFrom(int fd, const QString& name, const QDate& day)
{
    const QString path = setFolder(day) + QLatin1Char('/') + name;
    // A set made earlier the same day (an earlier run) already holds the
    // day's first version.
    if (QFileInfo::exists(path)) {
        ::close(fd);
        return;
    }
    QString why;
    const bool copied = copyOpenFile(fd, path, &why);
    ::close(fd);
    if (copied)
        return;
    fail(path, why);
}

// Runs after every copy. Each set that cannot be removed goes to fail().
void DailyBackup::removeOldSets()
{
    const QList<QDate> days = backupfiles::sets(m_dataDir);
    const QList<QDate> kept = backuprules::keptSets(days);
    for (const QDate& day : std::as_const(days)) {
        if (kept.contains(day))
            continue;
        QDir set(setFolder(day));
        if (!set.removeRecursively())
            fail(set.path(), QStringLiteral("не удалось удалить старую копию"));
    }
}

void DailyBackup::waitForDone()
{
    m_worker.waitForDone();
}

// Only the first failure in this object's life reaches the handler. The handler is copied under
// m_lock and called outside it.
void DailyBackup::fail(const QString& file, const QString& reason)
{
    std::function<void(const QString&)> tell;
    {
        const QMutexLocker hold(&m_lock);
        if (m_failureTold)
            return;
        m_failureTold = true;
        tell = m_onFailure;
    }
    if (tell)
        tell(QStringLiteral("Не удалось сделать резервную копию %1: %2").arg(QDir::toNativeSeparators(file), reason));
}
