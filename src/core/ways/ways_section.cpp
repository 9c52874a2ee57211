#include "core/ways/ways_section.h"

#include "core/util/data.h"
#include "core/util/read_rows.h"

#include <set>

WaysSection readWaysSection(const json::object &section) {
    WaysSection read{.emoji = str(section, "emoji"), .label = str(section, "label")};
    const Rows rows = objectsOf(&section, "ways");
    read.listsWays = !rows.empty();
    std::set<QString> keys;
    for (Way &way : readRows(rows, readWay, "way"))
        if (keys.insert(way.key).second)
            read.ways.push_back(std::move(way));
    return read;
}

std::vector<WaysSection> readWaysSections(const json::object &doc) {
    std::vector<WaysSection> sections =
        readRows(objectsOf(&doc, "sections"), readWaysSection, "ways section");
    std::erase_if(sections, [](const WaysSection &s) { return !s.listsWays; });
    return sections;
}
