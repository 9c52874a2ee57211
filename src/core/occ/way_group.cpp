#include "core/occ/way_group.h"

#include "core/util/read_rows.h"

WayGroup readWayGroup(const json::object &row) {
    return {str(row, "emoji"), str(row, "label"), readRows(objectsOf(&row, "ways"), readHomeWay, "way")};
}
