#include "app/watchedfiles.h"

#include "core/clock.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <algorithm>

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

WatchedFiles::WatchedFiles(QObject* parent)
    : QObject(parent)
    , m_settle(new QTimer(this))
{
    m_settle->setSingleShot(true);
    m_settle->setInterval(300);
    connect(m_settle, &QTimer::timeout, this, &WatchedFiles::checkNow);
}

WatchedFiles::~WatchedFiles() = default;

void WatchedFiles::setSettleMs(int ms)
{
    m_settle->setInterval(ms);
}

Registration WatchedFiles::watch(File file)
{
    const quint64 id = m_nextId++;
    addPaths(file);
    m_files.push_back({ id, std::move(file), {} });
    return Registration([this, id] {
        const auto it = std::find_if(m_files.begin(), m_files.end(), [id](const Entry& e) { return e.id == id; });
        if (it == m_files.end())
            return;
        const QString path = it->file.path;
        m_files.erase(it);
        const bool stillWatched
            = std::any_of(m_files.begin(), m_files.end(), [&](const Entry& e) { return e.file.path == path; });
        if (!stillWatched && m_watcher)
            m_watcher->removePath(path);
    });
}

void WatchedFiles::startWatching()
{
    if (m_watcher)
        return;
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, m_settle, qOverload<>(&QTimer::start));
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_settle, qOverload<>(&QTimer::start));
    for (const Entry& e : m_files)
        addPaths(e.file);
}

void WatchedFiles::addPaths(const File& file)
{
    if (!m_watcher)
        return;
    // A file replaced through a rename drops out of the watch: it is added
    // again each time it is found there.
    // A folder not made yet ("saves" before the first save): the nearest
    // one above it that is there tells when it comes.
    QString folder = folderOf(file.path);
    while (!QFileInfo::exists(folder) && QFileInfo(folder).absolutePath() != folder)
        folder = QFileInfo(folder).absolutePath();
    if (!m_watcher->directories().contains(folder))
        m_watcher->addPath(folder);
    if (QFileInfo(file.path).isFile() && !m_watcher->files().contains(file.path))
        m_watcher->addPath(file.path);
}

void WatchedFiles::checkNow()
{
    // A reload may take a file's handle back: walk by id.
    std::vector<quint64> ids;
    for (const Entry& e : m_files)
        ids.push_back(e.id);
    for (const quint64 id : ids) {
        const auto it = std::find_if(m_files.begin(), m_files.end(), [id](const Entry& e) { return e.id == id; });
        if (it == m_files.end())
            continue;
        deal(*it, false);
        if (const auto again
            = std::find_if(m_files.begin(), m_files.end(), [id](const Entry& e) { return e.id == id; });
            again != m_files.end())
            addPaths(again->file);
    }
}

bool WatchedFiles::checkBeforeSave(const QString& path)
{
    const auto it = std::find_if(m_files.begin(), m_files.end(), [&](const Entry& e) { return e.file.path == path; });
    if (it == m_files.end())
        return true;
    return deal(*it, true);
}

bool WatchedFiles::deal(Entry& e, bool beforeSave)
{
    using filestamps::DiskChange;
    const QString path = e.file.path;
    const DiskChange change = filestamps::check(path);
    switch (change) {
    case DiskChange::None:
        e.told.reset();
        return true;
    case DiskChange::Deleted:
    case DiskChange::NotAFile: {
        // What the program knew of the file stays: the same file back in
        // its place (a drive mounted again) is no change. A save asked for
        // goes ahead: it makes the file again, or fails and says why.
        const FileStamp disk = FileStamp::onDisk(path);
        if (beforeSave || (e.told && *e.told == disk))
            return true;
        e.told = disk;
        tell(change == DiskChange::Deleted
                ? QStringLiteral("Файл %1 удалён другой программой. Данные остаются в программе и будут записаны "
                                 "в него при следующем сохранении.")
                      .arg(shown(path))
                : QStringLiteral("На месте файла %1 теперь папка или другой не обычный файл. Данные остаются в "
                                 "программе, но записать их туда не удастся, пока это место не освободится.")
                      .arg(shown(path)));
        emit handled(path, change, QString());
        return true;
    }
    case DiskChange::Changed:
        break;
    }
    // A save was asked for: the data in memory differs from the file.
    const bool edited = beforeSave || (e.file.hasUnsavedEdit && e.file.hasUnsavedEdit());
    if (edited && !beforeSave && e.file.untilSave)
        return true;
    if (!edited) {
        if (e.file.reload)
            e.file.reload();
        if (filestamps::check(path) != DiskChange::None)
            filestamps::accept(path); // the reload told why it could not read
        tell(QStringLiteral("Файл %1 изменён другой программой и прочитан заново.").arg(shown(path)));
        emit handled(path, change, QString());
        return false;
    }
    const FileStamp disk = FileStamp::onDisk(path);
    const QString copy = conflictCopyPath(path, now());
    QString error;
    if (!e.file.writeUserVersion || !e.file.writeUserVersion(copy, &error)) {
        // Nothing is written over the other version, and the edits stay;
        // told once for this state of the file.
        if (beforeSave || !e.told || !(*e.told == disk)) {
            e.told = disk;
            tell(QStringLiteral("Файл %1 изменён другой программой, а здесь есть несохранённые изменения. "
                                "Сохранить их в файл %2 не удалось: %3. Изменения остаются в программе, "
                                "файл не перезаписан.")
                     .arg(shown(path), shown(copy), error.isEmpty() ? QStringLiteral("ошибка записи") : error));
            emit handled(path, change, QString());
        }
        return false;
    }
    e.told.reset();
    if (e.file.reload)
        e.file.reload();
    if (filestamps::check(path) != DiskChange::None)
        filestamps::accept(path);
    tell(QStringLiteral("Файл %1 изменён другой программой, а здесь были несохранённые изменения.\n"
                        "Ваша версия сохранена в файл %2.\nЗагружена версия из файла %1.")
             .arg(shown(path), shown(copy)));
    emit handled(path, change, copy);
    return false;
}

QString WatchedFiles::conflictCopyPath(const QString& path, const QDateTime& now)
{
    const QFileInfo info(path);
    const QString stem
        = QStringLiteral("%1/%2 (конфликт %3)")
              .arg(info.absolutePath(), info.completeBaseName(), now.toString(QStringLiteral("dd.MM.yyyy HH-mm")));
    QString name = stem + QStringLiteral(".sav");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + QStringLiteral(" (%1).sav").arg(n);
    return name;
}

void WatchedFiles::tell(const QString& text)
{
    if (m_tell)
        m_tell(text);
}

QDateTime WatchedFiles::now() const
{
    return m_clock ? m_clock->now() : QDateTime::currentDateTime();
}
