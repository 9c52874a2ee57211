#include "core/matri/matri_options.h"

#include "core/i18n/i18n.h"

QString opt(const json::value *list, const QString &value) {
    if (!list || !list->is_array())
        return {};
    for (const json::value &entry : list->get_array()) {
        if (!entry.is_array() || entry.get_array().empty())
            continue;
        const json::array &pair = entry.get_array();
        if (jsontext::textOf(pair[0]) != value)
            continue;
        return pair.size() > 1 ? t(jsontext::textOf(pair[1])) : QString();
    }
    return {};
}

QString shown(const json::object &o, std::string_view key) {
    const json::value *v = o.if_contains(key);
    return v ? jsontext::textOf(*v) : QString();
}

std::vector<std::pair<QString, QString>> optionEntries(const json::value *list, bool texts) {
    std::vector<std::pair<QString, QString>> out;
    if (!list || !list->is_array())
        return out;
    for (const json::value &entry : list->get_array()) {
        if (texts) {
            if (entry.is_string())
                out.emplace_back(jsontext::qstr(entry.get_string()), t(jsontext::qstr(entry.get_string())));
        } else if (entry.is_array() && entry.get_array().size() >= 2) {
            out.emplace_back(jsontext::textOf(entry.get_array()[0]),
                             t(jsontext::textOf(entry.get_array()[1])));
        }
    }
    return out;
}
