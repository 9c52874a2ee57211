#pragma once

#include "core/matri/interest_entry.h"
#include "core/util/json_text.h"

#include <vector>

// The interests of the matrimony home's Interests tab, each list in the document's order.
struct InterestLists {
    std::vector<InterestEntry> got;     // received, waiting for an answer
    std::vector<InterestEntry> matched; // accepted by both sides
    std::vector<InterestEntry> sent;    // sent by the acting profile
    bool operator==(const InterestLists &) const = default;
};

// Reads them with the document's option lists; an entry that does not read is left out (with a
// debug line). Throws DocError when "interests", one of its lists or "options" is of the wrong type.
InterestLists readInterestLists(const json::object &doc);
