/*
 * Assembles the moderation document from three independent reads, so a broken count or row leaves
 * the rest usable.
 */
#include "core/moderation/moderation_list.h"

#include "core/util/read_rows.h"

ModerationList readModerationList(const json::object &doc) {
    // Running intOf inside readRow turns its DocError into none, which becomes 0 below.
    const auto pending = readRow(
        doc, [](const json::object &o) { return intOf(o, "pending"); }, "pending count");
    return {.pending = pending.value_or(0),
            .reviews = readRowsOf(doc, "reviews", readModeratedReview, "review"),
            .vendors = readRowsOf(doc, "vendors", readModeratedVendor, "directory vendor")};
}
