#include "app/singleinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QByteArray kShow = QByteArrayLiteral("show\n");
const QByteArray kShown = QByteArrayLiteral("ok\n");

QString folderKey(const QString& dataDir)
{
    const QFileInfo info(dataDir);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

SingleInstance::SingleInstance(const QString& dataDir, const QString& runtimeDir, QObject* parent)
    : QObject(parent)
    , m_folder(dataDir)
    , m_dataDir(dataDir)
    , m_path(socketPath(dataDir, runtimeDir))
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close(); // removes the socket file
}

QString SingleInstance::socketPath(const QString& dataDir, const QString& runtimeDir)
{
    QString dir = runtimeDir;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    // 32 hex digits keep the path well inside a socket address's 108 bytes.
    const QByteArray hash
        = QCryptographicHash::hash(folderKey(dataDir).toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QDir(dir).filePath(QStringLiteral("dorvek-") + QString::fromLatin1(hash));
}

SingleInstance::Claim SingleInstance::claim(int timeoutMs)
{
    if (m_server)
        return Claim::Claimed;
    const QDeadlineTimer deadline(timeoutMs);
    switch (m_folder.lock()) {
    case FolderLock::Result::Locked:
        break;
    case FolderLock::Result::Held:
        // The holder may listen where this start looks; if not (another
        // runtime folder, another user), the start must not go on all the same.
        if (askRunning(int(std::max<qint64>(0, deadline.remainingTime()))) == Peer::Answered)
            return Claim::AlreadyRunning;
        m_error = QStringLiteral("Органайзер уже работает с папкой данных %1 (%2). "
                                 "Второй органайзер на той же папке записал бы свои данные поверх его данных.")
                      .arg(QDir::toNativeSeparators(m_dataDir), m_folder.holder());
        return Claim::HeldElsewhere;
    case FolderLock::Result::Failed:
        // A folder that takes no lock file takes no saves either; the socket
        // still keeps a second start of this user away.
        break;
    }
    // Only one start at a time looks and then takes the socket; a holder
    // that died while it held the lock is recognised by its process id.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lock.tryLock(int(std::max<qint64>(0, deadline.remainingTime())))) {
        m_error = lock.error() == QLockFile::LockFailedError
            ? QStringLiteral("another start of the organizer holds %1").arg(lock.fileName())
            : QStringLiteral("cannot create %1").arg(lock.fileName());
        return Claim::Failed;
    }
    switch (askRunning(int(std::max<qint64>(0, deadline.remainingTime())))) {
    case Peer::Answered:
        return Claim::AlreadyRunning;
    case Peer::Unreachable:
        return Claim::Failed;
    case Peer::Absent:
        break;
    }

    // Nobody answers: a socket file left there belongs to a dead organizer.
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_path);
    if (!server->listen(m_path)) {
        m_error = QStringLiteral("cannot listen on %1: %2").arg(m_path, server->errorString());
        delete server;
        return Claim::Failed;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::serveConnection);
    return Claim::Claimed;
}

SingleInstance::Peer SingleInstance::askRunning(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(int(deadline.remainingTime()))) {
        switch (socket.error()) {
        case QLocalSocket::ServerNotFoundError:
        case QLocalSocket::ConnectionRefusedError:
            return Peer::Absent; // nothing there, or what a killed organizer left
        case QLocalSocket::SocketTimeoutError:
            return Peer::Answered; // there, but too busy to take the call
        default:
            m_error = QStringLiteral("cannot reach %1: %2").arg(m_path, socket.errorString());
            return Peer::Unreachable;
        }
    }
    socket.write(kShow);
    socket.waitForBytesWritten(int(deadline.remainingTime()));
    // The answer only tells that the request was read; a busy organizer
    // still holds the folder when it does not answer in time.
    while (socket.bytesAvailable() < kShown.size() && socket.waitForReadyRead(int(deadline.remainingTime()))) { }
    return Peer::Answered;
}

void SingleInstance::serveConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            constexpr qint64 maxLine = 64;
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine(maxLine + 1);
                if (!line.endsWith('\n')) {
                    socket->abort(); // not one of ours
                    return;
                }
                if (line == kShow) {
                    socket->write(kShown);
                    emit activationRequested();
                }
            }
            if (socket->bytesAvailable() > maxLine)
                socket->abort();
        });
    }
}
