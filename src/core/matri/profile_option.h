#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <string_view>

// The label (untranslated) of a value in one of the option lists of a profile document (its
// "options"); empty when the list does not name the value. Throws DocError when the document's
// options are not an object.
QString profileOptionLabel(const json::object &doc, std::string_view list, const QString &value);
