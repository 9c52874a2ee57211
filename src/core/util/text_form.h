#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <string_view>

// A value in its text form, as the forms show and post it: a text as it is, a number as written
// ("170", "5.5", never "1.7E2"), true or false as those words, null and a missing value empty.
QString textForm(const json::value &v);
QString textForm(const json::value *v);
// The value of a key in its text form; an object that is not there reads as empty.
QString textAt(const json::object &o, std::string_view key);
