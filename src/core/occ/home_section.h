#pragma once

#include "core/occ/festival.h"
#include "core/occ/home_occasion.h"
#include "core/occ/way_group.h"
#include "core/util/data.h"

#include <vector>

// What the home screen shows of the home document. Each list is read on its own, and each row of
// a list: what does not read is left out.
struct HomeSection {
    std::vector<HomeOccasion> planning; // the occasions in planning
    std::vector<HomeOccasion> finished; // the finished and cancelled ones
    std::vector<Festival> festivals;
    // The sections that have ways to show.
    std::vector<WayGroup> groups;
    // Whether the first of them starts open: only when it is the document's first section.
    bool firstGroupOpens = false;
    // The platform's owner is signed in.
    bool isOwner = false;
    bool operator==(const HomeSection &) const = default;
};

// Reads the home document; with none, an empty section.
HomeSection readHomeSection(const json::object *doc);
