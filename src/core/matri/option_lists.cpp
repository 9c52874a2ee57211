#include "core/matri/option_lists.h"

#include "core/util/text_form.h"

Fields pairItems(const json::object &options, std::string_view key, bool plain) {
    Fields items;
    const json::value *list = options.if_contains(key);
    if (!list || !list->is_array())
        return items;
    for (const json::value &v : list->get_array()) {
        if (plain) {
            items.emplace_back(textForm(v), textForm(v));
        } else if (v.is_array() && v.get_array().size() >= 2) {
            items.emplace_back(textForm(v.get_array()[0]), textForm(v.get_array()[1]));
        }
    }
    return items;
}

Fields mapItems(const json::object &options, std::string_view key) {
    Fields items;
    const json::value *map = options.if_contains(key);
    if (!map || !map->is_object())
        return items;
    for (const auto &entry : map->get_object())
        items.emplace_back(jsontext::qstr(std::string_view(entry.key())), textForm(entry.value()));
    return items;
}

QString rawLabel(const json::value *pairs, const QString &key) {
    if (!pairs || !pairs->is_array())
        return key;
    for (const json::value &v : pairs->get_array()) {
        if (!v.is_array() || v.get_array().empty())
            continue;
        const json::array &pair = v.get_array();
        if (textForm(pair[0]) == key)
            return pair.size() >= 2 ? textForm(pair[1]) : key;
    }
    return key;
}
