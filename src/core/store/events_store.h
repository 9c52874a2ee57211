#pragma once

#include "core/api/api.h"
#include "core/i18n/i18n.h"
#include "core/store/act_result.h"
#include "core/store/document_cache.h"
#include "core/store/offline_queue.h"
#include "core/store/pending_op.h"
#include "core/store/read_result.h"
#include "core/store/store_owner.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class Session;

// The one store of service data and the one road for changes, as the screens see it: reads,
// and actions with an optimistic tick, over the cached documents (DocumentCache), the offline
// queue with its single sender (OfflineQueue) and the owner they belong to (StoreOwner).
class EventsStore : public QObject {
    Q_OBJECT
public:
    // prefs may be null when the preferences cannot be opened.
    EventsStore(Session *session, Prefs *prefs, QObject *parent = nullptr);
    ~EventsStore() override;

    Session *session() const { return m_session; }
    const std::optional<json::object> &home() const { return m_cache.home(); }
    // The cached copy of an occasion, or null.
    const json::object *occasion(qint64 id) const;
    // Forgets the copy of an occasion held in memory (one just deleted); the stored copy stays.
    void dropOccasion(qint64 id);
    const std::vector<PendingOp> &queue() const { return m_queue->ops(); }
    bool offline() const { return m_queue->offline(); }
    bool loading() const { return m_loading; }
    const std::optional<QString> &lastError() const { return m_lastError; }

    QCoro::Task<void> init();
    QCoro::Task<std::optional<json::object>> fetch(QString path, Fields query = {});
    // The guarded read of fetch with the reason of a failure; a reply that check rejects fails
    // as unreadable.
    QCoro::Task<ReadResult> read(QString path, Fields query = {}, DocCheck check = {});
    QCoro::Task<ActResult> act(QString path, Fields form);
    QCoro::Task<void> loadHome();
    QCoro::Task<std::optional<json::object>> loadOccasion(qint64 id);
    QCoro::Task<void> flush();
    int pendingFor(qint64 occasionId) const;

    // The user whose documents and queue the store holds; none before anyone signed in.
    const std::optional<QString> &owner() const { return m_owner.owner(); }

    static inline const QString kOfflineText =
        N_(QStringLiteral("You are offline. This needs the internet — try again when you are online."));
    // The preference keys of the store's parts.
    static inline const QString &kHomeKey = DocumentCache::kHomeKey;
    static inline const QString &kOccPrefix = DocumentCache::kOccPrefix;
    static inline const QString &kQueueKey = OfflineQueue::kQueueKey;
    static inline const QString &kUnreadQueuePrefix = OfflineQueue::kUnreadQueuePrefix;
    static inline const QString &kAsideKey = OfflineQueue::kAsideKey;
    static inline const QString &kOwnerKey = StoreOwner::kOwnerKey;
    static inline const QString &kStashPrefix = StoreOwner::kStashPrefix;
    static constexpr int kServerFaultPasses = OfflineQueue::kServerFaultPasses;

    // The queued actions set aside, oldest first.
    std::vector<PendingOp> setAside() const { return m_queue->setAside(); }

Q_SIGNALS:
    // The home document or the outcome of its last load changed.
    void homeChanged();
    // The cached copy of one occasion changed (or went).
    void occasionChanged(qint64 id);
    // The queue or the offline flag changed.
    void queueChanged();
    // A load of the home document started or ended.
    void busyChanged();
    // A pass over the queue has ended.
    void passFinished();
    // A queued action was set aside after repeated server faults; message is the service's.
    void actionSetAside(const QString &message);

private:
    void applyLocal(qint64 id, const QString &path, const Fields &form);
    void reapplyQueue(qint64 id, json::object &doc) const;
    void setLoading(bool loading);
    // Everything may have changed (a restore, a change of owner).
    void notifyAll(const std::vector<qint64> &before);
    void restore();
    void onSessionChanged();
    void switchTo(const QString &user);
    // A queueable action that could not reach the service; answers whether it was queued.
    bool enqueue(qint64 id, const QString &path, const Fields &form, std::optional<bool> want,
                 bool mayHaveArrived, std::optional<json::object> before);

    Session *m_session;
    StoreOwner m_owner;
    DocumentCache m_cache{m_owner};
    // A child, so that a pass's notices reach the store's.
    OfflineQueue *m_queue;
    bool m_loading = false;
    std::optional<QString> m_lastError;
    bool m_initialized = false;
};
