#pragma once

#include <boost/json.hpp>

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

namespace json = boost::json;

// Conversions between the service's JSON and Qt text.
namespace jsontext {

inline std::string_view view(const QByteArray &bytes) {
    return {bytes.constData(), size_t(bytes.size())};
}
inline QString qstr(const json::string &s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
inline QString qstr(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
inline json::string jstr(const QString &s) {
    const QByteArray u = s.toUtf8();
    return json::string(view(u));
}

// Parses UTF-8 JSON text; nothing when the bytes are not valid JSON.
std::optional<json::value> parse(const QByteArray &bytes);
// Parses and keeps the value only when it is an object.
std::optional<json::object> parseObject(const QByteArray &bytes);
// Compact JSON text of a value.
QByteArray dump(const json::value &v);

// A value in its text form, as the screens show it and the forms post it: a text as it is, a
// number as written ("170", "5.5", never "1.7E2"), true or false as those words, null empty, a
// list or an object as its JSON text.
QString textOf(const json::value &v);
// The same for a value that may be missing (a missing value reads as empty).
QString textOf(const json::value *v);
// The value of a key in its text form; a missing key reads as empty.
QString textOf(const json::object &o, std::string_view key);

} // namespace jsontext
