#pragma once

#include "core/api/api.h"
#include "core/util/json_text.h"

#include <QString>

#include <optional>
#include <string_view>

// How an option list is read where the screens that offer it differ.
struct OptionRules {
    bool translate = false; // each label through t (otherwise as the document gives it)
    bool texts = false;     // a list of texts, each both value and label (otherwise [value, label] pairs)
    bool distinct = false;  // a later entry with the value of an earlier one is left out
};

// The entries of an option list as value and label, in the list's order. Pairs are lists of two
// or more elements, values and labels taken in their text form; an entry that does not fit is
// passed over, and a list that is missing or not a list offers nothing.
Fields optionList(const json::value *list, OptionRules rules = {});
// The same for the list under a key of an object.
Fields optionList(const json::object &options, std::string_view key, OptionRules rules = {});

// The entries of an object of value → label under a key, labels in text form, in the object's
// order; nothing when the key holds no object.
Fields optionMap(const json::object &options, std::string_view key);

// The label (untranslated, in text form) of a value in a list of [value, label] pairs: the second
// element of the first non-empty pair whose first element, in text form, is the value. Nothing
// when no pair has the value or that pair has no label.
std::optional<QString> optionLabel(const json::value *list, const QString &value);
// t of the label of a value in a list of [value, label] pairs; empty without one.
QString translatedLabel(const json::value *list, const QString &value);
