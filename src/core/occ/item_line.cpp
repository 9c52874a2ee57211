/*
 * Turns item rows of an occasion document into ItemLine values. The two list readers fetch their
 * rows inside a lambda, so that the Occ lookup, which may itself throw DocError, is left to
 * readRowsFrom to run.
 */
#include "core/occ/item_line.h"

#include "core/occ/occ.h"
#include "core/util/read_rows.h"

#include <algorithm>

ItemLine readItemLine(const json::object &row) {
    ItemLine line;
    line.id = intOf(row, "id");
    line.item = str(row, "item");
    line.qty = textOrNone(row, "qty");
    line.got = isTrue(row, "got");
    line.who = optStr(row, "who");
    line.function = optStr(row, "function");
    line.cat = optStr(row, "cat");
    return line;
}

std::vector<ItemLine> readSamagri(const Occ &occ, const std::optional<QString> &functionName) {
    return readRowsFrom([&] { return occ.itemsOf(functionName); }, readItemLine, "samagri line");
}

std::vector<ItemLine> readItemLines(const Occ &occ) {
    return readRowsFrom([&] { return occ.items(); }, readItemLine, "item line");
}

int gotCount(const std::vector<ItemLine> &lines) {
    // The member pointer itself is the predicate, so a line counts when its got is true; an empty
    // list gives 0.
    return int(std::ranges::count_if(lines, &ItemLine::got));
}
