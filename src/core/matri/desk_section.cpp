/*
 * Gathers a desk document into one structure: two row lists, the fee and the counts.
 */
#include "core/matri/desk_section.h"

#include "core/util/json_text.h"
#include "core/util/read_rows.h"

#include <algorithm>

namespace {

// A count as the document writes it; "0" when it gives none.
QString countAt(const json::object &doc, std::string_view key) {
    // A missing count and an empty text both end as "0", so the result is never empty.
    const QString count = jsontext::textOf(doc, key);
    return count.isEmpty() ? QStringLiteral("0") : count;
}

} // namespace

DeskSection readDeskSection(const json::object &doc) {
    DeskSection out;
    out.profiles = readRowsOf(doc, "rows", readDeskProfile, "desk profile");
    out.requests = readRowsOf(doc, "verifications", readDeskVerification, "verification request");
    out.fee = jsontext::textOf(doc, "fee");
    out.pending = countAt(doc, "pending");
    out.reported = countAt(doc, "reported");
    // Counted from the requests that were read, so one left out is not included; the two counts
    // above come from the document itself.
    out.openRequests = int(std::count_if(out.requests.begin(), out.requests.end(),
                                         [](const DeskVerification &r) { return isOpen(r); }));
    return out;
}
