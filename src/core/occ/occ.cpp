/*
 * Answers lookups on one occasion document, builds service addresses and passes the occasion's
 * actions to the store. Row lists and id indexes are filled on first use and then kept, so the
 * document must not change while an Occ is in use: later calls would still follow the old row
 * pointers.
 */
#include "core/occ/occ.h"

#include "core/occ/task.h"
#include "core/store/events_store.h"

#include "build_config.h"

#include <QUrl>

#include <algorithm>

namespace {

const json::object *find(const RowIndex &index, qint64 id) {
    const auto it = index.find(id);
    return it == index.end() ? nullptr : it->second;
}

} // namespace

Occ::Occ(const json::object &doc, qint64 id, EventsStore *store)
    : m_doc(&doc)
    , m_id(id)
    , m_store(store) {}

const json::object &Occ::o() const {
    return objOf(*m_doc, "occasion");
}

QString Occ::today() const {
    return str(*m_doc, "today");
}

const RowIndex &Occ::tasks() const {
    // If byId throws, the member stays unset and the next call tries again. The const method
    // writes to a mutable member without a lock, so one Occ must not be shared between threads.
    // The other indexes below work the same way.
    if (!m_tasks)
        m_tasks = byId(*m_doc);
    return *m_tasks;
}

const Rows &Occ::funcs() const {
    if (!m_funcs)
        m_funcs = rowsOf(*m_doc, "functions");
    return *m_funcs;
}

const RowIndex &Occ::funcById() const {
    if (!m_funcById)
        m_funcById = indexById(funcs());
    return *m_funcById;
}

const Rows &Occ::steps() const {
    if (!m_steps)
        m_steps = rowsOf(*m_doc, "steps");
    return *m_steps;
}

const Rows &Occ::items() const {
    if (!m_items)
        m_items = rowsOf(*m_doc, "items");
    return *m_items;
}

const json::object *Occ::task(qint64 id) const {
    return find(tasks(), id);
}

const json::object *Occ::func(qint64 id) const {
    return find(funcById(), id);
}

Rows Occ::tasksFor(const std::vector<qint64> &ids) const {
    Rows out;
    out.reserve(ids.size());
    // The result follows the order of ids, and an id listed twice gives its row twice.
    for (const qint64 id : ids)
        if (const json::object *row = task(id))
            out.push_back(row);
    return out;
}

QStringList Occ::sug(std::string_view key) const {
    return textsOf(objOf(*m_doc, "suggest"), key);
}

Rows Occ::stepsOf(qint64 functionId) const {
    // Each seq is read once before sorting, so a value of the wrong type throws here and not
    // inside the comparison. The sort is stable: rows with seq 2, null, 1, 1 come out as null,
    // then the two 1s in document order, then 2.
    std::vector<std::pair<qint64, const json::object *>> keyed;
    for (const json::object *row : steps())
        if (intOf(*row, "function_id") == functionId)
            keyed.emplace_back(intOf(*row, "seq"), row);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    Rows out;
    out.reserve(keyed.size());
    for (const auto &[seq, row] : keyed)
        out.push_back(row);
    return out;
}

Rows Occ::itemsOf(const std::optional<QString> &functionName) const {
    const bool ofFunction = functionName.has_value();
    // Converted to UTF-8 once, ahead of the loop, instead of for each row.
    const QByteArray name = ofFunction ? functionName->toUtf8() : QByteArray();
    Rows out;
    for (const json::object *row : items()) {
        if (optView(*row, "cat"))
            continue;
        const auto function = optView(*row, "function");
        // With a name, the row must have a function equal to it; without one, the row must have no
        // function at all.
        if (ofFunction ? function && *function == jsontext::view(name) : !function)
            out.push_back(row);
    }
    return out;
}

bool Occ::isLate(const json::object &task) const {
    return isLateOn(task, today());
}

std::vector<Tool> Occ::tools() const {
    std::vector<Tool> out;
    // One malformed entry throws and so costs the whole list. Only the path has to be a string;
    // emoji and label are taken in their text form.
    for (const json::value &v : listOf(*m_doc, "tools")) {
        const json::array *triple = v.if_array();
        if (!triple || triple->size() != 3 || !(*triple)[0].is_string())
            throw DocError("\"tools\" is not a list of [path, emoji, label]");
        out.push_back({jsontext::qstr((*triple)[0].get_string()), jsontext::textOf((*triple)[1]),
                       jsontext::textOf((*triple)[2])});
    }
    return out;
}

QStringList Occ::tips() const {
    return textsOf(*m_doc, "tips");
}

QString Occ::base() {
    QString origin = QString::fromUtf8(buildconfig::serviceOrigin);
    // Strips every trailing slash, not just one, because callers append a path that begins with
    // its own.
    while (origin.endsWith(QLatin1Char('/')))
        origin.chop(1);
    return origin;
}

std::optional<QString> Occ::pageUrl(const QString &path) {
    // Without the leading slash, a text such as ".net" added to the origin would become part of
    // its host name.
    if (!path.startsWith(QLatin1Char('/')))
        return std::nullopt;
    const QUrl origin(base());
    const QString address = base() + path;
    const QUrl url(address);
    // The joined address is parsed again and compared with the origin part by part, so a path that
    // changes the scheme, host or port, or brings user info, gives nothing. Where neither side
    // names a port, both report -1 and match.
    if (!url.isValid() || url.scheme() != origin.scheme() || url.host() != origin.host() ||
        url.port() != origin.port() || !url.userInfo().isEmpty())
        return std::nullopt;
    return address;
}

std::optional<QString> Occ::printUrl() const {
    const QString address = str(*m_doc, "print_url");
    const QUrl url(address);
    // Unlike pageUrl, this accepts a host other than the service's, as long as there is one. The
    // text is returned as the document holds it, not as QUrl would write it.
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return std::nullopt;
    return address;
}

QCoro::Task<ActResult> Occ::act(const QString &path, Fields form) const {
    // Reading works without a store, but posting needs one. The path comes without a leading
    // slash: id 7 and "x/y" give "/occasions/7/x/y".
    Q_ASSERT(m_store);
    // Not a coroutine: the store's task does not depend on this wrapper, which may be gone
    // before the answer comes.
    return m_store->act(QStringLiteral("/occasions/") + QString::number(m_id) + QLatin1Char('/') + path,
                        std::move(form));
}
