#include "core/matri/matri_options.h"

#include "core/i18n/i18n.h"

QString shown(const json::object &o, std::string_view key) {
    const json::value *v = o.if_contains(key);
    return v ? jsontext::textOf(*v) : QString();
}
