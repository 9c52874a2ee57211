#include "core/ways/way.h"

#include "core/util/data.h"

Way readWay(const json::object &row) {
    Way way{.key = str(row, "key"),
            .emoji = str(row, "emoji"),
            .name = str(row, "name"),
            .tradition = str(row, "tradition"),
            .own = isTrue(row, "own"),
            .changed = isTrue(row, "changed"),
            .hidden = isTrue(row, "hidden")};
    if (way.key.isEmpty())
        throw DocError("a way without a key");
    return way;
}
