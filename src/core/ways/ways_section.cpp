#include "core/ways/ways_section.h"

#include "core/util/data.h"
#include "core/util/log.h"
#include "core/util/read_rows.h"

#include <set>

namespace {

// The objects of a list under a key; a value that is not a list reads as none.
Rows objectsOf(const json::object &o, std::string_view key) {
    Rows rows;
    const json::value *list = o.if_contains(key);
    if (!list || !list->is_array()) {
        if (list && !list->is_null())
            qCDebug(lcDoc) << "left out the list" << QByteArrayView(key) << "that is not a list";
        return rows;
    }
    for (const json::value &v : list->get_array())
        if (v.is_object())
            rows.push_back(&v.get_object());
    return rows;
}

} // namespace

WaysSection readWaysSection(const json::object &section) {
    WaysSection read{.emoji = str(section, "emoji"), .label = str(section, "label")};
    const Rows rows = objectsOf(section, "ways");
    read.listsWays = !rows.empty();
    std::set<QString> keys;
    for (Way &way : readRows(rows, readWay, "way"))
        if (keys.insert(way.key).second)
            read.ways.push_back(std::move(way));
    return read;
}

std::vector<WaysSection> readWaysSections(const json::object &doc) {
    std::vector<WaysSection> sections = readRows(objectsOf(doc, "sections"), readWaysSection, "ways section");
    std::erase_if(sections, [](const WaysSection &s) { return !s.listsWays; });
    return sections;
}
