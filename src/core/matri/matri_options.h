#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <utility>
#include <vector>

// The label of a value in an option list of pairs [value, label]: t of the label of the first
// pair whose value, as text, is the value; empty when no pair has it. Entries that are not
// lists, or are empty, are passed over; a list that is missing or not a list offers nothing.
QString opt(const json::value *list, const QString &value);

// A value as the document gives it, in text form ("" when missing or null, 27 as "27").
QString shown(const json::object &o, std::string_view key);

// The entries of an option list of pairs [value, label] as value and t(label), in order; with
// texts=true, a list of texts each both value and label. Entries that do not fit are passed over.
std::vector<std::pair<QString, QString>> optionEntries(const json::value *list, bool texts = false);
