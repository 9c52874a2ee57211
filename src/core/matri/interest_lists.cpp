#include "core/matri/interest_lists.h"

#include "core/util/data.h"
#include "core/util/read_rows.h"

InterestLists readInterestLists(const json::object &doc) {
    const json::object &opts = objOf(doc, "options");
    const json::object &interests = objOf(doc, "interests");
    const auto read = [&opts](const json::object &row) { return readInterestEntry(row, opts); };
    // Each list is taken first, so that one of the wrong type fails the whole.
    const Rows got = rowsOf(interests, "got");
    const Rows matched = rowsOf(interests, "matched");
    const Rows sent = rowsOf(interests, "sent");
    return {readRows(got, read, "interest"), readRows(matched, read, "interest"),
            readRows(sent, read, "interest")};
}
