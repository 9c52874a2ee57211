/*
 * Reads one directory vendor row for moderation, keeping the average and the counts as text to
 * show.
 */
#include "core/moderation/moderated_vendor.h"

#include "core/util/data.h"

ModeratedVendor readModeratedVendor(const json::object &row) {
    // The reported count is tested as a number but stored as text: 3 keeps its text, 0 becomes an
    // empty string.
    return {.id = jsontext::textOf(row, "id"),
            .name = str(row, "name"),
            .kind = str(row, "kind"),
            .city = optStr(row, "city").value_or(QString()),
            .avg = jsontext::textOf(row, "avg"),
            .reviews = jsontext::textOf(row, "reviews"),
            .reported = numOf(row, "reported") > 0 ? jsontext::textOf(row, "reported") : QString(),
            .hidden = isTrue(row, "hidden")};
}
