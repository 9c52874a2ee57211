#pragma once

#include "core/store/pending_op.h"
#include "core/store/prefs.h"

#include <QCoroTask>
#include <QObject>

#include <vector>

class Session;
class StoreOwner;

// The occasion actions that could not reach the service, stored as soon as they are queued, and
// their one sender: a pass sends them in order, one pass at a time. An action refused with a
// server fault stays first for the next pass; after a few such passes in a row it is set aside.
// The offline flag lives here too: the last attempt to reach the service failed.
class OfflineQueue : public QObject {
    Q_OBJECT
public:
    static inline const QString kQueueKey = QStringLiteral("ev_queue");
    static inline const QString kUnreadQueuePrefix = QStringLiteral("ev_queue_unread_");
    // Queued actions that the service kept refusing with a server fault, oldest first.
    static inline const QString kAsideKey = QStringLiteral("ev_queue_aside");
    // How many passes in a row the first queued action may be refused with a server fault
    // before it is set aside.
    static constexpr int kServerFaultPasses = 5;

    // Stores through owner, whose queue it holds.
    OfflineQueue(Session *session, StoreOwner &owner, QObject *parent = nullptr);
    ~OfflineQueue() override;

    const std::vector<PendingOp> &ops() const { return m_ops; }
    int pendingFor(qint64 occasionId) const;
    bool offline() const { return m_offline; }
    // Notifies when the flag turns.
    void setOffline(bool offline);
    // Sets the flag without a notice and answers what it was.
    bool exchangeOffline(bool offline) { return std::exchange(m_offline, offline); }

    // Queues an action once it is stored together with the other changes; nothing is queued when
    // they cannot be written.
    bool add(PendingOp op, std::vector<Prefs::Change> alongside);
    // Sends the queue (see above); a call while a pass runs completes with that pass.
    QCoro::Task<void> flush();
    // The queued actions set aside, oldest first.
    std::vector<PendingOp> setAside() const;

    // Reads the owner's queue from the preferences. A queue that cannot be read is set aside
    // under a key of its own so that the next queue saved never replaces it.
    void restore();
    void clear() { m_ops.clear(); }
    // The store changed hands: the faults counted and a retry waiting were the previous owner's.
    void handOver();

Q_SIGNALS:
    // The queue or the offline flag changed.
    void changed();
    // A pass over the queue has ended.
    void passFinished();
    // A queued action was set aside after repeated server faults; message is the service's.
    void actionSetAside(const QString &message);

private:
    // What became of the first queued action on one attempt.
    enum class Delivery { Sent, Applied, Expired, ServerFault, Unreachable };
    struct Attempt {
        Delivery delivery;
        QString message; // the service's, for a refusal
    };
    QCoro::Task<void> sendAll();
    // A tick that may already have reached the service: Applied when the service's copy of the
    // occasion shows the state the tick was made for, nothing when it is to be sent.
    QCoro::Task<std::optional<Attempt>> checkApplied(PendingOp op);
    QCoro::Task<Attempt> deliver(PendingOp op);
    // Marks the first queued tick as sent before it goes out, so that a run that ends while it
    // is on the way leaves it to be checked rather than sent blindly.
    void markFirstTried();
    // Counts a server fault of the first action: set aside after enough in a row. False when it
    // stays first, for the next pass.
    bool onServerFault(const QString &message);
    bool setAsideFirst(const QString &message);
    void clearFaults();
    // An action of a previous owner was delivered while the store changed hands: it leaves that
    // owner's queue, wherever the queue is now.
    void forgetSent(const std::optional<QString> &owner, const PendingOp &op);
    bool save(const std::vector<PendingOp> &ops);

    Session *m_session;
    StoreOwner &m_owner;
    std::vector<PendingOp> m_ops;
    bool m_offline = false;
    bool m_sending = false;
    int m_serverFaults = 0; // passes in a row on which the first action met a server fault
};
