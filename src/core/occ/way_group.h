#pragma once

#include "core/occ/home_way.h"
#include "core/util/json_text.h"

#include <QString>

#include <vector>

// A section of ways on the home screen: its emoji and label, and its ways.
struct WayGroup {
    QString emoji;
    QString label;
    std::vector<HomeWay> ways;
    bool operator==(const WayGroup &) const = default;
};

// A row of the home document's "sections" (throws DocError when its emoji or label does not
// read). Of its ways, an entry that is not an object and a way that does not read are left out.
WayGroup readWayGroup(const json::object &row);
