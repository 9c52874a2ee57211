#include "core/matri/profile_option.h"

#include "core/util/data.h"
#include "core/util/option_list.h"

QString profileOptionLabel(const json::object &doc, std::string_view list, const QString &value) {
    return optionLabel(objOf(doc, "options").if_contains(list), value).value_or(QString());
}
