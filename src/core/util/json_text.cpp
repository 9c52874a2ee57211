#include "core/util/json_text.h"

namespace jsontext {

std::optional<json::value> parse(const QByteArray &bytes) {
    boost::system::error_code ec;
    json::value v = json::parse(view(bytes), ec);
    if (ec)
        return std::nullopt;
    return v;
}

std::optional<json::object> parseObject(const QByteArray &bytes) {
    auto v = parse(bytes);
    if (!v || !v->is_object())
        return std::nullopt;
    return std::move(v->as_object());
}

QByteArray dump(const json::value &v) {
    const std::string s = json::serialize(v);
    return QByteArray(s.data(), qsizetype(s.size()));
}

QString textOf(const json::value &v) {
    if (v.is_string())
        return qstr(v.get_string());
    if (v.is_null())
        return {};
    // A number with a fraction as people write it (4.7, not the serializer's 4.7E0).
    if (v.is_double())
        return QString::number(v.get_double(), 'g', 15);
    return QString::fromUtf8(dump(v));
}

QString textOf(const json::value *v) {
    return v ? textOf(*v) : QString();
}

QString textOf(const json::object &o, std::string_view key) {
    return textOf(o.if_contains(key));
}

} // namespace jsontext
