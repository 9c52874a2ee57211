#pragma once

#include "core/api/api.h"
#include "core/store/read_result.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <optional>

class EventsStore;

// The document of one screen that the store does not keep (ways, the library, matrimony,
// biodata, the registry, help), read through the store's guarded read, so that it shares the
// store's offline state and the end of a session on 401; changes go through the store's act and
// its one queue. It holds the last document that came, whether a load runs and why the last one
// failed, and tells when any of it changes. An answer to an older load never replaces a newer one.
class DocReader : public QObject {
    Q_OBJECT
public:
    // check, when given, tells whether a reply is the document expected.
    explicit DocReader(EventsStore *store, DocCheck check = {}, QObject *parent = nullptr);

    const std::optional<json::object> &doc() const { return m_doc; }
    bool loading() const { return m_loading; }
    // Why the last load failed; none after a load that succeeded.
    const std::optional<ReadFailure> &failure() const { return m_failure; }
    bool offline() const { return m_failure && m_failure->kind == ReadFailure::Kind::Offline; }

    // Reads the document and answers it or why none came. A load overtaken by a newer one still
    // answers its own outcome but changes nothing here.
    QCoro::Task<ReadResult> load(QString path, Fields query = {});

Q_SIGNALS:
    // The document, the loading state or the failure changed.
    void changed();

private:
    QPointer<EventsStore> m_store;
    DocCheck m_check;
    std::optional<json::object> m_doc;
    std::optional<ReadFailure> m_failure;
    bool m_loading = false;
    quint64 m_generation = 0; // grows with every load
};
