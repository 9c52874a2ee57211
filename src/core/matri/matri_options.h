#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <utility>
#include <vector>

// A value as the document gives it, in text form ("" when missing or null, 27 as "27").
QString shown(const json::object &o, std::string_view key);
