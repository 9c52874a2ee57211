#pragma once

#include "standin/standin_service.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <string_view>

// Small readers and writers of the in-memory documents, for the routes that change lists of
// rows (payments, gifts, guests).
namespace standin::rowedit {

inline json::string js(const QString &text) {
    return json::string(text.toStdString());
}

// A posted field, trimmed, as text or null when it is empty.
inline json::value textOrNull(const Request &req, const QString &name) {
    const QString value = req.field(name).trimmed();
    return value.isEmpty() ? json::value(nullptr) : json::value(js(value));
}

// A number as posted: whole numbers as integers, else as they are; 0 when it does not read.
inline json::value number(const QString &text) {
    const double value = text.trimmed().toDouble();
    if (std::trunc(value) == value && std::abs(value) < 1e15)
        return qint64(value);
    return value;
}

inline QString textAt(const json::object &o, std::string_view key) {
    const auto *v = o.if_contains(key);
    return v && v->is_string() ? QString::fromStdString(std::string(v->get_string())) : QString();
}

inline qint64 intAt(const json::object &o, std::string_view key) {
    const auto *v = o.if_contains(key);
    return v && v->is_int64() ? v->get_int64() : 0;
}

// A number or a number written as text; 0 otherwise.
inline double numAt(const json::object &o, std::string_view key) {
    const auto *v = o.if_contains(key);
    if (!v)
        return 0;
    if (v->is_number())
        return v->to_number<double>();
    if (v->is_string())
        return QString::fromStdString(std::string(v->get_string())).trimmed().toDouble();
    return 0;
}

inline json::value wholeOrNot(double value) {
    if (std::trunc(value) == value && std::abs(value) < 1e15)
        return qint64(value);
    return value;
}

inline json::array &rows(json::object &doc, std::string_view key) {
    json::value &v = doc[key];
    if (!v.is_array())
        v = json::array();
    return v.get_array();
}

inline json::object *rowById(json::object &doc, std::string_view key, qint64 id) {
    for (auto &row : rows(doc, key))
        if (row.is_object() && intAt(row.get_object(), "id") == id)
            return &row.get_object();
    return nullptr;
}

inline bool removeId(json::object &doc, std::string_view key, qint64 id) {
    json::array &list = rows(doc, key);
    const auto before = list.size();
    list.erase(std::remove_if(
                   list.begin(), list.end(),
                   [id](const json::value &v) { return v.is_object() && intAt(v.get_object(), "id") == id; }),
               list.end());
    return list.size() != before;
}

// An id above every id of the list in every occasion.
inline qint64 nextId(Service &s, std::string_view key) {
    qint64 top = 0;
    for (const qint64 occ : s.occasionIds())
        if (const auto *list = s.occasion(occ)->if_contains(key); list && list->is_array())
            for (const auto &row : list->get_array())
                if (row.is_object())
                    top = std::max(top, intAt(row.get_object(), "id"));
    return top + 1;
}

inline Reply refused(const char *error) {
    return Reply::json(json::object{{"ok", false}, {"error", error}});
}

// Adds a POST route on an occasion's action path that changes the document and then works its
// figures out again: change(doc, request) answers the reply.
template <typename Change, typename Refresh>
void onOccasion(Service &s, const QString &path, Change change, Refresh refresh) {
    s.route("POST", QStringLiteral("/occasions/(\\d+)/") + path,
            [&s, change, refresh](const Request &req, const QRegularExpressionMatch &m) {
                if (!s.userOf(req))
                    return Reply::error(401, QStringLiteral("Not signed in."), "detail");
                json::object *doc = s.occasion(m.captured(1).toLongLong());
                if (!doc)
                    return Reply::error(404, QStringLiteral("Not Found"), "detail");
                Reply reply = change(*doc, req);
                refresh(*doc);
                return reply;
            });
}

} // namespace standin::rowedit
