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

// A value in text form: a string as it is, null as empty, anything else as its JSON text
// (so 12 reads "12" and true reads "true").
QString textOf(const json::value &v);

} // namespace jsontext
