#include "core/platform/single_instance.h"

#include "core/platform/app_dirs.h"
#include "core/util/log.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {

const QByteArray kRaise = QByteArrayLiteral("raise\n");

QString lockPath(const QString &dataDir) {
    return dataDir + QStringLiteral("/instance.lock");
}

} // namespace

SingleInstance::SingleInstance(QString dataDir, QObject *parent)
    : QObject(parent)
    , m_dataDir(QDir::cleanPath(std::move(dataDir)))
    , m_lock(lockPath(m_dataDir)) {
    // A lock left by a copy that ended without releasing it is taken over at once: the lock file
    // names the process, and a process that no longer runs holds nothing.
    m_lock.setStaleLockTime(0);
    m_taking = std::async(std::launch::async, [this] { return take(); });
}

SingleInstance::~SingleInstance() {
    if (m_taking.valid())
        m_taking.wait();
}

SingleInstance::Taken SingleInstance::take() {
    // Without a data folder there is nothing to share and nothing to guard.
    if (m_dataDir.isEmpty() || !makeOwnerOnlyFolder(m_dataDir))
        return Taken::Unguarded;
    if (m_lock.tryLock(0)) {
        makeOwnerOnlyFile(lockPath(m_dataDir));
        return Taken::Held;
    }
    // A lock that cannot even be tried (a folder that cannot be written) guards nothing.
    return m_lock.error() == QLockFile::LockFailedError ? Taken::Elsewhere : Taken::Unguarded;
}

// On Windows a pipe name of this user (the pipe itself is the user's only); elsewhere a socket
// file in the owner-only data folder.
QString SingleInstance::serverName() const {
#ifdef Q_OS_WIN
    return QStringLiteral("keldra-events-") +
           QString::fromLatin1(
               QCryptographicHash::hash(m_dataDir.toUtf8(), QCryptographicHash::Sha256).toHex().left(24));
#else
    return m_dataDir + QStringLiteral("/instance.socket");
#endif
}

bool SingleInstance::claim(std::chrono::milliseconds limit) {
    const Taken taken = m_taking.valid() ? m_taking.get() : Taken::Unguarded;
    if (taken == Taken::Held)
        listen();
    if (taken != Taken::Elsewhere)
        return true;
    qCInfo(lcApp) << "another copy runs; asking it to show its window";
    const QDeadlineTimer deadline(limit);
    // The first copy may be starting: its socket can come a moment after its lock.
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(serverName());
        if (socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime())))) {
            socket.write(kRaise);
            socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime())));
            socket.disconnectFromServer();
            return false;
        }
        QThread::msleep(50);
    }
    return false;
}

void SingleInstance::listen() {
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock, this copy owns the name: a socket file left behind is stale.
    QLocalServer::removeServer(serverName());
    if (!m_server->listen(serverName())) {
        qCWarning(lcApp) << "the single-copy socket cannot listen:" << m_server->errorString();
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
}

void SingleInstance::onConnection() {
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->canReadLine() && socket->readLine(kRaise.size() + 1) == kRaise)
                Q_EMIT raiseRequested();
            socket->disconnectFromServer();
        });
    }
}
