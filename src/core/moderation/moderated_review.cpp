/*
 * Reads one review row for moderation, giving up with a DocError at the first value of the wrong
 * type.
 */
#include "core/moderation/moderated_review.h"

#include "core/util/data.h"

ModeratedReview readModeratedReview(const json::object &row) {
    // Designated initializers must stay in the member order of ModeratedReview, or this does not
    // compile.
    return {.id = jsontext::textOf(row, "id"),
            .vendor = str(row, "vendor"),
            .rating = intOf(row, "rating"),
            .text = optStr(row, "text").value_or(QString()),
            .shownAs = str(row, "shown_as"),
            .reviewer = str(row, "reviewer"),
            .reports = jsontext::textOf(row, "reports"),
            .hidden = isTrue(row, "hidden")};
}
