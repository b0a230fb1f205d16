#pragma once
// The data folder's own lock: one organizer per data folder, whatever
// runtime folder, user or terminal it was started from. The running
// organizer holds "dorvek.lock" in the data folder for its whole life; a
// lock whose holder died (kill -9, a crash, a power cut) is recognised by
// its process id and taken over.

#include <QString>

#include <memory>

class QLockFile;

class FolderLock
{
public:
    enum class Result {
        Locked, // this process holds the folder
        Held, // another running process holds it (see holder())
        Failed, // the lock file cannot be made here (see errorString())
    };

    explicit FolderLock(const QString& dataDir);
    ~FolderLock(); // releases the folder
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    static QString lockPath(const QString& dataDir);
    // True while some process holds the folder (without taking it).
    static bool inUse(const QString& dataDir, QString* holder = nullptr);

    Result lock();
    bool isLocked() const;
    // "process 123 on host", of the holder when lock() gave Held.
    QString holder() const { return m_holder; }
    QString errorString() const { return m_error; }

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_holder;
    QString m_error;
};
