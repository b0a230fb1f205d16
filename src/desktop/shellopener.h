#pragma once
// Hands files and addresses to the desktop's opener (xdg-open) and watches
// each opener end without waiting for it: the event loop goes on, and an
// opener that could not be started or ended with a failure is told through
// failed(), with the reason in Russian. An opener still running when this
// object goes (a browser xdg-open waits for, say) is left running.

#include <QList>
#include <QObject>
#include <QString>

#include <sys/types.h>

class QSocketNotifier;
class QTimer;

class ShellOpener : public QObject
{
    Q_OBJECT
public:
    // program: a full path or a name looked for in PATH.
    explicit ShellOpener(QString program = QStringLiteral("xdg-open"), QObject* parent = nullptr);
    ~ShellOpener() override;

    // Starts the opener with `argument`; `target` names it in failed().
    // False (failed() already sent) when it could not be started.
    bool open(const QString& target, const QString& argument);
    // How many openers have not ended yet.
    qsizetype running() const { return m_children.size(); }

    // The reason for the user of an opener's end (a wait status); empty for
    // a success.
    static QString endReason(const QString& program, int status);

signals:
    void failed(const QString& target, const QString& reason);

private:
    struct Child
    {
        pid_t pid = -1;
        QString target;
        int pidfd = -1;
        QSocketNotifier* notifier = nullptr;
    };
    void watch(Child child);
    // Collects the openers that ended and tells the failures.
    void reapEnded();

    QString m_program;
    QList<Child> m_children;
    QTimer* m_poll = nullptr; // where the system gives no process handles
};
