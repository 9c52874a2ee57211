#include "standin/routes.h"
#include "standin/standin_service.h"

#include <memory>

namespace standin {

namespace {

QString textAt(const json::object &o, std::string_view key) {
    const auto *v = o.if_contains(key);
    return v && v->is_string() ? QString::fromStdString(std::string(v->get_string())) : QString();
}

// The name of a programme text: its first line "== name | day | time"; empty when it has none.
QString programmeName(const QString &text) {
    const QString first = text.section(QLatin1Char('\n'), 0, 0);
    if (!first.startsWith(QStringLiteral("==")))
        return {};
    return first.mid(2).section(QLatin1Char('|'), 0, 0).trimmed();
}

// The index of the user's own programme of that name, or -1.
qsizetype ownIndex(const json::array &rows, const QString &name) {
    for (qsizetype i = 0; i < qsizetype(rows.size()); ++i) {
        const json::value &row = rows[size_t(i)];
        if (row.is_object() && textAt(row.get_object(), "name") == name) {
            const json::value *own = row.get_object().if_contains("own");
            if (own && own->is_bool() && own->get_bool())
                return i;
        }
    }
    return -1;
}

Reply save(json::array &rows, const Request &req) {
    const QString text = req.field(QStringLiteral("text"));
    const QString name = programmeName(text);
    if (name.isEmpty())
        return Reply::json(
            json::object{{"ok", false}, {"error", "Line 1: start with \"== \" and the programme's name."}});
    const QString old = req.field(QStringLiteral("old"));
    json::object row{
        {"name", name.toStdString()}, {"own", true}, {"source", ""}, {"text", text.toStdString()}};
    qsizetype at = old.isEmpty() ? -1 : ownIndex(rows, old);
    if (at < 0)
        at = ownIndex(rows, name);
    if (at < 0)
        rows.insert(rows.begin(), std::move(row));
    else
        rows[size_t(at)] = std::move(row);
    return Reply::ok();
}

Reply remove(json::array &rows, const Request &req) {
    const qsizetype at = ownIndex(rows, req.field(QStringLiteral("old")));
    if (at < 0)
        return Reply::json(json::object{{"ok", false}, {"error", "This programme is not in your library."}});
    rows.erase(rows.begin() + at);
    return Reply::ok();
}

} // namespace

void installLibraryRoutes(Service &s) {
    auto rows = std::make_shared<json::array>();
    const json::value doc = fixture(QStringLiteral("library.json"));
    if (doc.is_object())
        if (const auto *list = doc.get_object().if_contains("library"); list && list->is_array())
            *rows = list->get_array();

    s.route("GET", QStringLiteral("/api/v1/occasions/library"), [&s, rows](const Request &req, const auto &) {
        if (!s.userOf(req))
            return Reply::error(401, QStringLiteral("Not signed in."), "detail");
        return Reply::json(json::object{{"library", *rows}});
    });
    s.route("POST", QStringLiteral("/occasions/library"), [&s, rows](const Request &req, const auto &) {
        if (!s.userOf(req))
            return Reply::error(401, QStringLiteral("Not signed in."), "detail");
        const QString act = req.field(QStringLiteral("act"));
        if (act == QLatin1String("save"))
            return save(*rows, req);
        if (act == QLatin1String("delete"))
            return remove(*rows, req);
        return Reply::error(400, QStringLiteral("Unknown action."));
    });
}

} // namespace standin
