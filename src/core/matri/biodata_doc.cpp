#include "core/matri/biodata_doc.h"

#include "core/util/data.h"
#include "core/util/json_text.h"

namespace {

// The array of three elements that a section or a field is, or null.
const json::array *triple(const json::value &v) {
    return v.is_array() && v.get_array().size() >= 3 ? &v.get_array() : nullptr;
}

std::optional<BiodataSection> sectionOf(const json::value &v) {
    const json::array *s = triple(v);
    if (!s || !(*s)[2].is_array())
        return std::nullopt;
    BiodataSection section{jsontext::textOf((*s)[0]), {}};
    for (const json::value &f : (*s)[2].get_array())
        if (const json::array *field = triple(f); field && !jsontext::textOf((*field)[0]).isEmpty())
            section.fields.push_back({jsontext::textOf((*field)[0]), jsontext::textOf((*field)[2])});
    return section;
}

} // namespace

std::optional<std::vector<BiodataSection>> biodataLayout(const json::object &doc) {
    const json::value *fields = doc.if_contains("fields");
    if (!fields || !fields->is_array())
        return std::nullopt;
    std::vector<BiodataSection> layout;
    for (const json::value &v : fields->get_array())
        if (std::optional<BiodataSection> section = sectionOf(v))
            layout.push_back(std::move(*section));
    return layout;
}

std::vector<BiodataRow> biodataRows(const json::object &doc) {
    std::vector<BiodataRow> rows;
    const json::value *list = doc.if_contains("biodata");
    if (!list || !list->is_array())
        return rows;
    for (const json::value &v : list->get_array()) {
        if (!v.is_object())
            continue;
        const json::object &o = v.get_object();
        try {
            const json::value *data = o.if_contains("data");
            rows.push_back({jsontext::textOf(o, "id"), jsontext::textOf(o, "name"), str(o, "photo"),
                            str(o, "print_url"),
                            data && data->is_object() ? data->get_object() : json::object()});
        } catch (const DocError &) {
        }
    }
    return rows;
}
