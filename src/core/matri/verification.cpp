/*
 * Builds one verification from its row strictly: a DocError from a field or a check leaves the
 * function and discards the whole record.
 */
#include "core/matri/verification.h"

#include "core/util/data.h"
#include "core/util/json_text.h"

Verification readVerification(const json::object &row) {
    Verification out;
    out.id = jsontext::textOf(row, "id");
    out.created = str(row, "created");
    out.status = str(row, "status");
    out.statusLabel = str(row, "status_label");
    out.result = str(row, "result");
    out.resultLabel = str(row, "result_label");
    out.fee = textOrNone(row, "fee");
    out.paid = isTrue(row, "paid");
    // The braces fill label, result and resultLabel by position; all three are strings, so
    // swapping two would still compile.
    for (const json::object *check : rowsOf(row, "checks"))
        out.checks.push_back({str(*check, "label"), str(*check, "result"), str(*check, "result_label")});
    out.summary = str(row, "summary");
    out.verifier = str(row, "verifier");
    out.completed = str(row, "completed");
    return out;
}
