#include "core/matri/own_profile.h"

#include "core/util/data.h"
#include "core/util/json_text.h"
#include "core/util/read_rows.h"

OwnProfile readOwnProfile(const json::object &row) {
    OwnProfile out;
    out.id = intOf(row, "id");
    out.name = str(row, "name");
    out.status = str(row, "status");
    out.statusLabel = str(row, "status_label");
    out.verified = isTrue(row, "verified");
    out.views = jsontext::textOf(row, "views");
    return out;
}

std::vector<OwnProfile> readOwnProfiles(const json::object &doc) {
    return readRows(rowsOf(doc, "my"), readOwnProfile, "own profile");
}
