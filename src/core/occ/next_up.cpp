/*
 * Reads the three id lists and two counts as one unit: if a single one throws DocError, the result
 * is a wholly empty NextUp, not the parts read before it.
 */
#include "core/occ/next_up.h"

#include "core/util/data.h"
#include "core/util/log.h"

NextUp readNextUp(const json::object &doc) {
    try {
        const json::object &next = objOf(doc, "next_up");
        return {idsOf(next, "late"), idsOf(next, "soon"), idsOf(next, "later"), intOf(next, "done"),
                intOf(next, "total")};
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "left out what comes next, that does not read:" << e.what();
        return {};
    }
}
