/*
 * Reads one directory vendor with its reviews in a single strict pass, so a bad value in one
 * review rejects the whole vendor.
 */
#include "core/occ/directory_vendor.h"

#include "core/util/data.h"
#include "core/util/json_text.h"

DirectoryVendor readDirectoryVendor(const json::object &row) {
    DirectoryVendor v;
    v.id = intOf(row, "id");
    v.name = str(row, "name");
    v.kind = str(row, "kind");
    v.city = optStr(row, "city");
    v.avg = textOrNone(row, "avg");
    v.count = jsontext::textOf(row, "n");
    v.near = isTrue(row, "near");
    // The braces follow the member order of Review: id, rating, text, shownAs.
    for (const json::object *review : rowsOf(row, "reviews"))
        v.reviews.push_back({jsontext::textOf(*review, "id"), intOf(*review, "rating"),
                             optStr(*review, "text"), str(*review, "shown_as")});
    return v;
}
