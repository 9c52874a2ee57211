#pragma once

#include "core/api/api.h"
#include "core/store/act_result.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <map>
#include <optional>
#include <vector>

class Prefs;
class Session;

// One occasion action waiting to be sent.
struct PendingOp {
    QString path;
    Fields form;
    QString at; // local date and time it was queued, ISO-8601 without a zone

    json::object toJson() const;
};

// The one store of service data and the one road for changes: cached home and occasion
// documents, actions with an optimistic tick, and the offline queue with its single sender.
class EventsStore : public QObject {
    Q_OBJECT
public:
    // prefs may be null when the preferences cannot be opened.
    EventsStore(Session *session, Prefs *prefs, QObject *parent = nullptr);
    ~EventsStore() override;

    Session *session() const { return m_session; }
    const std::optional<json::object> &home() const { return m_home; }
    // The cached copy of an occasion, or null.
    const json::object *occasion(qint64 id) const;
    const std::vector<PendingOp> &queue() const { return m_queue; }
    bool offline() const { return m_offline; }
    bool loading() const { return m_loading; }
    const std::optional<QString> &lastError() const { return m_lastError; }

    QCoro::Task<void> init();
    QCoro::Task<std::optional<json::object>> fetch(QString path, Fields query = {});
    QCoro::Task<ActResult> act(QString path, Fields form);
    QCoro::Task<void> loadHome();
    QCoro::Task<std::optional<json::object>> loadOccasion(qint64 id);
    QCoro::Task<void> flush();
    int pendingFor(qint64 occasionId) const;

Q_SIGNALS:
    void changed();

private:
    Session *m_session;
    Prefs *m_prefs;
    std::optional<json::object> m_home;
    std::map<qint64, json::object> m_occasions;
    std::vector<PendingOp> m_queue;
    bool m_offline = false;
    bool m_loading = false;
    std::optional<QString> m_lastError;
};
