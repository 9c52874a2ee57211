/*
 * Fills a Festival by position, so the reads must follow its member order.
 */
#include "core/occ/festival.h"

#include "core/util/data.h"

Festival readFestival(const json::object &row) {
    return {str(row, "key"), str(row, "name"), str(row, "emoji"), optStr(row, "date"), intOf(row, "days")};
}
