#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>
#include <future>

class QLocalServer;

// One running copy per user. The first copy holds a lock file in the data folder and listens on
// a local socket there; a later start finds the lock held, asks the first copy through the socket
// to raise its window, and ends without touching the data folder's files.
//
// Taking the lock writes the lock file through to the disk, which can take milliseconds: it begins
// on a thread of its own as soon as this is made (before the application, at the start of the
// program), and claim() waits for it.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString dataDir, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Whether this process is the one running copy, asked once, at start. When another copy runs,
    // it is asked to raise its window (waiting at most the limit for it to take the request) and
    // false is answered.
    bool claim(std::chrono::milliseconds limit = std::chrono::milliseconds(2000));

Q_SIGNALS:
    // A later start asked this copy to show itself.
    void raiseRequested();

private:
    // What taking the lock came to.
    enum class Taken {
        Held,      // this process holds it
        Elsewhere, // another copy holds it
        Unguarded, // no folder, or a lock that cannot even be tried: nothing to guard
    };
    Taken take();
    void listen();
    void onConnection();
    QString serverName() const;

    QString m_dataDir;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
    std::future<Taken> m_taking; // last: it is waited for before the rest goes
};
