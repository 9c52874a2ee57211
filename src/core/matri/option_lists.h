#pragma once

#include "core/api/api.h"
#include "core/util/json_text.h"

#include <QString>

#include <string_view>

// The items of a drop-down as value and untranslated text, from the option list under a key:
// a list of [value, text] pairs, or with plain a list of texts that are both. Values and texts are
// taken in their text form; an element that does not read is left out, a missing list is empty.
Fields pairItems(const json::object &options, std::string_view key, bool plain = false);

// The items from an object of value → text under a key, in the object's order.
Fields mapItems(const json::object &options, std::string_view key);

// The untranslated label of a key in a list of [key, label] pairs: the second element of the first
// non-empty pair whose first element, in its text form, is the key; the key itself without one.
QString rawLabel(const json::value *pairs, const QString &key);
