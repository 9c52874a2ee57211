/*
 * Reads one gift register row, with its direction reduced to received or given.
 */
#include "core/occ/gift.h"

#include "core/util/data.h"

Gift readGift(const json::object &row) {
    Gift g;
    g.id = intOf(row, "id");
    // A missing direction compares unequal, so whatever is not exactly "in" counts as given.
    g.in = optView(row, "direction") == std::string_view("in");
    g.name = str(row, "name");
    g.relation = optStr(row, "relation");
    g.item = optStr(row, "item");
    g.atFunction = optStr(row, "at_function");
    g.amount = numOf(row, "amount");
    return g;
}
