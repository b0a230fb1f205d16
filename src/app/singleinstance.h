#pragma once
// One organizer per data folder: two of them would overwrite each other's
// saves. The first start holds the lock in the data folder itself (so that
// starts with another runtime folder, from a terminal without one or by
// another user, see it too) and claims a local socket named after the
// folder; a later start asks the running organizer through the socket to
// bring its window forward and ends. A crash leaves nothing that blocks the
// next start: a lock whose holder is gone and a socket file nobody listens
// on are taken over, and the short claim of the socket is guarded by a lock
// file of its own.

#include "core/folderlock.h"

#include <QObject>
#include <QString>

class QLocalServer;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Claim {
        Claimed, // this process is the folder's organizer
        AlreadyRunning, // another one runs and was asked to come forward
        HeldElsewhere, // another one holds the folder but cannot be reached (see errorString())
        Failed, // neither could be done (see errorString())
    };

    // runtimeDir: where the socket lives; empty means the user's runtime
    // folder (XDG_RUNTIME_DIR).
    explicit SingleInstance(const QString& dataDir, const QString& runtimeDir = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket's path: the runtime folder and a hash of the data folder's
    // canonical path, so that every spelling of one folder (links,
    // "..", a trailing "/") gives the same name.
    static QString socketPath(const QString& dataDir, const QString& runtimeDir = QString());

    // Claims the folder, or asks the organizer that holds it to come
    // forward. Blocks for at most about timeoutMs.
    Claim claim(int timeoutMs = 5000);
    QString errorString() const { return m_error; }
    const QString& path() const { return m_path; }

signals:
    // A later start asked for the window.
    void activationRequested();

private:
    enum class Peer {
        Answered,
        Absent,
        Unreachable,
    };
    Peer askRunning(int timeoutMs);
    void serveConnection();

    FolderLock m_folder;
    QString m_dataDir;
    QString m_path;
    QString m_error;
    QLocalServer* m_server = nullptr;
};
