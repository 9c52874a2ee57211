#include "core/occ/read_part.h"

std::optional<QString> optText(const json::object &row, std::string_view key) {
    const json::value *v = row.if_contains(key);
    if (!v || v->is_null())
        return std::nullopt;
    return jsontext::textOf(*v);
}
