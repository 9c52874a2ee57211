#pragma once

#include "core/ways/way.h"

#include <vector>

// One section of the ways list: its heading and the ways that read, in order; a way whose key an
// earlier way of the section has is left out.
struct WaysSection {
    QString emoji;
    QString label; // as the document gives it (shown through t)
    std::vector<Way> ways;
    bool listsWays = false; // its list of ways holds at least one object, read or not

    bool operator==(const WaysSection &) const = default;
};

// Throws DocError when the heading does not read. A list of ways of the wrong type reads as
// none, and an entry that is not an object is passed over.
WaysSection readWaysSection(const json::object &section);

// The sections of the ways document that list ways, in order; a section whose heading does not
// read is left out.
std::vector<WaysSection> readWaysSections(const json::object &doc);
