#include "core/occ/directory_vendor.h"

#include "core/occ/read_part.h"

DirectoryVendor readDirectoryVendor(const json::object &row) {
    DirectoryVendor v;
    v.id = intOf(row, "id");
    v.name = str(row, "name");
    v.kind = str(row, "kind");
    v.city = optStr(row, "city");
    v.avg = optText(row, "avg");
    v.count = optText(row, "n").value_or(QString());
    v.near = isTrue(row, "near");
    for (const json::object *review : rowsOf(row, "reviews"))
        v.reviews.push_back({optText(*review, "id").value_or(QString()), intOf(*review, "rating"),
                             optStr(*review, "text"), str(*review, "shown_as")});
    return v;
}
