#pragma once
// The signals that ask the program to end from outside: SIGTERM (what the
// session sends at logout), SIGINT and SIGHUP. They are handled through the
// event loop: the handler only writes the signal's number into a pipe, and
// a socket notifier on the pipe's other end emits `received` from the loop,
// where windows and files may be touched safely.

#include <QObject>

class QSocketNotifier;

class EndSignals : public QObject
{
    Q_OBJECT
public:
    // Installs the handlers; one instance at a time.
    explicit EndSignals(QObject* parent = nullptr);
    // Puts back the handlers that were there before.
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // False when the pipe could not be made: the signals keep their
    // default action then.
    bool isActive() const { return m_notifier != nullptr; }

signals:
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};
