#pragma once

#include "core/util/json_text.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

// A service document holds a value of the wrong type where a screen reads it. Screens catch it
// where they read a document and show what they can instead of the faulty part.
class DocError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Rows of a document, shared with the document (never owned).
using Rows = std::vector<const json::object *>;
// Rows by their integer id.
using RowIndex = std::unordered_map<qint64, const json::object *>;

// Typed readers of one key of an object. A missing key or null reads as empty (the empty text,
// 0, false, an empty object or list); a value of another type throws DocError.
QString str(const json::object &o, std::string_view key);
std::optional<QString> optStr(const json::object &o, std::string_view key);
// A text as the document holds it (UTF-8), for comparisons without a conversion.
std::optional<std::string_view> optView(const json::object &o, std::string_view key);
qint64 intOf(const json::object &o, std::string_view key);
std::optional<qint64> optInt(const json::object &o, std::string_view key);
const json::object &objOf(const json::object &o, std::string_view key);
const json::array &listOf(const json::object &o, std::string_view key);
// The value under a key, or nothing when the key is missing or holds null.
const json::value *valueOf(const json::object &o, std::string_view key);
// A flag: only the value true counts; anything else (missing, null, another type) is false.
bool isTrue(const json::object &o, std::string_view key);
// A list of integer ids (the id lists of stages, days and buckets).
std::vector<qint64> idsOf(const json::object &o, std::string_view key);
// A value in its text form ("2 kg", 40 → "40"), or nothing when it is missing or null. Never throws.
std::optional<QString> textOrNone(const json::object &o, std::string_view key);
// A list of texts; elements that are not texts are taken in their text form.
QStringList textsOf(const json::object &o, std::string_view key);

// The list of objects under a key: empty without an object, a key or a value; every element
// must be an object.
Rows rowsOf(const json::object *o, std::string_view key);
inline Rows rowsOf(const json::object &o, std::string_view key) {
    return rowsOf(&o, key);
}

// Task rows of an occasion document by id; a later row with the same id wins.
RowIndex byId(const json::object &doc);
RowIndex byId(const json::object &&doc) = delete;
// Rows of a list by their integer "id"; a later row with the same id wins.
RowIndex indexById(const Rows &rows);

// A lenient number: a number as it is, else its text read as a decimal number (blanks around
// allowed), else 0. Never throws.
double numOf(const json::value &v);
double numOf(const json::value *v);
double numOf(const json::object &o, std::string_view key);
