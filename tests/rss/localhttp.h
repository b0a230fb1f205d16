/*
 * Serves canned replies for each request: the constructor listens on a free loopback port, and
 * each accepted socket gathers bytes in m_pending until the blank line ending the request head.
 * readRequest then records the head, path and user agent, looks the path up in m_replies (a 404
 * "not found" when unset) and writes the reply. A reply with no chunk size and no endless flag
 * goes out whole before the socket closes; the others are paced by a QTimer owned by the socket. A
 * path's reply must be set before a client asks for it, and url gives the address to fetch.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the feed tests: each path answers
// with a fixed response, sent at once or in timed chunks; a path may also
// never answer. Requests are recorded (path, head and user agent) in order.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class LocalHttp : public QObject
{
public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray extraHeaders; // "Location: ...\r\n"
        int chunk = 0; // bytes a step; 0: all at once
        int stepMs = 0;
        bool endless = false; // the body again and again, no length
        bool silent = false; // never answers
    };

    LocalHttp()
    {
        // Port 0 lets the system choose a free port, which url reads back through serverPort; the
        // listen result is not checked.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection, since one signal can stand for several.
            while (QTcpSocket* s = m_server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { readRequest(s); });
        });
    }

    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    // Replaces any reply set earlier for the path; the key must match the request target exactly,
    // query included.
    void set(const QByteArray& path, const Reply& r) { m_replies[path] = r; }
    void set(const QByteArray& path, const QByteArray& body) { m_replies[path] = reply(200, body); }
    static Reply reply(int status, const QByteArray& body, const QByteArray& headers = {})
    {
        Reply r;
        r.status = status;
        r.body = body;
        r.extraHeaders = headers;
        return r;
    }

    QList<QByteArray> paths; // requested, in order
    QList<QByteArray> requests; // each request's head, in order
    QByteArray lastUserAgent;

private:
    void readRequest(QTcpSocket* s)
    {
        // The buffer stays in m_pending across readyRead calls, because a request head may arrive
        // in several pieces.
        QByteArray& buf = m_pending[s];
        buf += s->readAll();
        if (!buf.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> lines = buf.split('\n');
        // The second space-separated word of the request line: "GET /feed?x=1 HTTP/1.1" gives
        // "/feed?x=1".
        const QByteArray path = lines.value(0).split(' ').value(1);
        for (const QByteArray& l : lines)
            if (l.toLower().startsWith("user-agent:"))
                lastUserAgent = l.mid(11).trimmed();
        // The +2 keeps the CR LF ending the last header line and drops the blank line after it.
        requests << buf.left(buf.indexOf("\r\n\r\n") + 2);
        // Any bytes after the head, such as a request body, go with the buffer.
        m_pending.remove(s);
        paths << path;
        const Reply r = m_replies.value(path, reply(404, "not found"));
        // Nothing is written and the socket stays open, so the client waits until its own timeout.
        if (r.silent)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\n" + r.extraHeaders;
        // Without a length the client can tell the end only by the connection closing.
        if (!r.endless)
            head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        s->write(head);
        if (r.chunk <= 0 && !r.endless) {
            s->write(r.body);
            s->disconnectFromHost();
            return;
        }
        // Owned by the socket, so the timer is deleted along with it.
        auto* timer = new QTimer(s);
        // Shared so that every call of the copied lambda advances the same offset.
        auto sent = std::make_shared<qsizetype>(0);
        QPointer<QTcpSocket> sock(s);
        connect(timer, &QTimer::timeout, s, [r, sent, sock, timer] {
            // The QPointer turns null once the socket is deleted; a client that hung up stops the
            // timer too.
            if (!sock || sock->state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                return;
            }
            if (r.endless) {
                sock->write(r.body);
                return;
            }
            // A 10-byte body with chunk 4 goes out as 4, 4 and 2 bytes; after the third step the
            // offset is 12, not below 10, so the timer stops and the socket closes.
            sock->write(r.body.mid(*sent, r.chunk));
            *sent += r.chunk;
            if (*sent >= r.body.size()) {
                timer->stop();
                sock->disconnectFromHost();
            }
        });
        // With stepMs 0 the timer fires on every pass of the event loop.
        timer->start(r.stepMs);
    }

    QTcpServer m_server;
    QHash<QByteArray, Reply> m_replies;
    // Request bytes per socket until a head is complete; the entry is removed then.
    QHash<QTcpSocket*, QByteArray> m_pending;
};
