#include "core/util/option_list.h"

#include "core/i18n/i18n.h"

#include <set>

namespace {

std::optional<std::pair<QString, QString>> entryOf(const json::value &entry, bool texts) {
    if (texts)
        return std::pair{jsontext::textOf(entry), jsontext::textOf(entry)};
    if (!entry.is_array() || entry.get_array().size() < 2)
        return std::nullopt;
    const json::array &pair = entry.get_array();
    return std::pair{jsontext::textOf(pair[0]), jsontext::textOf(pair[1])};
}

} // namespace

Fields optionList(const json::value *list, OptionRules rules) {
    Fields items;
    if (!list || !list->is_array())
        return items;
    std::set<QString> seen;
    for (const json::value &entry : list->get_array()) {
        std::optional<std::pair<QString, QString>> item = entryOf(entry, rules.texts);
        if (!item || (rules.distinct && !seen.insert(item->first).second))
            continue;
        if (rules.translate)
            item->second = t(item->second);
        items.push_back(std::move(*item));
    }
    return items;
}

Fields optionList(const json::object &options, std::string_view key, OptionRules rules) {
    return optionList(options.if_contains(key), rules);
}

Fields optionMap(const json::object &options, std::string_view key) {
    Fields items;
    const json::value *map = options.if_contains(key);
    if (!map || !map->is_object())
        return items;
    for (const auto &entry : map->get_object())
        items.emplace_back(jsontext::qstr(std::string_view(entry.key())), jsontext::textOf(entry.value()));
    return items;
}

std::optional<QString> optionLabel(const json::value *list, const QString &value) {
    if (!list || !list->is_array())
        return std::nullopt;
    for (const json::value &entry : list->get_array()) {
        if (!entry.is_array() || entry.get_array().empty())
            continue;
        const json::array &pair = entry.get_array();
        if (jsontext::textOf(pair[0]) == value)
            return pair.size() >= 2 ? std::optional(jsontext::textOf(pair[1])) : std::nullopt;
    }
    return std::nullopt;
}

QString translatedLabel(const json::value *list, const QString &value) {
    const std::optional<QString> label = optionLabel(list, value);
    return label ? t(*label) : QString();
}
