#include "standin/routes.h"
#include "standin/standin_service.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace standin {

namespace {

json::string text(const QString &value) {
    return json::string(value.toStdString());
}

// A posted text, or null when it is empty.
json::value textOrNull(const Request &req, const QString &name) {
    const QString value = req.field(name).trimmed();
    return value.isEmpty() ? json::value(nullptr) : json::value(text(value));
}

// A posted number: whole numbers as integers, else as they are; 0 when it does not read.
json::value number(const Request &req, const QString &name) {
    const double value = req.field(name).trimmed().toDouble();
    if (std::trunc(value) == value && std::abs(value) < 1e15)
        return qint64(value);
    return value;
}

json::object *homeRow(Service &s, qint64 id) {
    json::value &list = s.home()["occasions"];
    if (!list.is_array())
        return nullptr;
    for (json::value &row : list.get_array())
        if (row.is_object()) {
            const json::value *rowId = row.get_object().if_contains("id");
            if (rowId && rowId->is_int64() && rowId->get_int64() == id)
                return &row.get_object();
        }
    return nullptr;
}

// A key for a new way made from a title: lower-case letters and digits joined by dashes.
QString wayKeyFor(const json::object &doc, qint64 id) {
    QString title;
    if (const auto *o = doc.if_contains("occasion"); o && o->is_object())
        if (const auto *v = o->get_object().if_contains("title"); v && v->is_string())
            title = QString::fromStdString(std::string(v->get_string()));
    QString key =
        title.toLower().replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    key.remove(QRegularExpression(QStringLiteral("^-+|-+$")));
    return (key.isEmpty() ? QStringLiteral("our-way") : key) + QLatin1Char('-') + QString::number(id);
}

Reply saveDetails(Service &s, qint64 id, json::object &doc, const Request &req) {
    const QString title = req.field(QStringLiteral("title")).trimmed();
    if (title.isEmpty())
        return Reply::json(json::object{{"ok", false}, {"error", "Please give the occasion a name."}});
    json::value &section = doc["occasion"];
    if (!section.is_object())
        section = json::object();
    json::object &o = section.get_object();
    o["title"] = text(title);
    o["main_date"] = textOrNull(req, QStringLiteral("main_date"));
    o["city"] = textOrNull(req, QStringLiteral("city"));
    o["size"] = text(req.field(QStringLiteral("size")));
    o["guests_est"] = number(req, QStringLiteral("guests"));
    o["budget"] = number(req, QStringLiteral("budget"));
    o["status"] = text(req.field(QStringLiteral("status")));
    o["notes"] = textOrNull(req, QStringLiteral("notes"));
    o["people"] = json::object{{"person1", textOrNull(req, QStringLiteral("person1"))},
                               {"person2", textOrNull(req, QStringLiteral("person2"))},
                               {"client", textOrNull(req, QStringLiteral("client"))}};
    if (json::object *row = homeRow(s, id)) {
        (*row)["title"] = o["title"];
        (*row)["main_date"] = o["main_date"];
        (*row)["city"] = o["city"];
        (*row)["status"] = o["status"];
    }
    return Reply::ok();
}

void dropHomeRow(Service &s, qint64 id) {
    json::value &list = s.home()["occasions"];
    if (!list.is_array())
        return;
    json::array &rows = list.get_array();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [id](const json::value &row) {
                                  const json::value *rowId =
                                      row.is_object() ? row.get_object().if_contains("id") : nullptr;
                                  return rowId && rowId->is_int64() && rowId->get_int64() == id;
                              }),
               rows.end());
}

} // namespace

// The Details tab's actions: change the details, save the plan as a way, delete the occasion.
void installDetailsRoutes(Service &s) {
    const auto onOccasion = [&s](auto handle) {
        return [&s, handle](const Request &req, const QRegularExpressionMatch &m) {
            if (!s.userOf(req))
                return Reply::error(401, QStringLiteral("Not signed in."), "detail");
            const qint64 id = m.captured(1).toLongLong();
            json::object *doc = s.occasion(id);
            if (!doc)
                return Reply::error(404, QStringLiteral("Not Found"), "detail");
            return handle(id, *doc, req);
        };
    };

    s.route("POST", QStringLiteral("/occasions/(\\d+)/details"),
            onOccasion([&s](qint64 id, json::object &doc, const Request &req) {
                return saveDetails(s, id, doc, req);
            }));

    s.route("POST", QStringLiteral("/occasions/(\\d+)/save-way"),
            onOccasion([](qint64 id, json::object &doc, const Request &) {
                const QString location = QStringLiteral("/occasions/ways/") + wayKeyFor(doc, id);
                return Reply::json(json::object{{"ok", true}, {"location", text(location)}});
            }));

    s.route("POST", QStringLiteral("/occasions/(\\d+)/delete"),
            onOccasion([&s](qint64 id, json::object &, const Request &req) {
                if (req.field(QStringLiteral("confirm")) != QLatin1String("DELETE"))
                    return Reply::json(json::object{{"ok", false}, {"error", "Type DELETE to confirm."}});
                s.removeOccasion(id);
                dropHomeRow(s, id);
                return Reply::ok();
            }));
}

} // namespace standin
