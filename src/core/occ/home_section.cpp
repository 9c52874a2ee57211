/*
 * Builds the home screen's lists from the document, reading each row on its own. Occasions are
 * split by isPlanning, and sections without ways are dropped.
 */
#include "core/occ/home_section.h"

#include "core/util/read_rows.h"

HomeSection readHomeSection(const json::object *doc) {
    HomeSection home;
    for (HomeOccasion &o : readRows(objectsOf(doc, "occasions"), readHomeOccasion, "occasion"))
        (o.isPlanning() ? home.planning : home.finished).push_back(std::move(o));
    home.festivals = readRows(objectsOf(doc, "festivals"), readFestival, "festival");
    const Rows sections = objectsOf(doc, "sections");
    for (const json::object *row : sections) {
        std::optional<WayGroup> group = readRow(*row, readWayGroup, "section");
        if (!group || group->ways.empty())
            continue;
        // Must run before the push, while groups is still empty. If the first section has no ways
        // and the second has, the second leads the list but starts closed.
        home.firstGroupOpens = home.firstGroupOpens || (home.groups.empty() && row == sections.front());
        home.groups.push_back(std::move(*group));
    }
    home.isOwner = doc && isTrue(*doc, "is_owner");
    return home;
}
