#include "core/util/text_form.h"

QString textForm(const json::value &v) {
    if (v.is_double())
        return QString::number(v.get_double(), 'g', 15);
    return jsontext::textOf(v);
}

QString textForm(const json::value *v) {
    return v ? textForm(*v) : QString();
}

QString textAt(const json::object &o, std::string_view key) {
    return textForm(o.if_contains(key));
}
