#pragma once
// The data files as other programs change them: a file in a synchronised
// folder (two computers sharing one data folder), a file an editor saved.
// Each feature names its files and how to reload them; this watches them
// (the file and its folder, since a program that replaces a file through a
// rename leaves the old file's watch behind) and is asked again before every
// save. A change the organizer did not make:
//   - with no unsaved edit in the feature: the file is read again, and the
//     user is told;
//   - with an unsaved edit, or found just before a save: nothing is written
//     over it. The user's version goes beside the file as
//     "<name> (конфликт ДД.ММ.ГГГГ ЧЧ-ММ).sav", the file on disk is loaded,
//     and the user is told both names;
//   - the file deleted, or a folder in its place: the user is told, the data
//     stays in the feature, and the next save writes it where it can (a
//     folder makes that save fail, which the save reports).
// The watch runs on the system's file events only (no timer polls); after
// an event it waits a moment for the writer to finish, then compares each
// file with what the organizer last read or wrote (core/filestamp.h).

#include "core/filestamp.h"
#include "core/registration.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Clock;
class QFileSystemWatcher;
class QTimer;

class WatchedFiles : public QObject
{
    Q_OBJECT
public:
    explicit WatchedFiles(QObject* parent = nullptr);
    ~WatchedFiles() override;

    struct File
    {
        QString path;
        // Edits the file does not hold yet.
        std::function<bool()> hasUnsavedEdit;
        // Writes the data as the user has it, unsaved edits included, to
        // another file; false with the reason when it could not.
        std::function<bool(const QString& path, QString* error)> writeUserVersion;
        // Reads the file again; edits not saved are dropped. Reports a
        // failed read itself.
        std::function<void()> reload;
        // An edit under way is not in the store yet: a change found while
        // it lasts is dealt with at the save that ends it.
        bool untilSave = false;
    };
    // Watches the file while the handle lives (once startWatching() ran;
    // before, it is only checked before saves).
    Registration watch(File file);
    // The system's file events count from now on (the program calls it once
    // its windows are there; a test that needs them, too).
    void startWatching();

    // The clock that names conflict copies (the system's when none is set)
    // and where the messages go (the host sets both).
    void setClock(const Clock* clock) { m_clock = clock; }
    void setTell(std::function<void(const QString& text)> tell) { m_tell = std::move(tell); }
    // How long to wait after a file event before looking.
    void setSettleMs(int ms);

    // Called by a feature before it writes `path`: false when the file
    // changed behind the organizer and the save must not go ahead (the
    // user's version was put beside it and the disk's loaded, or it could
    // not be put beside it and nothing changed).
    bool checkBeforeSave(const QString& path);
    // Compares every watched file with the disk now.
    void checkNow();

    // "<folder>/<name> (конфликт ДД.ММ.ГГГГ ЧЧ-ММ).sav"; a name already
    // taken gets " (2)", " (3)" ... before ".sav".
    static QString conflictCopyPath(const QString& path, const QDateTime& now);

signals:
    // A change on disk was dealt with (and told); `copy` names the user's
    // version put beside the file, if any.
    void handled(const QString& path, filestamps::DiskChange change, const QString& copy);

private:
    struct Entry
    {
        quint64 id;
        File file;
        std::optional<FileStamp> told; // the disk as it was when a change was last told
    };
    bool deal(Entry& e, bool beforeSave);
    void addPaths(const File& file);
    void tell(const QString& text);
    QDateTime now() const;

    std::vector<Entry> m_files;
    quint64 m_nextId = 1;
    const Clock* m_clock = nullptr;
    std::function<void(const QString&)> m_tell;
    QFileSystemWatcher* m_watcher = nullptr; // made with the first file
    QTimer* m_settle;
};
