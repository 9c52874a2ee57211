/*
 * Reads a verification request row with its checks, and tells from its status whether work is
 * still due.
 */
#include "core/matri/desk_verification.h"

#include "core/util/data.h"
#include "core/util/json_text.h"

DeskVerification readDeskVerification(const json::object &row) {
    DeskVerification out;
    out.id = jsontext::textOf(row, "id");
    out.subjectName = jsontext::textOf(row, "subject_name");
    out.subjectPhone = jsontext::textOf(row, "subject_phone");
    // Only the exact text "self" sets this; a missing kind reads as false.
    out.own = jsontext::textOf(row, "kind") == QLatin1String("self");
    out.requestedBy = jsontext::textOf(row, "requested_by");
    out.askerName = jsontext::textOf(row, "asker_name");
    out.created = jsontext::textOf(row, "created");
    out.status = jsontext::textOf(row, "status");
    out.statusLabel = jsontext::textOf(row, "status_label");
    out.result = jsontext::textOf(row, "result");
    out.resultLabel = jsontext::textOf(row, "result_label");
    out.fee = jsontext::textOf(row, "fee");
    out.paid = isTrue(row, "paid");
    out.paidRef = jsontext::textOf(row, "paid_ref");
    out.verifier = jsontext::textOf(row, "verifier");
    out.summary = jsontext::textOf(row, "summary");
    // A list of the wrong shape throws here, so the request fails as a whole instead of appearing
    // without its checks.
    for (const json::object *check : rowsOf(row, "checks"))
        out.checks.push_back({jsontext::textOf(*check, "key"), jsontext::textOf(*check, "result")});
    return out;
}

// Compares the status value and not its label. Any other status, including an empty one, counts as
// closed.
bool isOpen(const DeskVerification &request) {
    return request.status == QLatin1String("requested") || request.status == QLatin1String("in_progress");
}
