/*
 * Reads the biodata form's layout and the user's entries from a JSON document into plain
 * structures. The layout is tolerant and skips what has the wrong shape, while a row can throw and
 * is then dropped by the list reader.
 */
#include "core/matri/biodata_doc.h"

#include "core/util/data.h"
#include "core/util/json_text.h"
#include "core/util/read_rows.h"

namespace {

// The array of three elements that a section or a field is, or null.
const json::array *triple(const json::value &v) {
    // Further elements after the third are accepted and ignored. The pointer refers into the
    // document and lives no longer than it.
    return v.is_array() && v.get_array().size() >= 3 ? &v.get_array() : nullptr;
}

// ["Family", x, [["father", x, "Father"]]] gives the title "Family" with one field, key "father"
// and label "Father"; the middle elements are not read.
std::optional<BiodataSection> sectionOf(const json::value &v) {
    const json::array *s = triple(v);
    if (!s || !(*s)[2].is_array())
        return std::nullopt;
    BiodataSection section{jsontext::textOf((*s)[0]), {}};
    // A field without a key is dropped, since its value could not be looked up. A section left
    // with no fields is still returned.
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

BiodataRow readBiodataRow(const json::object &row) {
    BiodataRow read{.id = jsontext::textOf(row, "id"),
                    .name = jsontext::textOf(row, "name"),
                    .photo = str(row, "photo"),
                    .printUrl = str(row, "print_url")};
    if (const json::value *data = row.if_contains("data"); data && data->is_object())
        for (const auto &entry : data->get_object())
            read.values.insert(jsontext::qstr(std::string_view(entry.key())),
                               jsontext::textOf(entry.value()));
    return read;
}

std::vector<BiodataRow> biodataRows(const json::object &doc) {
    // Holds pointers into the document, so nothing is copied before readRows turns them into rows.
    Rows rows;
    const json::value *list = doc.if_contains("biodata");
    if (list && list->is_array())
        for (const json::value &v : list->get_array())
            if (v.is_object())
                rows.push_back(&v.get_object());
    return readRows(rows, readBiodataRow, "biodata");
}
