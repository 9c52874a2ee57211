#pragma once

#include "core/util/json_text.h"

#include <QtGlobal>

#include <optional>
#include <string_view>

// A number's integer part; nothing when the value is not a number.
std::optional<qint64> mivoWhole(const json::value &v);
// A number of a record: missing reads as 0; present and not a number throws DocError.
qint64 mivoWholeOf(const json::object &o, std::string_view key);
