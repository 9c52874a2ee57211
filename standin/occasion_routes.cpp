#include "standin/routes.h"
#include "standin/standin_service.h"

namespace standin {

namespace {

// Reads need a signed-in user, as on the service.
#define STANDIN_REQUIRE_USER(s, req)                                                                         \
    if (!(s).userOf(req))                                                                                    \
    return Reply::error(401, QStringLiteral("Not signed in."), "detail")

json::array *rows(json::object &doc, const char *key) {
    auto *v = doc.if_contains(key);
    return v && v->is_array() ? &v->get_array() : nullptr;
}

json::object *rowById(json::object &doc, const char *key, qint64 id) {
    if (auto *list = rows(doc, key))
        for (auto &row : *list)
            if (row.is_object())
                if (const auto *rid = row.get_object().if_contains("id"); rid && rid->is_int64() && rid->get_int64() == id)
                    return &row.get_object();
    return nullptr;
}

void flip(json::object &row, const char *flag) {
    const auto *v = row.if_contains(flag);
    row[flag] = !(v && v->is_bool() && v->get_bool());
}

} // namespace

void installOccasionRoutes(Service &s) {
    s.route("GET", QStringLiteral("/api/v1/occasions/home"), [&s](const Request &req, const auto &) {
        STANDIN_REQUIRE_USER(s, req);
        return Reply::json(s.home());
    });

    s.route("GET", QStringLiteral("/api/v1/occasions/(\\d+)"), [&s](const Request &req, const auto &m) {
        STANDIN_REQUIRE_USER(s, req);
        const json::object *doc = s.occasion(m.captured(1).toLongLong());
        if (!doc)
            return Reply::error(404, QStringLiteral("Not Found"), "detail");
        return Reply::json(*doc);
    });

    // A task's own actions: toggle, skip, edit, delete.
    s.route("POST", QStringLiteral("/occasions/(\\d+)/task/(\\d+)"), [&s](const Request &req, const auto &m) {
        STANDIN_REQUIRE_USER(s, req);
        json::object *doc = s.occasion(m.captured(1).toLongLong());
        json::object *task = doc ? rowById(*doc, "tasks", m.captured(2).toLongLong()) : nullptr;
        if (!task)
            return Reply::error(404, QStringLiteral("Not Found"), "detail");
        const QString act = req.field(QStringLiteral("act"));
        if (act == QLatin1String("toggle")) {
            flip(*task, "done");
            (*task)["skipped"] = false;
        } else if (act == QLatin1String("skip")) {
            flip(*task, "skipped");
        }
        return Reply::ok();
    });

    // Rites and items: toggle by id.
    s.route("POST", QStringLiteral("/occasions/(\\d+)/(step|item)"), [&s](const Request &req, const auto &m) {
        STANDIN_REQUIRE_USER(s, req);
        json::object *doc = s.occasion(m.captured(1).toLongLong());
        if (!doc)
            return Reply::error(404, QStringLiteral("Not Found"), "detail");
        const bool step = m.captured(2) == QLatin1String("step");
        const qint64 id = req.field(step ? QStringLiteral("sid") : QStringLiteral("iid")).toLongLong();
        if (req.field(QStringLiteral("act")) == QLatin1String("toggle"))
            if (json::object *row = rowById(*doc, step ? "steps" : "items", id))
                flip(*row, step ? "done" : "got");
        return Reply::ok();
    });

    // Everything else on an occasion is accepted as it stands.
    s.route("POST", QStringLiteral("/occasions/(\\d+)/.*"), [&s](const Request &req, const auto &m) {
        STANDIN_REQUIRE_USER(s, req);
        if (!s.occasion(m.captured(1).toLongLong()))
            return Reply::error(404, QStringLiteral("Not Found"), "detail");
        return Reply::ok();
    });
}

} // namespace standin
