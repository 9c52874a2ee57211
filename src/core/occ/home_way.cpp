/*
 * Fills a HomeWay by position, in the order of its members.
 */
#include "core/occ/home_way.h"

#include "core/util/data.h"

HomeWay readHomeWay(const json::object &row) {
    return {str(row, "key"), str(row, "emoji"), str(row, "name"), str(row, "tradition"), isTrue(row, "own")};
}
