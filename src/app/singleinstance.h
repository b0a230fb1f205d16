#pragma once
// One organizer per data folder: two of them would overwrite each other's
// saves. The first start claims a local socket named after the
// folder; a later start finds it, asks the running organizer to bring its
// window forward and ends. A crash leaves nothing that blocks the next
// start: a socket file nobody listens on is taken over, and the short claim
// itself is guarded by a lock file whose holder's death is recognised.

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

    QString m_path;
    QString m_error;
    QLocalServer* m_server = nullptr;
};
