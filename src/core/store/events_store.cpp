#include "core/store/events_store.h"

#include "core/platform/clock.h"
#include "core/store/occasion_tick.h"
#include "core/store/session.h"
#include "core/util/log.h"

#include <algorithm>

namespace {

bool queueable(const QString &path) {
    return occasiontick::occasionIdOf(path) && !path.endsWith(QLatin1String("/delete")) &&
           !path.endsWith(QLatin1String("/save-way"));
}

// A success reply that is not JSON (a captive portal's page) reads as an empty object: the home
// document has its list of occasions, and an occasion document is never empty.
// A home document has at least one of its lists; each is read on its own where it is drawn, so
// one of the wrong type leaves out only itself.
bool isHomeDocument(const json::object &doc) {
    return doc.contains("occasions") || doc.contains("festivals") || doc.contains("sections");
}

bool isOccasionDocument(const json::object &doc) {
    return !doc.empty();
}

} // namespace

EventsStore::EventsStore(Session *session, Prefs *prefs, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_owner(prefs)
    , m_queue(new OfflineQueue(session, m_owner, this)) {
    connect(m_session, &Session::changed, this, &EventsStore::onSessionChanged);
    connect(m_queue, &OfflineQueue::changed, this, &EventsStore::queueChanged);
    connect(m_queue, &OfflineQueue::passFinished, this, &EventsStore::passFinished);
    connect(m_queue, &OfflineQueue::actionSetAside, this, &EventsStore::actionSetAside);
}

EventsStore::~EventsStore() = default;

const json::object *EventsStore::occasion(qint64 id) const {
    return m_cache.occasion(id);
}

void EventsStore::dropOccasion(qint64 id) {
    m_cache.dropOccasion(id);
}

int EventsStore::pendingFor(qint64 occasionId) const {
    return m_queue->pendingFor(occasionId);
}

QCoro::Task<void> EventsStore::flush() {
    co_await m_queue->flush();
}

// Reads the owner's documents and queue from the preferences into memory, each part on its own.
void EventsStore::restore() {
    m_cache.restore();
    m_queue->restore();
}

QCoro::Task<void> EventsStore::init() {
    m_initialized = true;
    if (!m_owner.prefs()) {
        onSessionChanged();
        co_return;
    }
    const std::vector<qint64> before = m_cache.occasionIds();
    m_owner.load();
    restore();
    if (const auto &user = m_session->user(); user && user != m_owner.owner())
        switchTo(*user);
    notifyAll(before);
}

void EventsStore::notifyAll(const std::vector<qint64> &before) {
    Q_EMIT homeChanged();
    Q_EMIT queueChanged();
    std::vector<qint64> ids = m_cache.occasionIds();
    ids.insert(ids.end(), before.begin(), before.end());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (const qint64 id : ids)
        Q_EMIT occasionChanged(id);
}

void EventsStore::setLoading(bool loading) {
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT busyChanged();
}

// ---- owners ------------------------------------------------------------------------------

void EventsStore::onSessionChanged() {
    const auto &user = m_session->user();
    if (!m_initialized || !user || user == m_owner.owner())
        return;
    const std::vector<qint64> before = m_cache.occasionIds();
    switchTo(*user);
    notifyAll(before);
}

void EventsStore::switchTo(const QString &user) {
    if (!m_owner.switchTo(user))
        return;
    m_queue->handOver();
    m_lastError.reset();
    if (m_owner.writable()) {
        restore();
    } else {
        m_cache.clear();
        m_queue->clear();
    }
}

// ---- reads -------------------------------------------------------------------------------

QCoro::Task<std::optional<json::object>> EventsStore::fetch(QString path, Fields query) {
    ReadResult result = co_await read(std::move(path), std::move(query));
    co_return std::move(result.doc);
}

QCoro::Task<ReadResult> EventsStore::read(QString path, Fields query, DocCheck check) {
    using Kind = ReadFailure::Kind;
    const QString shown = path;
    bool expired = false;
    ReadResult result;
    try {
        json::object doc = co_await m_session->api()->get(std::move(path), std::move(query));
        if (check && !check(doc)) {
            qCWarning(lcStore) << "the reply of" << shown << "is not the document expected";
            result.failure = ReadFailure{Kind::Unreadable, 0, {}};
        } else {
            m_queue->setOffline(false);
            m_lastError.reset();
            result.doc = std::move(doc);
        }
    } catch (const ApiException &e) {
        expired = e.status() == 401;
        m_lastError = e.message();
        result.failure = ReadFailure{Kind::Refused, e.status(), e.message()};
    } catch (...) {
        qCDebug(lcStore) << "cannot read" << shown << "-" << caughtText();
        m_queue->setOffline(true);
        result.failure = ReadFailure{Kind::Offline, 0, {}};
    }
    if (expired)
        co_await m_session->expired();
    co_return result;
}

QCoro::Task<void> EventsStore::loadHome() {
    setLoading(true);
    co_await flush();
    const quint64 generation = m_owner.generation();
    const std::optional<QString> errorBefore = m_lastError;
    ReadResult result = co_await read(QStringLiteral("/api/v1/occasions/home"), {}, isHomeDocument);
    const bool replaced = result.doc && generation == m_owner.generation();
    if (replaced)
        m_cache.putHome(std::move(*result.doc));
    setLoading(false);
    if (replaced || m_lastError != errorBefore)
        Q_EMIT homeChanged();
}

QCoro::Task<std::optional<json::object>> EventsStore::loadOccasion(qint64 id) {
    co_await flush();
    const quint64 generation = m_owner.generation();
    ReadResult result = co_await read(occasiontick::documentPath(id), {}, isOccasionDocument);
    bool changed = false;
    if (generation == m_owner.generation()) {
        if (result.doc) {
            m_cache.storeOccasion(id, *result.doc);
            json::object doc = std::move(*result.doc);
            reapplyQueue(id, doc);
            // An unchanged copy stays as it is: screens keep reading it, and nothing is drawn again.
            const json::object *now = m_cache.occasion(id);
            changed = !now || *now != doc;
            if (changed)
                m_cache.holdOccasion(id, std::move(doc));
        } else if (result.notFound() && !offline() && m_cache.occasion(id)) {
            m_cache.removeOccasion(id);
            changed = true;
        }
    }
    if (changed)
        Q_EMIT occasionChanged(id);
    const json::object *now = m_cache.occasion(id);
    co_return now ? std::optional<json::object>(*now) : std::nullopt;
}

// ---- actions -----------------------------------------------------------------------------

void EventsStore::applyLocal(qint64 id, const QString &path, const Fields &form) {
    json::object *doc = m_cache.occasion(id);
    if (!doc || !occasiontick::isToggle(form))
        return;
    occasiontick::flip(*doc, path, form);
    Q_EMIT occasionChanged(id);
}

void EventsStore::reapplyQueue(qint64 id, json::object &doc) const {
    for (const auto &op : m_queue->ops())
        if (occasiontick::occasionIdOf(op.path) == id && occasiontick::isToggle(op.form))
            occasiontick::flip(doc, op.path, op.form);
}

QCoro::Task<ActResult> EventsStore::act(QString path, Fields form) {
    const auto id = occasiontick::occasionIdOf(path);
    // The copy before the tick, to take the tick back if it cannot be kept, and the state the
    // tick is made for.
    std::optional<json::object> before;
    std::optional<bool> want;
    if (id) {
        const json::object *doc = m_cache.occasion(*id);
        if (doc && occasiontick::isToggle(form))
            before = *doc;
        applyLocal(*id, path, form);
        if (json::object *ticked = before ? m_cache.occasion(*id) : nullptr)
            want = occasiontick::state(*ticked, path, form);
    }
    const quint64 generation = m_owner.generation();
    enum class Outcome { Done, Refused, Unreachable } outcome = Outcome::Unreachable;
    json::object reply;
    int status = 0;
    QString message;
    bool mayHaveArrived = true;
    try {
        QString p = path;
        Fields f = form;
        // A reply that is not an object (a proxy's page) says nothing about the action: it is
        // taken as a failure to reach the service, like a reply that broke on the way.
        reply = co_await m_session->api()->postFormForReply(std::move(p), std::move(f));
        outcome = Outcome::Done;
    } catch (const ApiException &e) {
        outcome = Outcome::Refused;
        status = e.status();
        message = e.message();
    } catch (const NetworkError &e) {
        qCDebug(lcStore).noquote() << "cannot send" << path << "-" << e.what();
        mayHaveArrived = e.mayHaveArrived();
    } catch (...) {
        qCDebug(lcStore).noquote() << "cannot send" << path << "-" << caughtText();
        outcome = Outcome::Unreachable;
    }
    // The store changed hands meanwhile: the action is answered but touches nothing here.
    const bool stale = generation != m_owner.generation();

    if (outcome == Outcome::Done) {
        m_queue->setOffline(false);
        const auto *okValue = reply.if_contains("ok");
        const bool ok = !(okValue && okValue->is_bool() && !okValue->get_bool());
        if (id && !stale)
            co_await loadOccasion(*id);
        ActResult r{ok, false, std::nullopt, std::nullopt};
        if (!ok) {
            const auto *err = reply.if_contains("error");
            r.error = jsontext::textOf(err);
        }
        if (const auto *loc = reply.if_contains("location"); loc && loc->is_string())
            r.location = jsontext::qstr(loc->get_string());
        co_return r;
    }
    if (outcome == Outcome::Refused) {
        if (status == 401)
            co_await m_session->expired();
        if (id && !stale)
            co_await loadOccasion(*id);
        co_return ActResult{false, false, message, std::nullopt};
    }

    // One queue notice: for the queued action, or else for the offline flag when it turned.
    const bool wasOffline = m_queue->exchangeOffline(true);
    if (stale || !queueable(path) || !enqueue(*id, path, form, want, mayHaveArrived, std::move(before))) {
        if (!wasOffline)
            Q_EMIT queueChanged();
        co_return ActResult{false, false, kOfflineText, std::nullopt};
    }
    co_return ActResult{true, true, std::nullopt, std::nullopt};
}

bool EventsStore::enqueue(qint64 id, const QString &path, const Fields &form, std::optional<bool> want,
                          bool mayHaveArrived, std::optional<json::object> before) {
    // Queued only once the queue and the ticked copy are on disk.
    std::vector<Prefs::Change> copy;
    if (auto stored = m_cache.storedCopy(id))
        copy.push_back(std::move(*stored));
    PendingOp op{path, form, appClock().now().toString(Qt::ISODateWithMs), want, want && mayHaveArrived};
    if (m_queue->add(std::move(op), std::move(copy)))
        return true;
    // Not kept: the tick goes back unless something else changed the copy since (the ticked
    // copy is made again from the one before rather than kept on every tick).
    json::object *doc = m_cache.occasion(id);
    if (doc && before) {
        json::object ticked = *before;
        occasiontick::flip(ticked, path, form);
        if (*doc == ticked) {
            *doc = std::move(*before);
            Q_EMIT occasionChanged(id);
        }
    }
    return false;
}
