/*
 * Reads typed values out of parsed JSON objects. The strict readers of a key go through valueOf,
 * which folds a missing key and null into one null pointer; they then answer with an empty value,
 * or check the type and throw DocError through wrongType. isTrue, textOrNone and numOf are lenient
 * and fall back instead. Views, references and row pointers handed out here point into the
 * document, so it must outlive them and stay unchanged while they are used.
 */
#include "core/util/data.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

[[noreturn]] void wrongType(std::string_view key, const char *wanted) {
    throw DocError(std::string("\"").append(key).append("\" is not ").append(wanted));
}

// Accepts only numbers held as integers: a double gives nothing even when it is whole, such as
// 5.0. An unsigned value passes up to the qint64 maximum; a larger one would turn negative in the
// cast.
std::optional<qint64> asInt(const json::value &v) {
    if (v.is_int64())
        return v.get_int64();
    if (v.is_uint64() && v.get_uint64() <= quint64(std::numeric_limits<qint64>::max()))
        return qint64(v.get_uint64());
    return std::nullopt;
}

} // namespace

const json::value *valueOf(const json::object &o, std::string_view key) {
    const json::value *v = o.if_contains(key);
    return v && !v->is_null() ? v : nullptr;
}

QString str(const json::object &o, std::string_view key) {
    return optStr(o, key).value_or(QString());
}

std::optional<QString> optStr(const json::object &o, std::string_view key) {
    const auto text = optView(o, key);
    return text ? std::optional(jsontext::qstr(*text)) : std::nullopt;
}

std::optional<std::string_view> optView(const json::object &o, std::string_view key) {
    const json::value *v = valueOf(o, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        wrongType(key, "a text");
    return std::string_view(v->get_string());
}

qint64 intOf(const json::object &o, std::string_view key) {
    return optInt(o, key).value_or(0);
}

std::optional<qint64> optInt(const json::object &o, std::string_view key) {
    const json::value *v = valueOf(o, key);
    if (!v)
        return std::nullopt;
    const auto n = asInt(*v);
    if (!n)
        wrongType(key, "an integer");
    return n;
}

const json::object &objOf(const json::object &o, std::string_view key) {
    // Static, because the caller gets a reference that must stay valid after the return.
    static const json::object empty;
    const json::value *v = valueOf(o, key);
    if (!v)
        return empty;
    if (!v->is_object())
        wrongType(key, "an object");
    return v->get_object();
}

const json::array &listOf(const json::object &o, std::string_view key) {
    static const json::array empty;
    const json::value *v = valueOf(o, key);
    if (!v)
        return empty;
    if (!v->is_array())
        wrongType(key, "a list");
    return v->get_array();
}

bool isTrue(const json::object &o, std::string_view key) {
    const json::value *v = o.if_contains(key);
    return v && v->is_bool() && v->get_bool();
}

std::vector<qint64> idsOf(const json::object &o, std::string_view key) {
    const json::array &list = listOf(o, key);
    std::vector<qint64> ids;
    ids.reserve(list.size());
    for (const json::value &v : list) {
        // A null element throws here, while null under the key itself reads as an empty list.
        const auto n = asInt(v);
        if (!n)
            wrongType(key, "a list of integer ids");
        ids.push_back(*n);
    }
    return ids;
}

std::optional<QString> textOrNone(const json::object &o, std::string_view key) {
    const json::value *v = o.if_contains(key);
    if (!v || v->is_null())
        return std::nullopt;
    return jsontext::textOf(*v);
}

QStringList textsOf(const json::object &o, std::string_view key) {
    const json::array &list = listOf(o, key);
    QStringList out;
    out.reserve(qsizetype(list.size()));
    for (const json::value &v : list)
        out.append(jsontext::textOf(v));
    return out;
}

Rows rowsOf(const json::object *o, std::string_view key) {
    if (!o)
        return {};
    const json::array &list = listOf(*o, key);
    Rows rows;
    rows.reserve(list.size());
    for (const json::value &v : list) {
        if (!v.is_object())
            wrongType(key, "a list of objects");
        rows.push_back(&v.get_object());
    }
    return rows;
}

RowIndex indexById(const Rows &rows) {
    RowIndex index;
    index.reserve(rows.size());
    for (const json::object *row : rows) {
        // The id is required: a missing or null one throws rather than reading as 0, as intOf
        // would, which would let such rows replace one another under a single key.
        const json::value *id = row->if_contains("id");
        const auto n = id ? asInt(*id) : std::nullopt;
        if (!n)
            wrongType("id", "an integer");
        index.insert_or_assign(*n, row);
    }
    return index;
}

RowIndex byId(const json::object &doc) {
    return indexById(rowsOf(doc, "tasks"));
}

double numOf(const json::value &v) {
    if (v.is_double())
        return v.get_double();
    if (v.is_int64())
        return double(v.get_int64());
    if (v.is_uint64())
        return double(v.get_uint64());
    if (!v.is_string())
        return 0;
    static const QRegularExpression decimal(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    const QString text = jsontext::qstr(v.get_string());
    if (!decimal.match(text).hasMatch())
        return 0;
    bool ok = false;
    const double n = text.trimmed().toDouble(&ok);
    // A text such as "1e999" matches the pattern but overflows a double, so it ends as 0.
    return ok && std::isfinite(n) ? n : 0;
}

double numOf(const json::value *v) {
    return v ? numOf(*v) : 0;
}

double numOf(const json::object &o, std::string_view key) {
    return numOf(o.if_contains(key));
}
