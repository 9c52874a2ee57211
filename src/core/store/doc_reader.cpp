#include "core/store/doc_reader.h"

#include "core/store/events_store.h"

DocReader::DocReader(EventsStore *store, DocCheck check, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_check(std::move(check)) {}

QCoro::Task<ReadResult> DocReader::load(QString path, Fields query) {
    const quint64 generation = ++m_generation;
    if (!m_loading) {
        m_loading = true;
        Q_EMIT changed();
    }
    const QPointer<DocReader> guard(this);
    const QPointer<EventsStore> store = m_store;
    ReadResult result;
    if (store)
        result = co_await store->read(std::move(path), std::move(query), m_check);
    else
        result.failure = ReadFailure{ReadFailure::Kind::Offline, 0, {}};
    if (!guard || generation != m_generation)
        co_return result;
    m_loading = false;
    if (result.doc)
        m_doc = result.doc;
    m_failure = result.failure;
    Q_EMIT changed();
    co_return result;
}
