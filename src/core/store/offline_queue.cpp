/*
 * Holds the actions that wait for the service, in memory and in the preferences, and sends them
 * from the front. flush lets one pass run at a time; sendAll checks or delivers the first action
 * and lets the outcome decide whether it is dropped, kept or set aside. add, markFirstTried and
 * setAsideFirst store a changed copy before m_ops takes it over, so a failed write there leaves
 * the queue as it was. Other code can run during each co_await, and the store may change hands
 * meanwhile. The owner and its generation are therefore read before the request, and the
 * generation is compared before the reply changes m_ops.
 */
#include "core/store/offline_queue.h"

#include "core/platform/clock.h"
#include "core/store/occasion_tick.h"
#include "core/store/session.h"
#include "core/store/store_owner.h"
#include "core/util/log.h"

#include <QCoroSignal>

#include <algorithm>

OfflineQueue::OfflineQueue(Session *session, StoreOwner &owner, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_owner(owner) {}

OfflineQueue::~OfflineQueue() = default;

int OfflineQueue::pendingFor(qint64 occasionId) const {
    // The closing slash keeps occasion 1 from counting the actions of occasion 12.
    const QString prefix = QStringLiteral("/occasions/%1/").arg(occasionId);
    return int(std::count_if(m_ops.begin(), m_ops.end(),
                             [&](const PendingOp &op) { return op.path.startsWith(prefix); }));
}

void OfflineQueue::setOffline(bool offline) {
    if (std::exchange(m_offline, offline) != offline)
        Q_EMIT changed();
}

bool OfflineQueue::save(const std::vector<PendingOp> &ops) {
    return m_owner.write({{kQueueKey, PendingOp::listText(ops)}});
}

// ---- what is stored ----------------------------------------------------------------------

void OfflineQueue::restore() {
    // Cleared first, so that a missing or unreadable saved queue leaves an empty one and not the
    // actions held before.
    m_ops.clear();
    const Prefs *prefs = m_owner.prefs();
    const auto text = prefs ? prefs->string(kQueueKey) : std::nullopt;
    if (!text)
        return;
    if (auto ops = PendingOp::listFrom(*text)) {
        m_ops = std::move(*ops);
        return;
    }
    // The time down to the millisecond gives each unreadable queue a key of its own, so a later
    // one does not replace an earlier one.
    const QString aside =
        kUnreadQueuePrefix + appClock().nowUtc().toString(QStringLiteral("yyyyMMddThhmmsszzz"));
    qCWarning(lcStore) << "the saved queue cannot be read; it is set aside";
    // When it cannot be moved, nothing more is written over it in this run.
    if (!m_owner.write({{aside, QVariant(*text)}, {kQueueKey, std::nullopt}}))
        m_owner.stopWriting();
}

bool OfflineQueue::add(PendingOp op, std::vector<Prefs::Change> alongside) {
    std::vector<PendingOp> next = m_ops;
    next.push_back(std::move(op));
    const PendingOp &added = next.back();
    // The queue goes into the same write as the caller's changes, so the action and what belongs
    // with it are stored together.
    alongside.insert(alongside.begin(), {kQueueKey, PendingOp::listText(next)});
    if (!m_owner.write(alongside)) {
        qCDebug(lcQueue).noquote() << "not queued, the queue cannot be written:" << added.path;
        return false;
    }
    if (added.tried)
        qCDebug(lcQueue).noquote() << "queued" << added.path << "- it may have reached the service";
    else
        qCDebug(lcQueue).noquote() << "queued" << added.path;
    m_ops = std::move(next);
    Q_EMIT changed();
    return true;
}

std::vector<PendingOp> OfflineQueue::setAside() const {
    const Prefs *prefs = m_owner.prefs();
    const auto text = prefs ? prefs->string(kAsideKey) : std::nullopt;
    return text ? PendingOp::listFrom(*text).value_or(std::vector<PendingOp>{}) : std::vector<PendingOp>{};
}

// The action is removed only when it is still the first and equal in every field; otherwise the
// queue has changed since the send and is left alone. When the sender owns the store again, its
// queue is in m_ops; otherwise its stashed copy is edited. Without an owner there is no stash to
// look in.
void OfflineQueue::forgetSent(const std::optional<QString> &owner, const PendingOp &op) {
    if (owner == m_owner.owner()) {
        if (!m_ops.empty() && m_ops.front() == op) {
            m_ops.erase(m_ops.begin());
            save(m_ops);
        }
        return;
    }
    if (!owner)
        return;
    const auto text = m_owner.stashed(*owner, kQueueKey);
    auto ops = text ? PendingOp::listFrom(*text) : std::nullopt;
    if (!ops || ops->empty() || ops->front() != op)
        return;
    ops->erase(ops->begin());
    m_owner.restash(*owner, kQueueKey, PendingOp::listText(*ops));
}

// ---- sending -----------------------------------------------------------------------------

QCoro::Task<void> OfflineQueue::flush() {
    if (m_ops.empty())
        co_return;
    // A second pass would send the same first action twice, so this call waits for the signal of
    // the running one.
    if (m_sending) {
        co_await qCoro(this, &OfflineQueue::passFinished);
        co_return;
    }
    m_sending = true;
    co_await sendAll();
    m_sending = false;
    Q_EMIT passFinished();
}

QCoro::Task<void> OfflineQueue::sendAll() {
    const bool wasOffline = m_offline;
    // The flag and the queue at the start are kept so that the pass gives one notice at its end,
    // and only when something differs.
    const std::vector<PendingOp> before = m_ops;
    const auto notify = [&] {
        if (m_offline != wasOffline || m_ops != before)
            Q_EMIT changed();
    };
    while (!m_ops.empty()) {
        // Another user is signing in: their session never carries this owner's changes.
        const auto owner = m_owner.owner();
        if (owner && m_session->user() && m_session->user() != owner)
            break;
        const quint64 generation = m_owner.generation();
        // Read before markFirstTried, which sets tried on each tick with a wanted state. Read
        // after it, even a first send would cost a check.
        const bool mayBeThere = m_ops.front().want && m_ops.front().tried;
        markFirstTried();
        // A copy, because m_ops may be changed or replaced while the request is on its way.
        const PendingOp op = m_ops.front();
        std::optional<Attempt> attempt;
        if (mayBeThere) {
            // An Applied result skips the sending and is handled below like a delivery. No result
            // means the tick must be sent, but only if the store still has the same owner;
            // otherwise the loop starts again with the present queue.
            attempt = co_await checkApplied(op);
            // The store changed hands while it read: nothing was sent.
            if (!attempt && generation != m_owner.generation())
                continue;
        }
        if (!attempt)
            attempt = co_await deliver(op);
        if (attempt->delivery == Delivery::Expired) {
            co_await m_session->expired();
            co_return;
        }
        if (attempt->delivery == Delivery::Unreachable) {
            qCDebug(lcQueue).noquote()
                << "stopped: the service cannot be reached;" << m_ops.size() << "waiting";
            // Faults count only when they come in a row, and a pass that ends without reaching the
            // service breaks the row.
            clearFaults();
            m_offline = true;
            notify();
            co_return;
        }
        if (attempt->delivery == Delivery::ServerFault) {
            // It stays first in its owner's queue; only this owner's passes count.
            if (generation != m_owner.generation() || !onServerFault(attempt->message)) {
                notify();
                co_return;
            }
            // The faulty action has been set aside, so the pass goes on with the one behind it.
            continue;
        }
        // The front of m_ops may now belong to someone else, so the delivered action is looked up
        // in its own owner's queue.
        if (generation != m_owner.generation()) {
            forgetSent(owner, op);
            continue;
        }
        clearFaults();
        // Reached for Sent and Applied. Sent includes a refusal such as 404, so an action the
        // service will not take does not block those behind it.
        m_ops.erase(m_ops.begin());
        save(m_ops);
    }
    // A pass that stopped early for another user leaves actions waiting and says nothing new about
    // the connection, so the flag stays.
    if (m_ops.empty())
        m_offline = false;
    notify();
}

// Only an action with a wanted state is marked, since checkApplied has nothing to compare for the
// others.
void OfflineQueue::markFirstTried() {
    if (!m_ops.front().want || m_ops.front().tried)
        return;
    std::vector<PendingOp> next = m_ops;
    next.front().tried = true;
    // When it cannot be written the tick goes out unmarked, as it would have without the mark.
    if (save(next))
        m_ops = std::move(next);
}

// A toggle sent twice undoes itself, so a tick whose reply was lost is compared with the service's
// document first. No result means that it is to be sent; an ended session or a failed read stops
// the pass instead of risking a blind send.
QCoro::Task<std::optional<OfflineQueue::Attempt>> OfflineQueue::checkApplied(PendingOp op) {
    const auto id = occasiontick::occasionIdOf(op.path);
    if (!id)
        co_return std::nullopt;
    std::optional<bool> shown;
    try {
        json::object doc = co_await m_session->api()->get(occasiontick::documentPath(*id));
        shown = occasiontick::state(doc, op.path, op.form);
    } catch (const ApiException &e) {
        if (e.status() == 401)
            co_return Attempt{Delivery::Expired, e.message()};
        // Refused: nothing to compare with; the service judges the tick when it comes.
        qCDebug(lcQueue).noquote() << "sends" << op.path << "unchecked: its occasion was refused with"
                                   << e.status();
    } catch (...) {
        qCDebug(lcQueue).noquote() << "cannot check" << op.path << "-" << caughtText();
        co_return Attempt{Delivery::Unreachable, {}};
    }
    // With want true, a row shown as done is Applied, and one shown as not done is sent. A missing
    // row or a refused document leaves shown empty, which differs from the wanted state, so the
    // tick is sent.
    if (shown != op.want)
        co_return std::nullopt;
    qCDebug(lcQueue).noquote() << "dropped" << op.path << "- the service already shows it";
    co_return Attempt{Delivery::Applied, {}};
}

// Sorts the reply by what should happen to the action: 401 and faults from 500 up keep it queued,
// other refusals count as Sent and drop it, and any other exception means the service was not
// reached.
QCoro::Task<OfflineQueue::Attempt> OfflineQueue::deliver(PendingOp op) {
    try {
        co_await m_session->api()->postFormForReply(op.path, op.form);
        qCDebug(lcQueue).noquote() << "sent" << op.path;
        co_return Attempt{Delivery::Sent, {}};
    } catch (const ApiException &e) {
        if (e.status() == 401) {
            qCDebug(lcQueue).noquote() << "waits:" << op.path << "- the session has ended";
            co_return Attempt{Delivery::Expired, e.message()};
        }
        // A server fault says nothing about the action: it waits, up to a point.
        if (e.status() >= 500) {
            qCDebug(lcQueue).noquote() << "waits:" << op.path << "refused with" << e.status() << e.message();
            co_return Attempt{Delivery::ServerFault, e.message()};
        }
        qCDebug(lcQueue).noquote() << "dropped" << op.path << "refused with" << e.status() << e.message();
        co_return Attempt{Delivery::Sent, e.message()};
    } catch (...) {
        // A reply that is not an object, like no reply, leaves it waiting.
        qCDebug(lcQueue).noquote() << "not sent:" << op.path << "-" << caughtText();
        co_return Attempt{Delivery::Unreachable, {}};
    }
}

// ---- server faults -----------------------------------------------------------------------

bool OfflineQueue::onServerFault(const QString &message) {
    // The first four faults in a row only count. The fifth tries to set the action aside; if that
    // cannot be written, the count stays and the next fault tries again.
    return ++m_serverFaults >= kServerFaultPasses && setAsideFirst(message);
}

// The first queued action leaves the queue for a list of its own, which is kept and not sent.
bool OfflineQueue::setAsideFirst(const QString &message) {
    std::vector<PendingOp> aside = setAside();
    aside.push_back(m_ops.front());
    const std::vector<PendingOp> rest(m_ops.begin() + 1, m_ops.end());
    // Both lists go into one write, so the action does not end up in both or in neither.
    if (!m_owner.write({{kAsideKey, PendingOp::listText(aside)}, {kQueueKey, PendingOp::listText(rest)}})) {
        qCWarning(lcQueue) << "a queued action refused with server faults could not be set aside";
        return false;
    }
    // Logged before the count is cleared and the queue replaced, because it reads both.
    qCWarning(lcQueue) << "set aside a queued action for" << m_ops.front().path << "after" << m_serverFaults
                       << "passes refused with a server fault";
    clearFaults();
    m_ops = rest;
    Q_EMIT actionSetAside(message);
    return true;
}

void OfflineQueue::clearFaults() {
    m_serverFaults = 0;
}

void OfflineQueue::handOver() {
    clearFaults();
}
