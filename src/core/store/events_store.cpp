#include "core/store/events_store.h"

#include "core/platform/clock.h"
#include "core/store/prefs.h"
#include "core/store/session.h"
#include "core/util/log.h"

#include <QCoroSignal>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

namespace {

using Changes = std::vector<Prefs::Change>;

// The id of the occasion that an action path belongs to ("/occasions/<id>/…").
std::optional<qint64> occasionIdOf(const QString &path) {
    static const QRegularExpression re(QStringLiteral("^/occasions/(\\d+)/"));
    const auto m = re.match(path);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 id = m.captured(1).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

bool queueable(const QString &path) {
    return occasionIdOf(path) && !path.endsWith(QLatin1String("/delete")) &&
           !path.endsWith(QLatin1String("/save-way"));
}

QString occKey(qint64 id) {
    return EventsStore::kOccPrefix + QString::number(id);
}

QVariant textValue(const json::value &v) {
    return QVariant(QString::fromUtf8(jsontext::dump(v)));
}

json::array queueJson(const std::vector<PendingOp> &queue) {
    json::array out;
    for (const auto &op : queue)
        out.push_back(op.toJson());
    return out;
}

// The whole stored queue, or nothing when any part of it cannot be read.
std::optional<std::vector<PendingOp>> queueFrom(const QString &text) {
    const auto v = jsontext::parse(text.toUtf8());
    if (!v || !v->is_array())
        return std::nullopt;
    std::vector<PendingOp> out;
    for (const auto &e : v->get_array()) {
        auto op = PendingOp::fromJson(e);
        if (!op)
            return std::nullopt;
        out.push_back(std::move(*op));
    }
    return out;
}

std::optional<qint64> integerOf(const QString &text) {
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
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

bool idEquals(const json::value &v, qint64 id) {
    if (v.is_int64())
        return v.get_int64() == id;
    if (v.is_uint64())
        return id >= 0 && v.get_uint64() == quint64(id);
    return false;
}

// Where the service serves one occasion's document.
QString occasionDocPath(qint64 id) {
    return QStringLiteral("/api/v1/occasions/%1").arg(id);
}

// Keys that hold the documents and queue of the store's current owner.
bool ownedKey(const QString &key) {
    return key.startsWith(QLatin1String("ev_")) && key != EventsStore::kOwnerKey &&
           !key.startsWith(EventsStore::kStashPrefix);
}

bool isToggle(const Fields &form) {
    return fieldValue(form, QStringLiteral("act")) == QLatin1String("toggle");
}

// The rows of a copy of an occasion that a tick changes, and the flag it changes in them: the
// task, rite or item it names.
struct TickTarget {
    const char *rows = nullptr;
    const char *flag = nullptr;
    std::vector<json::object *> matches;
};

TickTarget tickTarget(json::object &doc, const QString &path, const Fields &form) {
    static const QRegularExpression taskRe(QStringLiteral("/task/(\\d+)$"));
    TickTarget target;
    std::optional<qint64> rowId;
    if (const auto m = taskRe.match(path); m.hasMatch()) {
        target = {"tasks", "done", {}};
        rowId = integerOf(m.captured(1));
    } else if (path.endsWith(QLatin1String("/step"))) {
        target = {"steps", "done", {}};
        rowId = integerOf(fieldValue(form, QStringLiteral("sid")));
    } else if (path.endsWith(QLatin1String("/item"))) {
        target = {"items", "got", {}};
        rowId = integerOf(fieldValue(form, QStringLiteral("iid")));
    }
    json::value *rows = target.rows ? doc.if_contains(target.rows) : nullptr;
    if (!rows || !rows->is_array() || !rowId)
        return target;
    for (auto &row : rows->get_array()) {
        if (!row.is_object())
            continue;
        const auto *rid = row.get_object().if_contains("id");
        if (rid && idEquals(*rid, *rowId))
            target.matches.push_back(&row.get_object());
    }
    return target;
}

bool flagIsSet(const json::object &row, const char *flag) {
    const auto *v = row.if_contains(flag);
    return v && v->is_bool() && v->get_bool();
}

// The optimistic tick of a toggle in a copy of an occasion: the task, rite or item it names
// changes its done (got) flag, and a task done or undone is no longer skipped.
void flipLocal(json::object &doc, const QString &path, const Fields &form) {
    const TickTarget target = tickTarget(doc, path, form);
    for (json::object *row : target.matches) {
        (*row)[target.flag] = !flagIsSet(*row, target.flag);
        if (std::string_view(target.flag) == "done")
            (*row)["skipped"] = false;
    }
}

// The state that a copy shows for the row of a tick; nothing when the copy lacks the row.
std::optional<bool> tickState(json::object &doc, const QString &path, const Fields &form) {
    const TickTarget target = tickTarget(doc, path, form);
    if (target.matches.empty())
        return std::nullopt;
    return flagIsSet(*target.matches.front(), target.flag);
}

} // namespace

json::object PendingOp::toJson() const {
    json::object f;
    for (const auto &[k, v] : form)
        f[jsontext::jstr(k)] = jsontext::jstr(v);
    json::object o;
    o["path"] = jsontext::jstr(path);
    o["form"] = std::move(f);
    o["at"] = jsontext::jstr(at);
    if (want)
        o["want"] = *want;
    if (tried)
        o["tried"] = true;
    return o;
}

std::optional<PendingOp> PendingOp::fromJson(const json::value &v) {
    if (!v.is_object())
        return std::nullopt;
    const auto &o = v.get_object();
    const auto *path = o.if_contains("path");
    const auto *form = o.if_contains("form");
    if (!path || !path->is_string() || !form || !form->is_object())
        return std::nullopt;
    PendingOp op;
    op.path = jsontext::qstr(path->get_string());
    for (const auto &kv : form->get_object())
        op.form.emplace_back(jsontext::qstr(std::string_view(kv.key())), jsontext::textOf(kv.value()));
    if (const auto *at = o.if_contains("at"))
        op.at = jsontext::textOf(*at);
    if (const auto *want = o.if_contains("want"); want && want->is_bool())
        op.want = want->get_bool();
    if (const auto *tried = o.if_contains("tried"); tried && tried->is_bool())
        op.tried = tried->get_bool();
    return op;
}

EventsStore::EventsStore(Session *session, Prefs *prefs, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_prefs(prefs) {
    connect(m_session, &Session::changed, this, &EventsStore::onSessionChanged);
}

EventsStore::~EventsStore() = default;

const json::object *EventsStore::occasion(qint64 id) const {
    const auto it = m_occasions.find(id);
    return it == m_occasions.end() ? nullptr : &it->second;
}

void EventsStore::dropOccasion(qint64 id) {
    m_occasions.erase(id);
}

json::object *EventsStore::cached(qint64 id) {
    const auto it = m_occasions.find(id);
    return it == m_occasions.end() ? nullptr : &it->second;
}

int EventsStore::pendingFor(qint64 occasionId) const {
    const QString prefix = QStringLiteral("/occasions/%1/").arg(occasionId);
    return int(std::count_if(m_queue.begin(), m_queue.end(),
                             [&](const PendingOp &op) { return op.path.startsWith(prefix); }));
}

// ---- preferences -------------------------------------------------------------------------

bool EventsStore::write(const std::vector<std::pair<QString, std::optional<QVariant>>> &changes) {
    return m_prefs && m_writable && m_prefs->apply(changes);
}

void EventsStore::save(const QString &key, const json::value &value) {
    write({{key, textValue(value)}});
}

void EventsStore::saveQueue() {
    save(kQueueKey, queueJson(m_queue));
}

// Reads the owner's documents and queue from the preferences into memory. Each part is read on
// its own: a cache that cannot be read is skipped, a queue that cannot be read is set aside
// under a key of its own so that the next queue saved never replaces it.
void EventsStore::restore() {
    m_home.reset();
    m_occasions.clear();
    m_queue.clear();
    if (!m_prefs)
        return;
    if (const auto text = m_prefs->string(kHomeKey)) {
        m_home = jsontext::parseObject(text->toUtf8());
        if (!m_home)
            qCWarning(lcStore) << "the saved home document cannot be read";
    }
    if (const auto text = m_prefs->string(kQueueKey)) {
        if (auto queue = queueFrom(*text)) {
            m_queue = std::move(*queue);
        } else {
            const QString aside =
                kUnreadQueuePrefix + appClock().nowUtc().toString(QStringLiteral("yyyyMMddThhmmsszzz"));
            qCWarning(lcStore) << "the saved queue cannot be read; it is set aside";
            // When it cannot be moved, nothing more is written over it in this run.
            if (!write({{aside, QVariant(*text)}, {kQueueKey, std::nullopt}}))
                m_writable = false;
        }
    }
    for (const QString &key : m_prefs->keys()) {
        if (!key.startsWith(kOccPrefix))
            continue;
        const auto id = integerOf(key.mid(kOccPrefix.size()));
        const auto text = m_prefs->string(key);
        if (!id || !text)
            continue;
        if (auto doc = jsontext::parseObject(text->toUtf8()))
            m_occasions[*id] = std::move(*doc);
        else
            qCWarning(lcStore) << "the saved copy of occasion" << *id << "cannot be read";
    }
}

QCoro::Task<void> EventsStore::init() {
    m_initialized = true;
    if (!m_prefs) {
        onSessionChanged();
        co_return;
    }
    const std::vector<qint64> before = occasionIds();
    m_owner = m_prefs->string(kOwnerKey);
    restore();
    if (const auto &user = m_session->user(); user && user != m_owner)
        switchTo(*user);
    notifyAll(before);
}

std::vector<qint64> EventsStore::occasionIds() const {
    std::vector<qint64> ids;
    ids.reserve(m_occasions.size());
    for (const auto &[id, doc] : m_occasions)
        ids.push_back(id);
    return ids;
}

void EventsStore::notifyAll(const std::vector<qint64> &before) {
    Q_EMIT homeChanged();
    Q_EMIT queueChanged();
    std::vector<qint64> ids = occasionIds();
    ids.insert(ids.end(), before.begin(), before.end());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (const qint64 id : ids)
        Q_EMIT occasionChanged(id);
}

void EventsStore::setOffline(bool offline) {
    if (m_offline == offline)
        return;
    m_offline = offline;
    Q_EMIT queueChanged();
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
    if (!m_initialized || !user || user == m_owner)
        return;
    const std::vector<qint64> before = occasionIds();
    switchTo(*user);
    notifyAll(before);
}

void EventsStore::switchTo(const QString &user) {
    if (!m_owner) {
        // Whatever is stored was made before anyone was recorded: it is this user's.
        m_owner = user;
        write({{kOwnerKey, QVariant(user)}});
        return;
    }
    ++m_generation;
    m_serverFaults = 0;
    const QString previous = *m_owner;
    m_owner = user;
    m_lastError.reset();
    if (!m_prefs) {
        restore();
        return;
    }
    // One transaction: the previous owner's keys go into their stash, this user's come back.
    Changes changes;
    json::object mine;
    for (const QString &key : m_prefs->keys())
        if (ownedKey(key)) {
            mine[jsontext::jstr(key)] = jsontext::jstr(m_prefs->string(key).value_or(QString()));
            changes.emplace_back(key, std::nullopt);
        }
    if (mine.empty())
        changes.emplace_back(kStashPrefix + previous, std::nullopt);
    else
        changes.emplace_back(kStashPrefix + previous, textValue(mine));
    if (const auto stash = m_prefs->string(kStashPrefix + user)) {
        if (const auto theirs = jsontext::parseObject(stash->toUtf8())) {
            for (const auto &kv : *theirs) {
                const QString key = jsontext::qstr(std::string_view(kv.key()));
                if (ownedKey(key) && kv.value().is_string())
                    changes.emplace_back(key, QVariant(jsontext::qstr(kv.value().get_string())));
            }
            changes.emplace_back(kStashPrefix + user, std::nullopt);
        }
    }
    changes.emplace_back(kOwnerKey, QVariant(user));
    // When the hand-over cannot be written, the previous owner's stored data stay where they are
    // and this user's are kept in memory only.
    m_writable = m_prefs->apply(changes);
    if (m_writable) {
        restore();
    } else {
        m_home.reset();
        m_occasions.clear();
        m_queue.clear();
    }
}

// An action of a previous owner was delivered while the store changed hands: it leaves that
// owner's queue, wherever the queue is now.
void EventsStore::forgetSent(const std::optional<QString> &owner, const PendingOp &op) {
    if (owner == m_owner) {
        if (!m_queue.empty() && m_queue.front() == op) {
            m_queue.erase(m_queue.begin());
            saveQueue();
        }
        return;
    }
    if (!owner || !m_prefs)
        return;
    const QString key = kStashPrefix + *owner;
    auto stash = jsontext::parseObject(m_prefs->string(key).value_or(QString()).toUtf8());
    if (!stash)
        return;
    const json::string queueKey = jsontext::jstr(kQueueKey);
    const auto *text = stash->if_contains(queueKey);
    auto queue = text && text->is_string() ? queueFrom(jsontext::qstr(text->get_string())) : std::nullopt;
    if (!queue || queue->empty() || queue->front() != op)
        return;
    queue->erase(queue->begin());
    (*stash)[queueKey] = jsontext::jstr(QString::fromUtf8(jsontext::dump(queueJson(*queue))));
    write({{key, textValue(*stash)}});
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
            setOffline(false);
            m_lastError.reset();
            result.doc = std::move(doc);
        }
    } catch (const ApiException &e) {
        expired = e.status() == 401;
        m_lastError = e.message();
        result.failure = ReadFailure{Kind::Refused, e.status(), e.message()};
    } catch (...) {
        setOffline(true);
        result.failure = ReadFailure{Kind::Offline, 0, {}};
    }
    if (expired)
        co_await m_session->expired();
    co_return result;
}

QCoro::Task<void> EventsStore::loadHome() {
    setLoading(true);
    co_await flush();
    const quint64 generation = m_generation;
    const std::optional<QString> errorBefore = m_lastError;
    ReadResult result = co_await read(QStringLiteral("/api/v1/occasions/home"), {}, isHomeDocument);
    const bool replaced = result.doc && generation == m_generation;
    if (replaced) {
        m_home = std::move(*result.doc);
        save(kHomeKey, *m_home);
    }
    setLoading(false);
    if (replaced || m_lastError != errorBefore)
        Q_EMIT homeChanged();
}

QCoro::Task<std::optional<json::object>> EventsStore::loadOccasion(qint64 id) {
    co_await flush();
    const quint64 generation = m_generation;
    ReadResult result = co_await read(occasionDocPath(id), {}, isOccasionDocument);
    bool changed = false;
    if (generation == m_generation) {
        if (result.doc) {
            save(occKey(id), *result.doc);
            json::object doc = std::move(*result.doc);
            reapplyQueue(id, doc);
            // An unchanged copy stays as it is: screens keep reading it, and nothing is drawn again.
            json::object *now = cached(id);
            changed = !now || *now != doc;
            if (changed)
                m_occasions[id] = std::move(doc);
        } else if (result.notFound() && !m_offline && cached(id)) {
            m_occasions.erase(id);
            write({{occKey(id), std::nullopt}});
            changed = true;
        }
    }
    if (changed)
        Q_EMIT occasionChanged(id);
    const json::object *now = cached(id);
    co_return now ? std::optional<json::object>(*now) : std::nullopt;
}

// ---- actions -----------------------------------------------------------------------------

void EventsStore::applyLocal(qint64 id, const QString &path, const Fields &form) {
    json::object *doc = cached(id);
    if (!doc || !isToggle(form))
        return;
    flipLocal(*doc, path, form);
    Q_EMIT occasionChanged(id);
}

void EventsStore::reapplyQueue(qint64 id, json::object &doc) const {
    for (const auto &op : m_queue)
        if (occasionIdOf(op.path) == id && isToggle(op.form))
            flipLocal(doc, op.path, op.form);
}

QCoro::Task<ActResult> EventsStore::act(QString path, Fields form) {
    const auto id = occasionIdOf(path);
    // The copy before the tick, to take the tick back if it cannot be kept, and the state the
    // tick is made for.
    std::optional<json::object> before;
    std::optional<bool> want;
    if (id) {
        const json::object *doc = cached(*id);
        if (doc && isToggle(form))
            before = *doc;
        applyLocal(*id, path, form);
        if (json::object *ticked = before ? cached(*id) : nullptr)
            want = tickState(*ticked, path, form);
    }
    const quint64 generation = m_generation;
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
        mayHaveArrived = e.mayHaveArrived();
    } catch (...) {
        outcome = Outcome::Unreachable;
    }
    // The store changed hands meanwhile: the action is answered but touches nothing here.
    const bool stale = generation != m_generation;

    if (outcome == Outcome::Done) {
        setOffline(false);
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
    const bool wasOffline = std::exchange(m_offline, true);
    if (stale || !queueable(path)) {
        if (!wasOffline)
            Q_EMIT queueChanged();
        co_return ActResult{false, false, kOfflineText, std::nullopt};
    }
    // Queued only once the queue (and the ticked copy) are on disk.
    std::vector<PendingOp> next = m_queue;
    next.push_back({path, form, appClock().now().toString(Qt::ISODateWithMs), want, want && mayHaveArrived});
    Changes changes{{kQueueKey, textValue(queueJson(next))}};
    json::object *doc = cached(*id);
    if (doc)
        changes.emplace_back(occKey(*id), textValue(*doc));
    if (!write(changes)) {
        qCDebug(lcQueue).noquote() << "not queued, the queue cannot be written:" << path;
        // Not kept: the tick goes back unless something else changed the copy since (the
        // ticked copy is made again from the one before rather than kept on every tick).
        if (doc && before) {
            json::object ticked = *before;
            flipLocal(ticked, path, form);
            if (*doc == ticked) {
                *doc = std::move(*before);
                Q_EMIT occasionChanged(*id);
            }
        }
        if (!wasOffline)
            Q_EMIT queueChanged();
        co_return ActResult{false, false, kOfflineText, std::nullopt};
    }
    if (next.back().tried)
        qCDebug(lcQueue).noquote() << "queued" << path << "- it may have reached the service";
    else
        qCDebug(lcQueue).noquote() << "queued" << path;
    m_queue = std::move(next);
    Q_EMIT queueChanged();
    co_return ActResult{true, true, std::nullopt, std::nullopt};
}

// ---- the queue ---------------------------------------------------------------------------

QCoro::Task<void> EventsStore::flush() {
    if (m_queue.empty())
        co_return;
    if (m_flushing) {
        co_await qCoro(this, &EventsStore::passFinished);
        co_return;
    }
    m_flushing = true;
    co_await sendQueue();
    m_flushing = false;
    Q_EMIT passFinished();
}

QCoro::Task<void> EventsStore::sendQueue() {
    const bool wasOffline = m_offline;
    const std::vector<PendingOp> queueBefore = m_queue;
    const auto notify = [&] {
        if (m_offline != wasOffline || m_queue != queueBefore)
            Q_EMIT queueChanged();
    };
    while (!m_queue.empty()) {
        // Another user is signing in: their session never carries this owner's changes.
        if (m_owner && m_session->user() && m_session->user() != m_owner)
            break;
        const auto owner = m_owner;
        const quint64 generation = m_generation;
        const bool mayBeThere = m_queue.front().want && m_queue.front().tried;
        markFirstTried();
        const PendingOp op = m_queue.front();
        std::optional<Attempt> attempt;
        if (mayBeThere) {
            attempt = co_await checkApplied(op);
            // The store changed hands while it read: nothing was sent.
            if (!attempt && generation != m_generation)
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
                << "stopped: the service cannot be reached;" << m_queue.size() << "waiting";
            m_serverFaults = 0;
            m_offline = true;
            notify();
            co_return;
        }
        if (attempt->delivery == Delivery::ServerFault) {
            // It stays first in its owner's queue; only this owner's passes count.
            if (generation != m_generation || ++m_serverFaults < kServerFaultPasses ||
                !setAsideFirst(attempt->message)) {
                notify();
                co_return;
            }
            continue;
        }
        if (generation != m_generation) {
            forgetSent(owner, op);
            continue;
        }
        m_serverFaults = 0;
        m_queue.erase(m_queue.begin());
        saveQueue();
    }
    if (m_queue.empty())
        m_offline = false;
    notify();
}

void EventsStore::markFirstTried() {
    if (!m_queue.front().want || m_queue.front().tried)
        return;
    std::vector<PendingOp> next = m_queue;
    next.front().tried = true;
    // When it cannot be written the tick goes out unmarked, as it would have without the mark.
    if (write({{kQueueKey, textValue(queueJson(next))}}))
        m_queue = std::move(next);
}

QCoro::Task<std::optional<EventsStore::Attempt>> EventsStore::checkApplied(PendingOp op) {
    const auto id = occasionIdOf(op.path);
    if (!id)
        co_return std::nullopt;
    std::optional<bool> shown;
    try {
        json::object doc = co_await m_session->api()->get(occasionDocPath(*id));
        shown = tickState(doc, op.path, op.form);
    } catch (const ApiException &e) {
        if (e.status() == 401)
            co_return Attempt{Delivery::Expired, e.message()};
        // Refused: nothing to compare with; the service judges the tick when it comes.
    } catch (...) {
        co_return Attempt{Delivery::Unreachable, {}};
    }
    if (shown != op.want)
        co_return std::nullopt;
    qCDebug(lcQueue).noquote() << "dropped" << op.path << "- the service already shows it";
    co_return Attempt{Delivery::Applied, {}};
}

QCoro::Task<EventsStore::Attempt> EventsStore::deliver(PendingOp op) {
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
        co_return Attempt{Delivery::Unreachable, {}};
    }
}

// The first queued action leaves the queue for a list of its own, which is kept and not sent.
bool EventsStore::setAsideFirst(const QString &message) {
    std::vector<PendingOp> aside = setAside();
    aside.push_back(m_queue.front());
    const std::vector<PendingOp> rest(m_queue.begin() + 1, m_queue.end());
    if (!write({{kAsideKey, textValue(queueJson(aside))}, {kQueueKey, textValue(queueJson(rest))}})) {
        qCWarning(lcQueue) << "a queued action refused with server faults could not be set aside";
        return false;
    }
    qCWarning(lcQueue) << "set aside a queued action for" << m_queue.front().path << "after" << m_serverFaults
                       << "passes refused with a server fault";
    m_serverFaults = 0;
    m_queue = rest;
    Q_EMIT actionSetAside(message);
    return true;
}

std::vector<PendingOp> EventsStore::setAside() const {
    const auto text = m_prefs ? m_prefs->string(kAsideKey) : std::nullopt;
    return text ? queueFrom(*text).value_or(std::vector<PendingOp>{}) : std::vector<PendingOp>{};
}
